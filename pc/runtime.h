// The end of a run: exit codes and the run-time error report.
#pragma once

#include <cstdint>

namespace pc {

// Ends the program: the host presents the last screen and writes its dumps.
[[noreturn]] void Exit(int code);
// "Runtime error NNN at SSSS:OOOO." on standard output, then exit code NNN.
[[noreturn]] void RunError(int code, uint16_t segment = 0, uint16_t offset = 0);

}  // namespace pc
