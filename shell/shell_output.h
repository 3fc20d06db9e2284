// Where a command's output goes: the standard output (CP437 as UTF-8 on a
// terminal, raw bytes otherwise), the PC's console (run inside a program),
// a DOS file (">file"), nowhere (">NUL"), or a string for the tests. Lines end in CR LF, as DOS
// writes them.
#pragma once

#include <string>
#include <string_view>

#include "dos/dos_file.h"

namespace shell {

enum class OutputKind { Stdout, Console, File, Null, Capture };

struct ShellOutput {
    OutputKind kind = OutputKind::Capture;
    bool utf8 = false;         // Stdout on a terminal
    dos::DosFile file;         // File
    std::string captured;      // Capture
    bool full = false;         // a write to the file fell short
    bool afterReturn = false;  // Console: the last byte written was CR
};

ShellOutput StdoutOutput();
// The console of the program the interpreter runs inside.
ShellOutput ConsoleOutput();
void Put(ShellOutput& out, std::string_view bytes);
void PutLine(ShellOutput& out, std::string_view text = {});
// CP437 bytes for a terminal: controls other than line ends, tab, bell and
// backspace show as their CP437 glyphs, so no byte can steer the terminal.
std::string TerminalText(std::string_view bytes);

}  // namespace shell
