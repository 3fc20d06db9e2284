// The page's keyboard events to the BIOS pairs a PC keyboard gives: a key
// named by its place (KeyboardEvent.code) goes through the BIOS key table
// with the shift keys held; a character typed without Ctrl or Alt
// (KeyboardEvent.key) comes as itself, so the user's layout counts.
// Pure: no browser calls, so a native test can check it against the table.
#pragma once

#include <string_view>

#include "pc/bios_keys.h"
#include "pc/keyboard.h"

namespace display {

// The pair of a key event; false when it means nothing to the PC (a shift
// key alone, a dead key) and the page keeps it.
bool WebKeyPair(std::string_view code, std::string_view key, pc::ShiftKeys held, pc::KeyPair& out);

}  // namespace display
