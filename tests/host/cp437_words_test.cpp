// The host's UTF-8 as code page 437 on the way in: what each kind of text
// becomes, and what is reported for what the code page cannot say.
#include "host/cp437_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8ToCp437, EachKindOfText) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
        std::string unmapped;
        bool invalid;
    } cases[] = {
        {"Ascii", "C:\\LUMIVENT\\*.GIF", "C:\\LUMIVENT\\*.GIF", "", false},
        {"Precomposed", "CAF\xC3\x89.GIF", "CAF\x90.GIF", "", false},
        {"Decomposed", "CAFE\xCC\x81.GIF", "CAF\x90.GIF", "", false},
        {"SmallDecomposed", "cafe\xCC\x81", "caf\x82", "", false},
        {"UmlautAndSharpS",
         "\xC3\x9C"
         "ber\xC3\x9F",
         "\x9A"
         "ber\xE1",
         "", false},
        {"BoxAndBlock", "\xE2\x94\x80\xE2\x96\x88", "\xC4\xDB", "", false},
        {"NotInTheCodePage", "\xC5\x91.gif", "_.gif", "\xC5\x91", false},
        {"FirstOfTwoUnmapped", "\xE2\x82\xAC\xC5\x91", "__", "\xE2\x82\xAC", false},
        {"AccentThatMakesNoLetter", "x\xCC\x81", "x_", "\xCC\x81", false},
        // The pictures of the control codes would split the word in two.
        {"ControlPicture",
         "a\xE2\x98\xBA"
         "b",
         "a_b", "\xE2\x98\xBA", false},
        {"ReplacementCharacterTyped", "\xEF\xBF\xBD", "_", "\xEF\xBF\xBD", false},
        {"Cp437BytesAsTheyCame", "CAF\x90.GIF", "CAF_.GIF", "", true},
        {"CutSequence", "ab\xC3", "ab_", "", true},
        {"Overlong", "\xC0\xAF", "__", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Cp437Conversion got = host::Utf8ToCp437(c.utf8);
        EXPECT_EQ(got.text, c.cp437);
        EXPECT_EQ(got.unmapped, c.unmapped);
        EXPECT_EQ(got.invalidUtf8, c.invalid);
        EXPECT_EQ(got.Exact(), c.unmapped.empty() && !c.invalid);
    }
}

}  // namespace
