// The help window of F2: the command keys the settings allow, the sort order
// and box length, over the box until one key or mouse action.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

// Opens the window, waits for one key code (not acted on) and puts the
// screen back. Without memory for the screen copy it does nothing.
void ShowHelp(DirBrowser& browser);

// What the help window shares with the prompts: both are 55 columns wide
// and stand at the box's left column, or at column 11 when they would not
// fit there; both lay themselves over a heap copy of the whole screen.
inline constexpr int DialogWidth = 55;
inline constexpr int DialogFallbackLeft = 11;
int DialogLeft(const DirBrowser& browser);
// A copy of every cell (ScreenLines x 160 bytes), or null when the largest
// free heap block is smaller than that.
void* TakeScreenCopy();
// Puts the copied cells back on the screen and frees the copy.
void PutScreenBack(void* copy);

}  // namespace browser
