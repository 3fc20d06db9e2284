// COMMAND.COM: runs "/C command" and ends.
#include "dos/dos_state.h"
#include "dos/environment.h"
#include "shell/commands.h"

int main(int argc, char** argv) {
    dos::StartDosFromMain(argc, argv);
    shell::ShellOutput out = shell::StdoutOutput();
    return shell::RunComSpec(dos::CommandTail(), out);
}
