#include "textscreen/string_helpers.h"

#include <algorithm>

#include "pc/ascii.h"

namespace textscreen {

namespace {

// Fills n cells with ch, then copies as much of s as fits from position at (0-based).
pc::String255 Padded(const pc::String255& s, uint8_t n, char ch, int at) {
    char cells[255];
    std::fill(cells, cells + n, ch);
    int count = std::min<int>(s.Length(), n);
    std::copy(s.Data(), s.Data() + count, cells + at);
    return pc::String255(std::string_view(cells, n));
}

}  // namespace

pc::String255 PadRight(const pc::String255& s, uint8_t n, char ch) {
    return Padded(s, n, ch, 0);
}

pc::String255 PadLeft(const pc::String255& s, uint8_t n, char ch) {
    int at = s.Length() <= n ? n - s.Length() : 0;
    return Padded(s, n, ch, at);
}

pc::String255 UpperCase(const pc::String255& s) {
    pc::String255 r = s;
    for (int i = 0; i < r.Length(); ++i) r.Set(i, pc::UpperAscii(r[i]));
    return r;
}

int LastCharPos(char ch, const pc::String255& s) {
    for (int pos = s.Length(); pos >= 1; --pos)
        if (s.At(pos) == ch) return pos;
    return 0;
}

pc::ShortString<11> LongToText(int32_t n) {
    // Work in 64 bits so the most negative value has a magnitude too.
    int64_t v = n;
    bool negative = v < 0;
    if (negative) v = -v;
    char digits[11];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    pc::ShortString<11> r;
    if (negative) r += '-';
    while (count > 0) r += digits[--count];
    return r;
}

}  // namespace textscreen
