// Small pure helpers on short strings: padding, upper case, searching from
// the end and decimal text of a 32-bit number. None keeps state.
#pragma once

#include <cstdint>

#include "pc/short_string.h"

namespace textscreen {

// Exactly n characters: s at the left, the rest ch; a longer s keeps its first n.
pc::String255 PadRight(const pc::String255& s, uint8_t n, char ch);
// Exactly n characters: s at the right, ch on the left; a longer s keeps its
// first n, cut on the right as PadRight cuts.
pc::String255 PadLeft(const pc::String255& s, uint8_t n, char ch);
// a to z become A to Z; every other byte stays.
pc::String255 UpperCase(const pc::String255& s);
// 1-based position of the last ch in s, 0 when there is none.
int LastCharPos(char ch, const pc::String255& s);
// Decimal digits, led by "-" when negative; no padding or grouping.
pc::ShortString<11> LongToText(int32_t n);

}  // namespace textscreen
