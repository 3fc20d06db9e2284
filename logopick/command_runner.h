// Running one command line through the command interpreter.
#pragma once

#include <string_view>

namespace logopick {

// The most command text the program loader can pass after "/C ".
inline constexpr int MaxShellCommand = 123;

// Runs "/C " + command with the interpreter COMSPEC names (else
// C:\COMMAND.COM) and waits for it. A start failure is written on the
// screen, without a line end. A command longer than the loader takes is
// never run cut: it is reported and not started. The result is the start
// result (0: the interpreter ran); the caller goes on either way.
int RunCommand(std::string_view command);

}  // namespace logopick
