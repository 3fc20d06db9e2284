// DOS's upper case of code page 437 and the strict UTF-8 decoder of host names.
#include "pc/cp437.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The small letters of the CP437 code chart and what DOS upper-cased each
// to: the chart's capital where there is one, else the plain ASCII capital.
struct UpperRow {
    uint8_t small;
    char32_t letter;  // the chart's character at that code
    uint8_t upper;
};
const UpperRow UpperRows[] = {
    {0x81, U'\u00FC', 0x9A},  // LATIN SMALL LETTER U WITH DIAERESIS -> CAPITAL U WITH DIAERESIS
    {0x82, U'\u00E9', 0x90},  // E WITH ACUTE -> CAPITAL E WITH ACUTE
    {0x83, U'\u00E2', 'A'},   // A WITH CIRCUMFLEX
    {0x84, U'\u00E4', 0x8E},  // A WITH DIAERESIS -> CAPITAL A WITH DIAERESIS
    {0x85, U'\u00E0', 'A'},   // A WITH GRAVE
    {0x86, U'\u00E5', 0x8F},  // A WITH RING ABOVE -> CAPITAL A WITH RING ABOVE
    {0x87, U'\u00E7', 0x80},  // C WITH CEDILLA -> CAPITAL C WITH CEDILLA
    {0x88, U'\u00EA', 'E'},   // E WITH CIRCUMFLEX
    {0x89, U'\u00EB', 'E'},   // E WITH DIAERESIS
    {0x8A, U'\u00E8', 'E'},   // E WITH GRAVE
    {0x8B, U'\u00EF', 'I'},   // I WITH DIAERESIS
    {0x8C, U'\u00EE', 'I'},   // I WITH CIRCUMFLEX
    {0x8D, U'\u00EC', 'I'},   // I WITH GRAVE
    {0x91, U'\u00E6', 0x92},  // SMALL LETTER AE -> CAPITAL LETTER AE
    {0x93, U'\u00F4', 'O'},   // O WITH CIRCUMFLEX
    {0x94, U'\u00F6', 0x99},  // O WITH DIAERESIS -> CAPITAL O WITH DIAERESIS
    {0x95, U'\u00F2', 'O'},   // O WITH GRAVE
    {0x96, U'\u00FB', 'U'},   // U WITH CIRCUMFLEX
    {0x97, U'\u00F9', 'U'},   // U WITH GRAVE
    {0x98, U'\u00FF', 'Y'},   // Y WITH DIAERESIS
    {0xA0, U'\u00E1', 'A'},   // A WITH ACUTE
    {0xA1, U'\u00ED', 'I'},   // I WITH ACUTE
    {0xA2, U'\u00F3', 'O'},   // O WITH ACUTE
    {0xA3, U'\u00FA', 'U'},   // U WITH ACUTE
    {0xA4, U'\u00F1', 0xA5},  // N WITH TILDE -> CAPITAL N WITH TILDE
};

TEST(UpperCp437, AsDosUpperCasedCodePage437) {
    std::map<int, int> expected;
    for (int b = 0; b < 256; ++b) expected[b] = b;
    for (int b = 'a'; b <= 'z'; ++b) expected[b] = b - 'a' + 'A';
    for (const UpperRow& row : UpperRows) {
        EXPECT_EQ(pc::Cp437ToUnicode(row.small), row.letter) << int(row.small);
        expected[row.small] = row.upper;
    }
    // The capitals of the chart: C cedilla, E acute, AE, A/O/U diaeresis,
    // A ring, N tilde.
    for (uint8_t capital : {0x80, 0x90, 0x92, 0x8E, 0x99, 0x9A, 0x8F, 0xA5})
        EXPECT_EQ(expected[capital], capital);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(pc::UpperCp437(static_cast<uint8_t>(b)), expected[b]) << "byte " << b;
}

TEST(NextUtf8Strict, RefusesWhatIsNoUtf8OneByteAtATime) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    } cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x98\x83\xF0\x9F\x98\x80",
         U"\u00E9\u2603\U0001F600"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong A", "\xC1\x81", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut sequence", "a\xE2\x98", U"a\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
    };
    for (const auto& c : cases) {
        std::u32string got;
        for (size_t i = 0; i < c.bytes.size();) got += pc::NextUtf8Strict(c.bytes, i);
        EXPECT_EQ(got, c.decoded) << c.name;
    }
}

}  // namespace
