/*
 * Runs one command tail on the program's console, with an answer reader that returns an empty
 * string at once.
 */
#include "shell/in_process.h"

#include <string>

#include "shell/commands.h"
#include "shell/shell_output.h"

namespace shell {

namespace {

std::string NoAnswer() {
    return {};
}

}  // namespace

void RunInProcess(std::string_view tail) {
    ShellOutput out = ConsoleOutput();
    RunComSpec(tail, out, NoAnswer);
}

}  // namespace shell
