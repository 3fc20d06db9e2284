// SDL's keys to the BIOS pairs a PC keyboard gives: the keys that type no
// text (the cursor and editing block, F1-F12, Enter, Tab, Esc, Backspace,
// the keypad without Num Lock) and every key with Ctrl or Alt held come
// from the key itself; typed text comes from SDL's text events, so the
// user's keyboard layout and accented letters count (as CP437).
// Pure: no SDL calls, so the table can be tested without a display.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace display {

// The pair of a key pressed with modifiers (SDL's KMOD_ bits); false when
// the key is text, to come as a text event, or means nothing to the PC.
bool WindowKeyPair(SDL_Keycode key, uint16_t modifiers, pc::KeyPair& out);

// Whether the key toggles full screen (Alt-Enter) instead of reaching the PC.
bool IsFullScreenToggle(SDL_Keycode key, uint16_t modifiers);

// The pairs of a text event's UTF-8 text: ASCII with the US keyboard's scan
// codes, any other character its CP437 code with scan 0; characters code
// page 437 lacks are dropped.
std::vector<pc::KeyPair> TextKeyPairs(std::string_view utf8);

}  // namespace display
