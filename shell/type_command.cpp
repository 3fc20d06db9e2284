/*
 * Copies one file to the output block by block until its end, a read error or a Ctrl-Z. The path
 * is checked and opened first, and each failure to open ends the command with a single message.
 */
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

void TypeCommand(const Words& args, ShellOutput& out) {
    if (!PathCountFits(args, 1, out)) return;
    dos::DosFile file;
    // A wildcard is refused as a missing file without trying to open it.
    int error = args[0].find_first_of("*?") != std::string::npos
                    ? dos::ErrFileNotFound
                    : dos::OpenFile(args[0], dos::OpenRead, file);
    if (error == dos::ErrInvalidDrive) {
        PutLine(out, InvalidDrive);
        return;
    }
    if (error == dos::ErrAccessDenied) {
        PutLine(out, AccessDenied);
        return;
    }
    if (error != dos::ErrNone) {
        PutLine(out, FileNotFound);
        return;
    }
    std::vector<char> block(16384);
    for (;;) {
        int32_t got = 0;
        if (dos::ReadFile(file, block.data(), static_cast<int32_t>(block.size()), got) != 0 ||
            got == 0)
            break;
        std::string_view bytes(block.data(), static_cast<size_t>(got));
        // A text ends at its first Ctrl-Z.
        size_t end = bytes.find('\x1A');
        // With no Ctrl-Z, end is npos and the whole block goes out; "AB", Ctrl-Z, "C" writes only
        // "AB".
        Put(out, bytes.substr(0, end));
        if (end != std::string_view::npos) break;
    }
}

}  // namespace shell
