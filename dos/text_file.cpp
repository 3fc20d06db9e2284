/*
 * Reads text through a buffer that Peek alone refills. TextEof and ReadLine both look at the next
 * byte through Peek. An end once met stays in atEnd until OpenText resets it.
 */
#include "dos/text_file.h"

#include "dos/dos_error.h"

namespace dos {

namespace {

constexpr uint8_t CtrlZ = 26;

// The next byte without taking it, or -1 at the end of the text.
int Peek(TextFile& text) {
    if (text.atEnd) return -1;
    if (text.pos == text.fill) {
        int32_t got = 0;
        text.pos = text.fill = 0;
        if (ReadFile(text.file, text.buffer.data(), static_cast<int32_t>(text.buffer.size()),
                     got) != ErrNone ||
            got == 0) {
            text.atEnd = true;
            return -1;
        }
        text.fill = got;
    }
    uint8_t c = text.buffer[text.pos];
    if (c == CtrlZ) {
        text.atEnd = true;
        return -1;
    }
    return c;
}

}  // namespace

int OpenText(std::string_view path, int bufferSize, TextFile& text) {
    text.fill = text.pos = 0;
    text.atEnd = false;
    // Peek asks for as many bytes as the buffer holds, so its size must not be zero.
    text.buffer.assign(static_cast<size_t>(bufferSize > 0 ? bufferSize : 128), 0);
    return OpenFile(path, OpenRead, text.file);
}

bool TextEof(TextFile& text) {
    return !text.file.IsOpen() || Peek(text) < 0;
}

int ReadLine(TextFile& text, pc::String255& line) {
    line.Clear();
    if (!text.file.IsOpen()) return ErrInvalidHandle;
    for (;;) {
        int c = Peek(text);
        if (c < 0) break;
        ++text.pos;
        if (c == '\n') break;
        if (c == '\r') {
            // Peek may refill here: when the CR was the last byte in the buffer, the LF arrives
            // first in the next load and still belongs to this line.
            if (Peek(text) == '\n') ++text.pos;
            break;
        }
        line.Append(static_cast<char>(c));  // beyond 255 characters nothing is kept
    }
    return ErrNone;
}

int CloseText(TextFile& text) {
    text.buffer.clear();
    text.fill = text.pos = 0;
    // Makes Peek stop before it reads into the emptied buffer.
    text.atEnd = true;
    return CloseFile(text.file);
}

}  // namespace dos
