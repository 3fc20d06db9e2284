// The look-up from Unicode to code page 437 against a plain search of the
// code page, over every code point.
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/cp437.h"

namespace {

// The search the look-up replaces: printable ASCII as itself, otherwise
// the first byte from 1 on that shows the character.
struct Cp437Search {
    char32_t glyphs[256];
    Cp437Search() {
        for (int b = 0; b < 256; ++b) glyphs[b] = pc::Cp437ToUnicode(static_cast<uint8_t>(b));
    }
    int Find(char32_t c) const {
        if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
        for (int b = 1; b < 256; ++b)
            if (glyphs[b] == c) return b;
        return -1;
    }
};

TEST(UnicodeToCp437, AsASearchOfTheCodePageForEveryCodePoint) {
    const Cp437Search search;
    int mismatches = 0, mapped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const int got = pc::UnicodeToCp437(c);
        if (got != search.Find(c) && ++mismatches <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << std::dec << " gives "
                          << got;
        mapped += got >= 0;
    }
    EXPECT_EQ(mismatches, 0);
    // Bytes 1..255 each show a character of their own.
    EXPECT_EQ(mapped, 255);
}

}  // namespace
