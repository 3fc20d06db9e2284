// The small character helpers every folder needs: ASCII upper case (DOS
// names, keys, masks) and hexadecimal digits (dumps, numbers, settings).
#pragma once

#include <cstdint>

namespace pc {

// 'a'..'z' as 'A'..'Z'; every other byte as it is.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr uint8_t UpperAscii(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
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
