// The browser's command loop: one key code at a time from the keyboard and
// the mouse, each moving the bar or the page, switching the display or the
// box, sorting, changing directory, or ending the browse.
#pragma once

#include <cstdint>

#include "browser/dir_browser.h"

namespace browser {

// Asks for keys and carries them out until one ends browsing; an empty list
// goes to the no-files prompt first and after every key. ResultCode and
// ResultName tell how it ended.
void CommandLoop(DirBrowser& browser);
// The hook that runs while a key is awaited: the clock at column 66, row 3
// in the detailed display, nothing in the short one.
void InstallIdleHook(const DirBrowser& browser);
// Carries out one key code (already upper-cased); sets Finished when the key
// ended browsing.
void CarryOutKey(DirBrowser& browser, uint8_t key);

}  // namespace browser
