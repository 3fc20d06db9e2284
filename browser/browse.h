// The browser's one public operation: a browse of the files that match a
// specification, from the screen saved to the screen put back, with the
// name chosen and a result code.
#pragma once

#include "browser/dir_browser.h"
#include "pc/short_string.h"

namespace browser {

// Shows the files of fileSpec (a mask, a path ending in "\", a drive and a
// mask, or a path and a mask) until the user chooses or leaves. Result codes:
// 0 a name was chosen, 1 left with Esc, Space or the right button, 2 short
// of memory (the screen copy, or the first load), 3 an empty list given up
// at the no-files prompt, 99 the current directory unreadable. chosenName
// is left alone when the screen copy did not fit and on 99; it is empty on
// 1, 3 and when the first load ran short of memory.
void BrowseDirectory(pc::ShortString<80>& chosenName, const pc::ShortString<80>& fileSpec,
                     BrowseResult& resultCode);

// The start of a browse up to the first list, on a record of its own (the
// tests run the command loop on it): the start settings copied in, the
// screen saved, the start directory read, the box placed and the directory
// loaded. Returns the result code: 0 to go on to the command loop, 2 when
// the screen copy or the first load ran short of memory (the screen is back
// and the memory freed), 99 when the current directory cannot be read.
BrowseResult BeginBrowse(DirBrowser& browser, const pc::ShortString<80>& fileSpec);

// The screen and the cursor saved, the cursor hidden; false, with
// OutOfMemory set, when the copy does not fit.
bool EnterBrowser(DirBrowser& browser);
// The screen (when RestoreOnExit) and the cursor put back, and everything
// the browse allocated freed.
void LeaveBrowser(DirBrowser& browser);

}  // namespace browser
