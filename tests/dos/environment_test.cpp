// The two small readers every program shares: the DOS word split of a
// command line and the lookup of a NAME=VALUE list.
#include "dos/environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct WordsCase {
    const char* name;
    std::string text;
    Words words;
};

TEST(CommandLineWords, SplitAtRunsOfCodesUpTo32) {
    const WordsCase cases[] = {
        {"Empty", "", {}},
        {"BlanksOnly", "   ", {}},
        {"OneWord", "LOGO.GIF", {"LOGO.GIF"}},
        {"RunsOfBlanksAreOneGap", "  A   B ", {"A", "B"}},
        // Tab, carriage return and every other control code split as a blank.
        {"ControlCodesSplit", std::string("A\tB\rC\x01") + "D", {"A", "B", "C", "D"}},
        {"CodeZeroSplits", std::string("A\0B", 3), {"A", "B"}},
        // 33 ("!") and bytes above 127 are word characters.
        {"BangAndHighBytesStay", "!A \x82\xff", {"!A", "\x82\xff"}},
        {"PunctuationStays", "/C DIR>NUL", {"/C", "DIR>NUL"}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dos::CommandLineWords(c.text), c.words);
    }
}

struct LookupCase {
    const char* name;
    const char* variable;
    bool found;
    const char* value;
};

TEST(FindEnvValue, NamesMatchExactlyAndTheFirstEntryCounts) {
    const std::vector<std::string> environment = {
        "COMSPEC=C:\\COMMAND.COM", "EMPTY=", "LTMP=C:\\TMP", "LTMP=D:\\LATER", "NOEQUALS", "A=B=C",
    };
    const LookupCase cases[] = {
        {"Plain", "COMSPEC", true, "C:\\COMMAND.COM"},
        {"EmptyValueIsSet", "EMPTY", true, ""},
        {"FirstOfTwo", "LTMP", true, "C:\\TMP"},
        {"ValueKeepsLaterEquals", "A", true, "B=C"},
        {"PrefixIsNoMatch", "COMSPE", false, ""},
        {"LongerIsNoMatch", "COMSPECX", false, ""},
        {"CaseCounts", "comspec", false, ""},
        {"EntryWithoutEqualsIsNoVariable", "NOEQUALS", false, ""},
        {"EmptyName", "", false, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view value = "stale";
        EXPECT_EQ(dos::FindEnvValue(environment, c.variable, value), c.found);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
