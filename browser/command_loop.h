// The browser's command loop: one key code at a time from the keyboard and
// the mouse, each carried out by its command (the command table), until one
// ends the browse.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

// Asks for keys and carries them out until one ends browsing; an empty list
// goes to the no-files prompt first and after every key. ResultCode and
// ResultName tell how it ended.
void CommandLoop(DirBrowser& browser);
// The hook that runs while a key is awaited: the clock at column 66, row 3
// in the detailed display, nothing in the short one.
void InstallIdleHook(const DirBrowser& browser);

}  // namespace browser
