/*
 * Gathers lines in one static, which must be first used before atexit registers WriteExitHints, or
 * it would be destroyed before the write.
 */
#include "host/exit_hints.h"

#include <unistd.h>

#include "pc/host_io.h"

namespace host {

namespace {

ExitHints& State() {
    static ExitHints state;
    return state;
}

}  // namespace

void StartExitHints() {
    State() = ExitHints{};
}

void AddExitHint(std::string_view line) {
    State().lines += line;
    State().lines += '\n';
}

void WriteExitHints() {
    if (!State().lines.empty()) pc::WriteAll(STDERR_FILENO, State().lines);
}

}  // namespace host
