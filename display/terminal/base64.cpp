/*
 * Appends the base64 digits of data to whatever out already holds, three bytes to four digits at a
 * time, then pads a tail of one or two bytes.
 */
#include "display/terminal/base64.h"

#include <cstdint>

namespace display {

void AppendBase64(std::string_view data, std::string& out) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Without the uint8_t casts a byte of 0x80 or more could sign-extend over its neighbours'
        // bits.
        uint32_t v = static_cast<uint8_t>(data[i]) << 16 | static_cast<uint8_t>(data[i + 1]) << 8 |
                     static_cast<uint8_t>(data[i + 2]);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += Digits[v >> 6 & 63];
        out += Digits[v & 63];
    }
    if (i < data.size()) {
        uint32_t v = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<uint8_t>(data[i + 1]) << 8;
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        // One byte left ends in "==", two in a single "=".
        out += i + 1 < data.size() ? Digits[v >> 6 & 63] : '=';
        out += '=';
    }
}

}  // namespace display
