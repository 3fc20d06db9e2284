/*
 * Delivers a command's bytes to the place its ShellOutput names. PutLine adds the line end and
 * calls Put, which picks the route by kind and converts the bytes where a terminal or the console
 * needs it. The struct also carries state between calls: whether the last console byte was CR, and
 * whether a file write fell short.
 */
#include "shell/shell_output.h"

#include <unistd.h>

#include "pc/console.h"
#include "pc/cp437.h"
#include "pc/host_io.h"

namespace shell {

ShellOutput StdoutOutput() {
    ShellOutput out;
    out.kind = OutputKind::Stdout;
    out.utf8 = isatty(1) == 1;
    return out;
}

ShellOutput ConsoleOutput() {
    ShellOutput out;
    out.kind = OutputKind::Console;
    return out;
}

namespace {

// As the output of a process on the console: a lone LF is shown as CR LF.
void PutOnConsole(ShellOutput& out, std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        // The flag outlives the call, so a CR that ends one block and an LF that starts the next
        // still make one line end.
        if (c == '\n' && !out.afterReturn) text += '\r';
        text += c;
        out.afterReturn = c == '\r';
    }
    pc::Write(text);
}

}  // namespace

std::string TerminalText(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        auto b = static_cast<uint8_t>(c);
        bool kept = b == '\r' || b == '\n' || b == '\t' || b == 7 || b == 8;
        // Bytes from 20h to 7Eh are the same in UTF-8 and pass unchanged.
        if (!kept && (b < 0x20 || b >= 0x7F))
            pc::AppendUtf8(text, pc::Cp437ToUnicode(b));
        else
            text += c;
    }
    return text;
}

void Put(ShellOutput& out, std::string_view bytes) {
    switch (out.kind) {
        case OutputKind::Stdout:
            // What the standard output refuses is dropped; the command goes on.
            pc::WriteAll(1, out.utf8 ? TerminalText(bytes) : std::string(bytes));
            break;
        case OutputKind::Console:
            PutOnConsole(out, bytes);
            break;
        case OutputKind::File: {
            int32_t done = 0;
            // A short count is a failure even without an error code. The flag is not cleared here,
            // so RunCommand can test it once after the command.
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
