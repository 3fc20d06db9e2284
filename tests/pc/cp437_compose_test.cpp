// A letter and a combining accent after it read as the one letter they make.
#include "pc/cp437_compose.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An accent is taken in only when it directly follows a plain letter that has a composed form with
// it. Otherwise both come out as separate code points, and a letter already composed takes no
// further accent.
TEST(NextComposedUtf8, ReadsALetterAndItsAccentAsOneLetter) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string read;
    } cases[] = {
        {"grave", "a\xCC\x80", U"\u00E0"},
        {"acute, capital Y", "Y\xCC\x81", U"\u00DD"},
        {"circumflex", "o\xCC\x82", U"\u00F4"},
        {"tilde", "N\xCC\x83", U"\u00D1"},
        {"diaeresis, small y", "y\xCC\x88", U"\u00FF"},
        {"ring above", "A\xCC\x8A", U"\u00C5"},
        {"cedilla", "c\xCC\xA7", U"\u00E7"},
        {"a letter the accent does not take", "x\xCC\x81", U"x\u0301"},
        {"an accent after a composed letter", "\xC3\xA9\xCC\x81", U"\u00E9\u0301"},
        {"an accent alone", "\xCC\x88z", U"\u0308z"},
        {"two accents: the second stays", "e\xCC\x81\xCC\x81", U"\u00E9\u0301"},
        {"no UTF-8 after the letter", "e\xCC", U"e\uFFFD"},
        {"ASCII only", "e1.", U"e1."},
    };
    for (const auto& c : cases) {
        std::u32string got;
        // The call itself moves i past the bytes it used, one letter or a letter with its accent,
        // so the loop has no step of its own.
        for (size_t i = 0; i < c.bytes.size();) got += pc::NextComposedUtf8(c.bytes, i);
        EXPECT_EQ(got, c.read) << c.name;
    }
}

}  // namespace
