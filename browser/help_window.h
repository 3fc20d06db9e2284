// The help window of F2: the command keys the settings allow, the sort order
// and box length, over the box until one key or mouse action.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

// Opens the window, waits for one key code (not acted on) and puts the
// screen back. Without memory for the screen copy it does nothing.
void ShowHelp(DirBrowser& browser);

}  // namespace browser
