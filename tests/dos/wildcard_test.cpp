#include "dos/wildcard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

const MaskCase MaskCases[] = {
    {"*", "README", true},
    {"*", "README.TXT", false},  // "*" alone: names without extension only
    {"*.*", "README.TXT", true},
    {"*.*", "README", true},
    {"*.*", ".", true},
    {"*.*", "..", true},
    {"*.GIF", "LOGO.GIF", true},
    {"*.gif", "LOGO.GIF", true},
    // A mask typed in small CP437 letters finds the capitals names are kept in.
    {"\x82*.*", "\x90T\x90.TXT", true},  // é* finds ÉTÉ.TXT
    {"*.\x81", "BAD.\x9A", true},        // ü finds Ü
    {"\x8B*.*", "ICI.TXT", true},        // ï is I, as DOS upper-cased it
    {"\x82*.*", "ETE.TXT", false},       // but é is never E
    {"*.GIF", "LOGO.GI", false},
    {"*.GIF", "GIF", false},
    {"*.GIF", "..", false},
    {"A*B.TXT", "AXYZ.TXT", true},  // a "*" fills its part: the B is never looked at
    {"A*B.TXT", "BA.TXT", false},
    {"A*B.TXT", "A.TXT", true},
    {"LOGO?.GIF", "LOGO.GIF", true},  // "?" at the end matches nothing too
    {"LOGO?.GIF", "LOGO1.GIF", true},
    {"LOGO?.GIF", "LOGO12.GIF", false},
    {"A?C", "AC", false},  // in the middle it needs a character
    {"A?C", "ABC", true},
    {"?", "A", true},
    {"?", "AB", false},
    {"??.?", "AB.C", true},
    {"??.?", "AB", true},
    {"*.", "README", true},
    {"*.", "README.TXT", false},
    {"LONGFILENAME.TXT", "LONGFILE.TXT", true},  // longer than 8.3: cut as DOS cuts
    {"README.TEXT", "README.TEX", true},
    {"ABCDEFGHIJ*.*", "ABCDEFGH.X", true},
    {"", "A", false},
};

class WildcardTest : public testing::TestWithParam<MaskCase> {};

TEST_P(WildcardTest, MatchesAsDos) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(dos::MatchMask(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

// The row's number first: one name comes under several masks.
std::string RowName(const testing::TestParamInfo<MaskCase>& info) {
    return "row" + std::to_string(info.index) + "_" + testsupport::CaseName()(info);
}

INSTANTIATE_TEST_SUITE_P(Table, WildcardTest, testing::ValuesIn(MaskCases), RowName);

}  // namespace
