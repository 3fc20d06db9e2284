// COMMAND.COM: "/C" and one command (DIR, COPY, DEL or ERASE, TYPE) with
// ">file", ">>file" and ">NUL". Paths go through the DOS layer; nothing is
// ever handed to a host shell, and no other program is started.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_output.h"

namespace shell {

using Words = std::vector<std::string>;
// Reads the user's answer to a question (a line; empty at the end of input).
using AnswerReader = std::string (*)();
std::string ReadStdinLine();

// The whole command tail, "/C command"; the result is the exit code.
int RunComSpec(std::string_view tail, ShellOutput& out, AnswerReader answer = ReadStdinLine);
// One command line, redirection included.
void RunCommand(std::string_view command, ShellOutput& out, AnswerReader answer = ReadStdinLine);

// Takes ">target" / ">>target" out of a command line (the last one counts).
std::string TakeRedirection(std::string_view command, std::string& target, bool& append);

// Whether a command's paths number 1 to most; otherwise it says which is wrong.
bool PathCountFits(const Words& paths, size_t most, ShellOutput& out);

void DirCommand(const Words& args, ShellOutput& out);
void CopyCommand(const Words& args, ShellOutput& out);
void DelCommand(const Words& args, ShellOutput& out, AnswerReader answer);
void TypeCommand(const Words& args, ShellOutput& out);

// The DIR listing's pieces: "123,456"; one entry's line.
std::string GroupThousands(int64_t value);
std::string DirLine(std::string_view dosName, uint8_t attr, int32_t size, uint32_t time);

}  // namespace shell
