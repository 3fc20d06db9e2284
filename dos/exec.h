// Program execution: a DOS program path run as a host executable.
#pragma once

#include <string_view>

namespace dos {

// The loader's limits; beyond them nothing is started.
inline constexpr int MaxExecPath = 79;
inline constexpr int MaxExecTail = 126;

// Runs the program with the tail as its one argument, in the host folder of
// the DOS current directory, with the environment plus LUMI_DRIVE_<X> for
// every mapped drive, standard input from /dev/null, default signal
// handling and no other open file. Its output (standard output and error)
// goes through the console onto the PC's screen as it arrives, a lone LF
// shown as CR LF; its exit code is not read. Result: 0 started, 1 path or tail
// over the limits, 2 missing, 3 folder missing, 5 access denied, 11 not
// executable, 15 unmapped drive. Installed, C:\COMMAND.COM that drive C
// lacks is the installed interpreter (DosState::commandCom).
int Exec(std::string_view dosPath, std::string_view tail);

// COMMAND.COM run inside the program, on the same DOS state, for a host
// that starts no processes (a web page): given the tail, its output through
// the console. A program registers it, so DOS never depends on the shell.
using InProcessCommand = void (*)(std::string_view tail);
// Once one is registered, Exec of C:\COMMAND.COM (the default COMSPEC)
// runs it instead of a process; nullptr takes it back.
void SetInProcessCommand(InProcessCommand command);

}  // namespace dos
