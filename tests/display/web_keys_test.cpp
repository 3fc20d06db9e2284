// The page's keys beyond the extended ones (key_table_agreement_test):
// typed text as itself, Ctrl and Alt through the key's place, the keypad
// by whether it typed, and the events that mean nothing to the PC.
#include <gtest/gtest.h>

#include "display/web/keys.h"

namespace display {
namespace {

struct WebKeyCase {
    const char* name;
    const char* code;
    const char* key;
    pc::ShiftKeys held;
    bool taken;
    pc::KeyPair want;
};

const WebKeyCase Cases[] = {
    {"letter", "KeyA", "a", {}, true, {'a', 0x1E}},
    {"shifted letter", "KeyA", "A", {.shift = true}, true, {'A', 0x1E}},
    {"layout's letter at another place", "KeyQ", "a", {}, true, {'a', 0x1E}},
    {"accented letter as CP437", "Digit2", "\xC3\xA9", {}, true, {0x82, 0}},
    {"Ctrl-C", "KeyC", "c", {.ctrl = true}, true, {0x03, 0x2E}},
    {"Alt-N", "KeyN", "n", {.alt = true}, true, {0x00, 0x31}},
    {"Alt-digit", "Digit1", "1", {.alt = true}, true, {0x00, 0x78}},
    {"Enter", "Enter", "Enter", {}, true, {0x0D, 0x1C}},
    {"keypad Enter", "NumpadEnter", "Enter", {}, true, {0x0D, 0x1C}},
    {"Esc", "Escape", "Escape", {}, true, {0x1B, 0x01}},
    {"space", "Space", " ", {}, true, {' ', 0x39}},
    {"keypad without Num Lock", "Numpad8", "ArrowUp", {}, true, {0x00, 0x48}},
    {"keypad with Num Lock types", "Numpad8", "8", {}, true, {'8', 0x09}},
    {"a shift key alone", "ShiftLeft", "Shift", {.shift = true}, false, {}},
    {"a dead key", "BracketLeft", "Dead", {}, false, {}},
    {"a sign CP437 lacks", "KeyE", "\xE2\x82\xAC", {}, false, {}},
};

TEST(WebKeys, EventsGiveTheirPairs) {
    for (const WebKeyCase& c : Cases) {
        SCOPED_TRACE(c.name);
        pc::KeyPair pair;
        ASSERT_EQ(WebKeyPair(c.code, c.key, c.held, pair), c.taken);
        if (!c.taken) continue;
        EXPECT_EQ(int(pair.ch), int(c.want.ch));
        EXPECT_EQ(int(pair.scan), int(c.want.scan));
    }
}

}  // namespace
}  // namespace display
