// SDL's keys and text to BIOS pairs. The expected pairs are those of the
// PC keyboard BIOS (interrupt 16h) as its reference tables list them.
#include <gtest/gtest.h>

#include <vector>

#include "display/window/keys.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

struct WindowKeyCase {
    const char* name;
    SDL_Keycode key;
    // SDL's KMOD_ bits, which may be combined; KMOD_NUM means that Num Lock is on, not that its
    // key is held.
    uint16_t modifiers;
    bool pair;  // false: the key comes as text, or not at all
    uint8_t ch, scan;
};

// A key without a character has ch 0 and is told by its scan code alone. Shift, Ctrl and Alt move
// the function keys to ranges of their own: F1 is 3Bh, but Shift-F2 is 55h, Ctrl-F3 60h and Alt-F4
// 6Bh. Ctrl with a letter keeps the letter's scan code and gives its place in the alphabet, so
// Ctrl-Z is 1Ah. On the keypad Shift reverses Num Lock, so either one alone types and both
// together move.
constexpr WindowKeyCase KeyCases[] = {
    {"Enter", SDLK_RETURN, 0, true, 0x0D, 0x1C},
    {"keypad Enter", SDLK_KP_ENTER, 0, true, 0x0D, 0x1C},
    {"Esc", SDLK_ESCAPE, 0, true, 0x1B, 0x01},
    {"Backspace", SDLK_BACKSPACE, 0, true, 0x08, 0x0E},
    {"Tab", SDLK_TAB, 0, true, 0x09, 0x0F},
    {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, true, 0x00, 0x0F},
    {"Up", SDLK_UP, 0, true, 0x00, 0x48},
    {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, true, 0x00, 0x73},
    {"Home", SDLK_HOME, 0, true, 0x00, 0x47},
    {"Ctrl-Home", SDLK_HOME, KMOD_RCTRL, true, 0x00, 0x77},
    {"Ctrl-End", SDLK_END, KMOD_LCTRL, true, 0x00, 0x75},
    {"PgDn", SDLK_PAGEDOWN, 0, true, 0x00, 0x51},
    {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, true, 0x00, 0x84},
    {"Ins", SDLK_INSERT, 0, true, 0x00, 0x52},
    {"Del", SDLK_DELETE, 0, true, 0x00, 0x53},
    {"F1", SDLK_F1, 0, true, 0x00, 0x3B},
    {"F10", SDLK_F10, 0, true, 0x00, 0x44},
    {"Shift-F2", SDLK_F2, KMOD_LSHIFT, true, 0x00, 0x55},
    {"Ctrl-F3", SDLK_F3, KMOD_LCTRL, true, 0x00, 0x60},
    {"Alt-F4", SDLK_F4, KMOD_LALT, true, 0x00, 0x6B},
    {"F11", SDLK_F11, 0, true, 0x00, 0x85},
    {"F12", SDLK_F12, 0, true, 0x00, 0x86},
    {"keypad 8 without Num Lock", SDLK_KP_8, 0, true, 0x00, 0x48},
    {"keypad 1 without Num Lock", SDLK_KP_1, 0, true, 0x00, 0x4F},
    {"keypad point without Num Lock", SDLK_KP_PERIOD, 0, true, 0x00, 0x53},
    {"keypad 8 with Num Lock types", SDLK_KP_8, KMOD_NUM, false, 0, 0},
    {"keypad 8 Shift undoes Num Lock", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, true, 0x00, 0x48},
    {"keypad 8 Shift without Num Lock types", SDLK_KP_8, KMOD_LSHIFT, false, 0, 0},
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, true, 0x01, 0x1E},
    {"Ctrl-C", SDLK_c, KMOD_LCTRL, true, 0x03, 0x2E},
    {"Ctrl-Z", SDLK_z, KMOD_RCTRL, true, 0x1A, 0x2C},
    {"Alt-A", SDLK_a, KMOD_LALT, true, 0x00, 0x1E},
    {"Alt-Z", SDLK_z, KMOD_RALT, true, 0x00, 0x2C},
    {"Alt-1", SDLK_1, KMOD_LALT, true, 0x00, 0x78},
    {"Alt-Enter is the window's", SDLK_RETURN, KMOD_LALT, true, 0x00, 0x1C},
    {"a is text", SDLK_a, 0, false, 0, 0},
    {"Shift-a is text", SDLK_a, KMOD_LSHIFT, false, 0, 0},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, false, 0, 0},
};

class WindowKeys : public ::testing::TestWithParam<WindowKeyCase> {};

TEST_P(WindowKeys, GiveTheBiosPair) {
    const WindowKeyCase& c = GetParam();
    pc::KeyPair pair;
    // The result is asserted first, since the pair means something only when the key gave one.
    ASSERT_EQ(WindowKeyPair(c.key, c.modifiers, pair), c.pair);
    if (!c.pair) return;
    EXPECT_EQ(pair.ch, c.ch);
    EXPECT_EQ(pair.scan, c.scan);
}

// These run as the suite Keys/WindowKeys, so the plain TEST below can use the name WindowKeys
// without a clash.
INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys, ::testing::ValuesIn(KeyCases), testsupport::CaseName());

// WindowKeyPair gives Alt-Enter a pair too (00h, 1Ch in the table above), so its result does not
// tell that the press is the window's; this separate question does.
TEST(WindowKeys, AltEnterTogglesFullScreenAndEnterDoesNot) {
    EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
    EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, 0));
    EXPECT_FALSE(IsFullScreenToggle(SDLK_a, KMOD_LALT));
}

struct TextCase {
    const char* name;
    const char* utf8;
    std::vector<uint8_t> pairs;  // ch, scan, ch, scan ...
};

// A shifted character has the scan code of the key it shares: + comes with 0Dh, the key of =.
// Characters such as é, which no key of the US layout types, have scan code 0. The euro sign's
// literal is split before the b because b is a hex digit and would be read as part of the \xAC
// escape.
const TextCase TextCases[] = {
    {"letters", "aZ", {0x61, 0x1E, 0x5A, 0x2C}},
    {"digit and sign", "1+", {0x31, 0x02, 0x2B, 0x0D}},
    {"blank", " ", {0x20, 0x39}},
    {"accented letters", "\xC3\xA9\xC3\x87", {0x82, 0x00, 0x80, 0x00}},   // é Ç
    {"pound and box", "\xC2\xA3\xE2\x95\x94", {0x9C, 0x00, 0xC9, 0x00}},  // £ ╔
    {"what CP437 lacks is dropped",
     "\xE2\x82\xAC"
     "b",
     {0x62, 0x30}},  // € b
};

class WindowText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WindowText, GivesCp437Pairs) {
    std::vector<uint8_t> got;
    // Flattened to bytes, the comparison covers order and number too: a dropped character that
    // left an empty pair behind would give four bytes instead of two.
    for (pc::KeyPair pair : TextKeyPairs(GetParam().utf8)) {
        got.push_back(pair.ch);
        got.push_back(pair.scan);
    }
    EXPECT_EQ(got, GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Text, WindowText, ::testing::ValuesIn(TextCases), testsupport::CaseName());

}  // namespace
}  // namespace display
