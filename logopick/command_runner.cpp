/*
 * Refuses a command that is too long, else hands it to the interpreter through dos::Exec, and
 * returns the error code after writing a failed start on the screen.
 */
#include "logopick/command_runner.h"

#include <string>

#include "dos/dos_error.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "pc/console.h"
#include "pc/short_string.h"

namespace logopick {

int RunCommand(std::string_view command) {
    // A command of 123 characters still runs: with "/C " the arguments come to 126.
    if (static_cast<int>(command.size()) > MaxShellCommand) {
        pc::Write("\a(LOGOSPIN) Command too long: ");
        pc::WriteLn(command);
        return dos::ErrInvalidFunction;
    }
    pc::ShortString<64> interpreter("C:\\COMMAND.COM");
    pc::String255 comspec = dos::GetEnv("COMSPEC");
    if (!comspec.Empty()) interpreter = comspec;
    pc::String255 arguments = "/C " + pc::String255(command);
    int result = dos::Exec(interpreter.View(), arguments.View());
    if (result != 0) {
        pc::Write("\aDOS error #");
        pc::Write(std::to_string(result));
        pc::Write(" executing ");
        pc::Write(command);
    }
    return result;
}

}  // namespace logopick
