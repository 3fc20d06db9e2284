/*
 * Shows a window of the list, FirstShown to LastShown, as rows of columns inside the box. Entries
 * go by display number: one function turns a number into a list element, two others into a screen
 * cell, so drawing never depends on the sort direction. Moving the page sets FirstShown, derives
 * LastShown from it or from Count, and redraws; Current must be right before DrawPage, which puts
 * the bar there.
 */
#include "browser/list_page.h"

#include <algorithm>

#include "browser/browser_settings.h"
#include "browser/entry_text.h"
#include "browser/list_box.h"
#include "textscreen/screen_primitives.h"

namespace browser {

namespace {

void PutEntry(const DirBrowser& b, int k, uint8_t attr) {
    pc::String255 text = " ";
    text += FormatEntry(b, *EntryAt(b, k));
    text += ' ';
    textscreen::PutTextAttr(EntryColumn(b, k), EntryRow(b, k), attr, text);
}

// Also keeps k within 1..Count, so the drawing functions can use EntryAt's result without a null
// check.
bool OnPage(const DirBrowser& b, int k) {
    return k >= b.FirstShown && k <= b.LastShown && k >= 1 && k <= b.Count;
}

}  // namespace

FileEntry* EntryAt(const DirBrowser& b, int k) {
    if (k < 1 || k > b.Count) return nullptr;
    return b.Ascending ? b.List[static_cast<size_t>(k - 1)]
                       : b.List[static_cast<size_t>(b.Count - k)];
}

// Entries fill a row from left to right: with 3 columns and FirstShown 4, entry 8 is in the second
// row, second column.
int EntryRow(const DirBrowser& b, int k) {
    return b.ListTop + 1 + (k - b.FirstShown) / b.Columns;
}

int EntryColumn(const DirBrowser& b, int k) {
    return b.Left + 1 + ((k - b.FirstShown) % b.Columns) * ColumnWidth;
}

void DrawEntry(const DirBrowser& b, int k) {
    if (!OnPage(b, k)) return;
    const BrowserSettings& s = Settings();
    uint8_t fore = (EntryAt(b, k)->Attr & dos::Directory) ? s.DirFore : s.ListFore;
    PutEntry(b, k, textscreen::MakeAttr(fore, s.ListBack));
}

void DrawBar(const DirBrowser& b, int k) {
    if (!OnPage(b, k)) return;
    const BrowserSettings& s = Settings();
    PutEntry(b, k, textscreen::MakeAttr(s.BarFore, s.BarBack));
}

void DrawPage(const DirBrowser& b) {
    const BrowserSettings& s = Settings();
    // A last row that is only partly filled would otherwise keep names of the page before in its
    // free cells.
    if (b.Columns > 1 && b.LastShown == b.Count)
        textscreen::ClearRegion(b.Left + 1, b.Bottom - 1, b.Right - 1, b.Bottom - 1, s.ListFore,
                                s.ListBack);
    for (int k = b.FirstShown; k <= b.LastShown; ++k)
        if (k != b.Current && k <= b.Count) DrawEntry(b, k);
    DrawBar(b, b.Current);
}

void LastFromFirst(DirBrowser& b) {
    b.LastShown = std::min(b.Rows * b.Columns + b.FirstShown - 1, static_cast<int>(b.Count));
}

// Starts from the first entry of LastShown's row: with 3 columns, 5 rows and LastShown 26, that is
// 25, and 25 - 12 gives 13.
void FirstFromLast(DirBrowser& b) {
    int first = b.LastShown - ((b.LastShown - 1) % b.Columns) - b.Columns * (b.Rows - 1);
    // A list shorter than a page has its first page at entry 1.
    b.FirstShown = std::max(first, 1);
}

// Current stays as it is; if it is off the new page, no bar appears.
void ScrollDown(DirBrowser& b) {
    b.FirstShown += b.Columns;
    LastFromFirst(b);
    DrawPage(b);
}

void ScrollUp(DirBrowser& b) {
    b.FirstShown = std::max(b.FirstShown - b.Columns, 1);
    LastFromFirst(b);
    DrawPage(b);
}

void GoTop(DirBrowser& b) {
    b.FirstShown = 1;
    LastFromFirst(b);
    b.Current = 1;
    DrawPage(b);
}

void GoBottom(DirBrowser& b) {
    b.FirstShown = std::max(b.Count - b.Rows + 1, 1);
    b.LastShown = b.Count;
    b.Current = b.Count;
    DrawPage(b);
}

}  // namespace browser
