/*
 * Checks the string helpers for padding, upper-casing, finding a character and writing numbers,
 * with plain values and no emulated screen. The inputs go in as pc::String255, whose length ends
 * at 255, and the results are compared as std::string. Padding and searching run from tables of
 * named cases, while the other two loop or compare in place.
 */
#include "textscreen/string_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "case_names.h"

namespace textscreen_test {
namespace {

using textscreen::LastCharPos;
using textscreen::LongToText;
using textscreen::PadLeft;
using textscreen::PadRight;
using textscreen::UpperCase;

// The fields right and left name the side that is filled, so right is what PadRight must return
// and left is what PadLeft must return for the same s, n and ch.
struct PadCase {
    const char* name;
    std::string s;
    int n;
    char ch;
    std::string right, left;
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << c.name;
}

class PadTest : public ::testing::TestWithParam<PadCase> {};

// The width is passed as a uint8_t, so n has to stay within 0 to 255. Text longer than n loses its
// end in both functions: "123456" at width 4 gives "1234" even from PadLeft.
TEST_P(PadTest, GivesExactlyNCharacters) {
    const PadCase& c = GetParam();
    EXPECT_EQ(PadRight(pc::String255(c.s), static_cast<uint8_t>(c.n), c.ch).Str(), c.right);
    EXPECT_EQ(PadLeft(pc::String255(c.s), static_cast<uint8_t>(c.n), c.ch).Str(), c.left);
}

// FullLength fills 10 characters up with 245 more and so reaches 255, the longest string the type
// holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadTest,
    ::testing::Values(PadCase{"ShortTextIsFilled", "12", 5, '.', "12...", "...12"},
                      PadCase{"LongTextKeepsItsStart", "123456", 4, ' ', "1234", "1234"},
                      PadCase{"ExactFitIsUnchanged", "ABCD", 4, '*', "ABCD", "ABCD"},
                      PadCase{"ZeroWidthIsEmpty", "12", 0, '.', "", ""},
                      PadCase{"EmptyTextIsAllFill", "", 3, '-', "---", "---"},
                      PadCase{"FullLength", std::string(10, 'x'), 255, 'y',
                              std::string(10, 'x') + std::string(245, 'y'),
                              std::string(245, 'y') + std::string(10, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// The signs @, [, ` and { sit directly before and after the two letter ranges, so a range check
// that is off by one changes them. The bytes above 127 must come through as they are.
TEST(UpperCaseTest, ChangesOnlyAsciiLetters) {
    std::string in = "abc xyz ABC 019 !@[`{~ \x81\xa4\xe1";
    std::string want = "ABC XYZ ABC 019 !@[`{~ \x81\xa4\xe1";
    EXPECT_EQ(UpperCase(pc::String255(in)).Str(), want);
    EXPECT_EQ(UpperCase(pc::String255("")).Str(), "");
}

// Positions count from 1, which leaves 0 free to mean not found. In C:\A\B.TXT the backslashes are
// at 3 and 5, so 5 is wanted.
struct LastCharCase {
    const char* name;
    char ch;
    const char* s;
    int want;
};

void PrintTo(const LastCharCase& c, std::ostream* os) {
    *os << c.name;
}

class LastCharPosTest : public ::testing::TestWithParam<LastCharCase> {};

TEST_P(LastCharPosTest, FindsTheLastOccurrence) {
    const LastCharCase& c = GetParam();
    EXPECT_EQ(LastCharPos(c.ch, pc::String255(c.s)), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastCharPosTest,
                         ::testing::Values(LastCharCase{"LastOfSeveral", '\\', "C:\\A\\B.TXT", 5},
                                           LastCharCase{"None", '\\', "B.TXT", 0},
                                           LastCharCase{"EmptyText", '\\', "", 0},
                                           LastCharCase{"FirstCharacter", 'C', "C:", 1},
                                           LastCharCase{"LastCharacter", '.', "ABC.", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// INT32_MIN is the hard case: its positive value 2147483648 does not fit in an int32_t, so
// negating it in 32 bits before writing the digits would overflow.
TEST(LongToTextTest, WritesPlainDecimal) {
    struct {
        int32_t n;
        const char* want;
    } cases[] = {{0, "0"},
                 {-1, "-1"},
                 {7, "7"},
                 {1000000, "1000000"},
                 {INT32_MAX, "2147483647"},
                 {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(LongToText(c.n).Str(), c.want) << c.n;
}

}  // namespace
}  // namespace textscreen_test
