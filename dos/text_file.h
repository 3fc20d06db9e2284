// Text files read line by line through a buffer, as the run time reads them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/dos_file.h"
#include "pc/short_string.h"

namespace dos {

struct TextFile {
    DosFile file;
    std::vector<uint8_t> buffer;
    int fill = 0, pos = 0;
    bool atEnd = false;  // physical end or a Ctrl-Z reached
};

// Opens for reading only (a read-only file opens), with a buffer of
// bufferSize bytes.
int OpenText(std::string_view path, int bufferSize, TextFile& text);
// True at the physical end or at a Ctrl-Z (26).
bool TextEof(TextFile& text);
// One line (ended by CR LF, LF or CR); its first 255 characters are kept,
// the rest is passed over. At the end: an empty line.
int ReadLine(TextFile& text, pc::String255& line);
int CloseText(TextFile& text);

}  // namespace dos
