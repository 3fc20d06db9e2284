#include "shell/shell_output.h"

#include <errno.h>
#include <unistd.h>

#include "pc/cp437.h"

namespace shell {

namespace {

void WriteStdout(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(1, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

ShellOutput StdoutOutput() {
    ShellOutput out;
    out.kind = OutputKind::Stdout;
    out.utf8 = isatty(1) == 1;
    return out;
}

std::string TerminalText(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        auto b = static_cast<uint8_t>(c);
        if (b == '\r' || b == '\n' || b == '\t' || b == 7 || b == 8)
            text += c;
        else if (b < 0x20 || b >= 0x7F)
            pc::AppendUtf8(text, pc::Cp437ToUnicode(b));
        else
            text += c;
    }
    return text;
}

void Put(ShellOutput& out, std::string_view bytes) {
    switch (out.kind) {
        case OutputKind::Stdout:
            if (out.utf8)
                WriteStdout(TerminalText(bytes));
            else
                WriteStdout(bytes);
            break;
        case OutputKind::File: {
            int32_t done = 0;
            if (dos::WriteFile(out.file, bytes.data(), static_cast<int32_t>(bytes.size()), done) !=
                    0 ||
                done != static_cast<int32_t>(bytes.size()))
                out.full = true;
            break;
        }
        case OutputKind::Null:
            break;
        case OutputKind::Capture:
            out.captured += bytes;
            break;
    }
}

void PutLine(ShellOutput& out, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    Put(out, line);
}

}  // namespace shell
