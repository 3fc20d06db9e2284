// COMMAND.COM inside the program that runs it, on its DOS state, for a host
// that starts no processes; a program registers it with DOS's Exec.
#pragma once

#include <string_view>

namespace shell {

// "/C command" with the output on the program's console and no answers to
// read (a question is answered as by an empty standard input).
void RunInProcess(std::string_view tail);

}  // namespace shell
