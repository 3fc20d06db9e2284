// The host's text (UTF-8) as the PC's (code page 437), for what comes in
// from the host's side: command-line words and the environment's values.
#pragma once

#include <string>
#include <string_view>

namespace host {

// What the conversion met that code page 437 cannot say.
struct Cp437Conversion {
    std::string text;          // the CP437 bytes
    std::string unmapped;      // the first character the code page lacks, as UTF-8
    bool invalidUtf8 = false;  // some bytes were no UTF-8
    bool Exact() const { return unmapped.empty() && !invalidUtf8; }
};

// Stands for a character the code page lacks and for bytes that are no
// UTF-8: the same "_" the DOS view gives such characters in host names.
inline constexpr char UnmappedCp437 = '_';

// UTF-8 to CP437, a letter and its combining accent read as the letter they
// make (e and U+0301 as é), so that a name typed decomposed meets the same
// code as one typed precomposed. ASCII stays byte for byte.
Cp437Conversion Utf8ToCp437(std::string_view utf8);

}  // namespace host
