// The page of the list inside the box: which entry stands where, drawing
// entries plainly or as the highlight bar, and moving the page.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

// Entry number k (1-based, display order): from the head when ascending,
// from the tail otherwise.
FileEntry* EntryAt(const DirBrowser& browser, int k);
// Screen row and column of entry k on the current page.
int EntryRow(const DirBrowser& browser, int k);
int EntryColumn(const DirBrowser& browser, int k);
// Entry k with a blank on each side, in its list colours or the bar's;
// nothing when k is not on the page.
void DrawEntry(const DirBrowser& browser, int k);
void DrawBar(const DirBrowser& browser, int k);
// Every entry of the page, the bottom row blanked first on the last page of
// a multi-column list, and the bar on Current.
void DrawPage(const DirBrowser& browser);

// One end of the page from the other.
void LastFromFirst(DirBrowser& browser);
void FirstFromLast(DirBrowser& browser);
// The page a row down or up (not above entry 1), redrawn.
void ScrollDown(DirBrowser& browser);
void ScrollUp(DirBrowser& browser);
// The first page with the bar on entry 1; the last page (one column) with
// the bar on the last entry.
void GoTop(DirBrowser& browser);
void GoBottom(DirBrowser& browser);

}  // namespace browser
