// Code page 437 and Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The character a CP437 byte shows as; 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);
// The CP437 byte for a character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t c);

void AppendUtf8(std::string& out, char32_t c);
// CP437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);
// Decodes one UTF-8 character at s[i], advancing i; invalid bytes give U+FFFD.
char32_t NextUtf8(std::string_view s, size_t& i);
// As NextUtf8, but overlong forms, surrogates and code points past U+10FFFF
// are invalid too: U+FFFD, and i moves on one byte only.
char32_t NextUtf8Strict(std::string_view s, size_t& i);

// A CP437 byte upper-cased as DOS upper-cases code page 437: a letter with a
// capital in the code page takes it, an accented one without takes the plain
// capital (a with circumflex becomes A), every other byte stays.
uint8_t UpperCp437(uint8_t byte);

}  // namespace pc
