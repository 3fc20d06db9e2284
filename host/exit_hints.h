// Hints for standard error that wait for the end of the run: a program
// names them while it runs, and they are written once the backend has put
// the terminal back, so no full screen hides them. The host's side only:
// the PC's screen and exit code never change for a hint.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct ExitHints {
    std::string lines;  // each ending in a line end
};

// No hints yet.
void StartExitHints();
// One line, its line end added.
void AddExitHint(std::string_view line);
// The hints on standard error; main registers it with atexit, which runs it
// after the host's finish.
void WriteExitHints();

}  // namespace host
