// The colour word of lumidir's command line: its decimal and hexadecimal
// forms with a sign, their limits, and everything else refused.
#include "browser/program_entry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct ColourCase {
    const char* word;
    bool ok;
    int32_t value;
};

// Hexadecimal digits fill 32 bits that are then read as signed, so $FFFFFFFF is -1 and -$FFFFFFFF
// is 1. Decimal digits must stay within 2147483647 before the sign counts, which is why
// -2147483648 is refused although an int32_t could hold it. Leading zeros do not use up the limit.
const ColourCase ColourCases[] = {
    {"1", true, 1},
    {"257", true, 257},
    {"0", true, 0},
    {"+7", true, 7},
    {"-1", true, -1},
    {"007", true, 7},
    {"2147483647", true, 2147483647},
    {"-2147483647", true, -2147483647},
    {"$E", true, 14},
    {"$e", true, 14},
    {"$1F", true, 31},
    {"$1f", true, 31},
    {"-$1F", true, -31},
    {"+$10", true, 16},
    {"$7FFFFFFF", true, 2147483647},
    {"$80000000", true, INT32_MIN},
    {"$FFFFFFFF", true, -1},
    {"-$FFFFFFFF", true, 1},
    {"$000000000FF", true, 255},
    // Refused.
    {"", false, 0},
    {"x", false, 0},
    {"12x", false, 0},
    {"x12", false, 0},
    {"1 ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"$", false, 0},
    {"+$", false, 0},
    {"$G", false, 0},
    {"$1G", false, 0},
    {"1$", false, 0},
    {"--1", false, 0},
    {"+-1", false, 0},
    {"$-1", false, 0},
    {"0x1F", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"2147483648", false, 0},
    {"-2147483648", false, 0},
    {"99999999999999999999999", false, 0},
    {"$100000000", false, 0},
    {"-$100000000", false, 0},
    {"$FFFFFFFFFFFFFFFFFFFFF", false, 0},
};

TEST(ColourNumber, Words) {
    for (const ColourCase& c : ColourCases) {
        SCOPED_TRACE(c.word);
        // No row expects this number, so a call that returned true without storing a value would
        // fail below. For refused words the value is not compared, and the 0 in their rows has no
        // meaning.
        int32_t value = 12345;
        EXPECT_EQ(browser::ColourNumber(c.word, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

}  // namespace
