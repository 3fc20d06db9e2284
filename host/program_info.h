// --help and --version, answered on the host's side before the PC starts:
// as the only word of the command line they print the usage or the version
// on standard output and end with 0; any other word goes to the program.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class Program { Logoshow, Logospin, Lumidir };

// The usage: the synopsis, a line per argument, where the manual is.
std::string UsageText(Program program);
// The program's name and the project's version, one line.
std::string VersionText(Program program);

// What the command line asks of the host: nothing (the program runs), the
// usage or the version.
enum class InfoWord { None, Help, Version };
InfoWord InfoWordOf(int argc, const char* const* argv);

// Prints what the command line asks for and ends with 0; returns when it
// asks for nothing.
void AnswerInfoWord(Program program, int argc, const char* const* argv);

}  // namespace host
