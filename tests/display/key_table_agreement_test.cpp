// The terminal, the window and the page give each extended key of the keyboard table
// its table's pair plain and with Shift, Ctrl and Alt: a sequence or an SDL
// key wired to the wrong key, or a modifier read wrongly, shows here.
#include <gtest/gtest.h>

#include <string>

#include "display/terminal/keydecode.h"
#include "display/web/keys.h"
#include "display/window/keys.h"
#include "pc/bios_keys.h"

namespace display {
namespace {

// A key, xterm's sequence for it with the modifier parameter where "%" is,
// and its SDL key.
struct ExtendedCase {
    const char* key;
    const char* xterm;
    SDL_Keycode sdl;
    const char* web;  // the page's KeyboardEvent code, and key
};

constexpr ExtendedCase Cases[] = {
    {"Up", "\x1b[1;%A", SDLK_UP, "ArrowUp"},
    {"Down", "\x1b[1;%B", SDLK_DOWN, "ArrowDown"},
    {"Left", "\x1b[1;%D", SDLK_LEFT, "ArrowLeft"},
    {"Right", "\x1b[1;%C", SDLK_RIGHT, "ArrowRight"},
    {"Home", "\x1b[1;%H", SDLK_HOME, "Home"},
    {"End", "\x1b[1;%F", SDLK_END, "End"},
    {"PgUp", "\x1b[5;%~", SDLK_PAGEUP, "PageUp"},
    {"PgDn", "\x1b[6;%~", SDLK_PAGEDOWN, "PageDown"},
    {"Ins", "\x1b[2;%~", SDLK_INSERT, "Insert"},
    {"Del", "\x1b[3;%~", SDLK_DELETE, "Delete"},
    {"F1", "\x1b[1;%P", SDLK_F1, "F1"},
    {"F2", "\x1b[1;%Q", SDLK_F2, "F2"},
    {"F3", "\x1b[1;%R", SDLK_F3, "F3"},
    {"F4", "\x1b[1;%S", SDLK_F4, "F4"},
    {"F5", "\x1b[15;%~", SDLK_F5, "F5"},
    {"F6", "\x1b[17;%~", SDLK_F6, "F6"},
    {"F7", "\x1b[18;%~", SDLK_F7, "F7"},
    {"F8", "\x1b[19;%~", SDLK_F8, "F8"},
    {"F9", "\x1b[20;%~", SDLK_F9, "F9"},
    {"F10", "\x1b[21;%~", SDLK_F10, "F10"},
    {"F11", "\x1b[23;%~", SDLK_F11, "F11"},
    {"F12", "\x1b[24;%~", SDLK_F12, "F12"},
};

// A shift state as xterm's modifier parameter and SDL's modifier bits.
struct ShiftCase {
    const char* name;
    pc::ShiftKeys held;
    char xterm;
    uint16_t sdl;
};

constexpr ShiftCase Shifts[] = {
    {"plain", {}, '1', 0},
    {"Shift", {.shift = true}, '2', KMOD_LSHIFT},
    {"Ctrl", {.ctrl = true}, '5', KMOD_LCTRL},
    {"Alt", {.alt = true}, '3', KMOD_LALT},
};

TEST(KeyTableAgreement, TerminalWindowAndPageGiveTheTablesPairs) {
    for (const ExtendedCase& c : Cases) {
        const pc::BiosKey* key = pc::FindBiosKey(c.key);
        ASSERT_NE(key, nullptr) << c.key;
        for (const ShiftCase& s : Shifts) {
            SCOPED_TRACE(std::string(s.name) + " " + c.key);
            const pc::KeyPair want = pc::BiosKeyPair(*key, s.held);
            std::string bytes = c.xterm;
            bytes[bytes.find('%')] = s.xterm;
            TermInput in;
            ASSERT_EQ(DecodeTermInput(bytes, false, in), bytes.size());
            ASSERT_EQ(in.kind, TermInputKind::Key);
            EXPECT_EQ(int(in.key.ch), int(want.ch));
            EXPECT_EQ(int(in.key.scan), int(want.scan));
            pc::KeyPair window;
            ASSERT_TRUE(WindowKeyPair(c.sdl, s.sdl, window));
            EXPECT_EQ(int(window.ch), int(want.ch));
            EXPECT_EQ(int(window.scan), int(want.scan));
            pc::KeyPair page;
            ASSERT_TRUE(WebKeyPair(c.web, c.web, s.held, page));
            EXPECT_EQ(int(page.ch), int(want.ch));
            EXPECT_EQ(int(page.scan), int(want.scan));
        }
    }
}

}  // namespace
}  // namespace display
