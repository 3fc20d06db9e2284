// What the browser's commands do, one function each: moving the bar and the
// page, switching the display or the box, sorting, changing directory,
// choosing and leaving. Which key runs which, and when, is the command table.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

// The bar a row down or up (Down, Up, the mouse moved down or up), scrolling
// at the page's edge.
void LineDown(DirBrowser& browser);
void LineUp(DirBrowser& browser);
// The bar to the next or the previous entry (Right, Left), scrolling at the
// page's edge.
void NextEntry(DirBrowser& browser);
void PreviousEntry(DirBrowser& browser);
// The mouse moved right or left: the bar along its row, never off it.
void MouseRightInRow(DirBrowser& browser);
void MouseLeftInRow(DirBrowser& browser);
// Home and End: the start or end of the bar's row, or with one column of the
// page, then of the list.
void Home(DirBrowser& browser);
void End(DirBrowser& browser);
// Ctrl-Home and Ctrl-End: the first or the last entry of the list.
void ListHome(DirBrowser& browser);
void ListEnd(DirBrowser& browser);
// PgUp and PgDn: a page up or down, the bar kept on the page.
void PageUp(DirBrowser& browser);
void PageDown(DirBrowser& browser);

// TAB: the short and the detailed display change places.
void SwitchDisplay(DirBrowser& browser);
// Alt-Z: the long box down to ZoomBottom, or back to the start's length.
void SwitchBoxLength(DirBrowser& browser);
// Alt-O: ascending and descending order change places; the bar goes to the top.
void FlipOrder(DirBrowser& browser);
// The list sorted anew by key, unless it is sorted by that key already.
void ChangeSortKey(DirBrowser& browser, SortBy key);
// ChangeSortKey for one key, as a command of its own.
template <SortBy Key>
void SortCommand(DirBrowser& browser) {
    ChangeSortKey(browser, Key);
}

// Alt-B: the parent directory listed, but never above a root.
void UpToParent(DirBrowser& browser);
// Enter or the left button: a file is the result; a directory is listed (or,
// with ReturnDirectory, handed back).
void Choose(DirBrowser& browser);
// A printable key: the filename prompt opened with that character.
void TypeName(DirBrowser& browser, char first);
// Esc, Space or the right button: browsing ends with nothing chosen.
void Leave(DirBrowser& browser);

// Browsing ends with this result code once the command is done.
void EndBrowse(DirBrowser& browser, BrowseResult code);

}  // namespace browser
