#include <algorithm>
#include <cstdint>
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

void TypeCommand(const Words& args, ShellOutput& out) {
    if (!PathCountFits(args, 1, out)) return;
    dos::DosFile file;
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
    // Only what the file held as TYPE opened it: a file typed onto its own
    // end ("TYPE A >>A") would otherwise grow until the disk is full. A size
    // of 0 is no limit, as for the host's generated files that say none.
    int32_t size = 0;
    dos::FileSize(file, size);
    int64_t left = size > 0 ? size : INT64_MAX;
    std::vector<char> block(16384);
    while (left > 0) {
        int32_t got = 0;
        const auto want = static_cast<int32_t>(std::min<int64_t>(left, std::ssize(block)));
        if (dos::ReadFile(file, block.data(), want, got) != 0 || got == 0) break;
        left -= got;
        std::string_view bytes(block.data(), static_cast<size_t>(got));
        // A text ends at its first Ctrl-Z.
        size_t end = bytes.find('\x1A');
        Put(out, bytes.substr(0, end));
        if (end != std::string_view::npos) break;
    }
}

}  // namespace shell
