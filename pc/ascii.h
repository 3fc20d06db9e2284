// The small character helpers every folder needs: ASCII upper case (DOS
// names, keys, masks) and hexadecimal digits (dumps, numbers, settings).
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

// 'a'..'z' as 'A'..'Z'; every other byte as it is.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr uint8_t UpperAscii(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// Whether a and b are the same text but for the case of ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

// The value of a hexadecimal digit (either case), or -1 for any other byte.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The upper-case hexadecimal digit of the low four bits of value.
constexpr char HexDigitChar(unsigned value) {
    return "0123456789ABCDEF"[value & 15];
}

}  // namespace pc
