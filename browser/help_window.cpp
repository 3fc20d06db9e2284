/*
 * Lays a window of command keys over the browser and takes it away again after one key. ShowHelp
 * fixes the position, saves the whole screen to the heap, draws the box, the status and the key
 * lines, waits, and restores the copy. The key lines come from a table, filtered by the settings.
 * The copy has to be taken before the first drawing, and the same copy handed back once.
 */
#include "browser/help_window.h"

#include <cstdint>

#include "browser/browser_settings.h"
#include "browser/sorting.h"
#include "pc/heap.h"
#include "textscreen/key_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/window_kit.h"

namespace browser {

namespace {

constexpr int HelpHeight = 14;  // frame included
constexpr const char* PressAnyKey = " press any key ... ";
constexpr const char* SortingDisabled = "SORTING DISABLED";
constexpr int SortingDisabledRow = 3;
constexpr int LabelIndent = 4;     // label column from the window's left
constexpr int DescriptionGap = 3;  // blanks between label and description

// Which setting lets a key line show.
enum class ShownWhen { Sorting, Always, Zoom, DirChange };

using LabelOf = pc::String255 (*)(const BrowserSettings&);

// The labels are reached through functions like this one, so the constant table below shows what
// the settings hold when the window opens.
pc::String255 LabelAltD(const BrowserSettings& s) {
    return s.LabelAltD;
}
pc::String255 LabelAltN(const BrowserSettings& s) {
    return s.LabelAltN;
}
pc::String255 LabelAltE(const BrowserSettings& s) {
    return s.LabelAltE;
}
pc::String255 LabelAltS(const BrowserSettings& s) {
    return s.LabelAltS;
}
pc::String255 LabelAltT(const BrowserSettings& s) {
    return s.LabelAltT;
}
pc::String255 LabelAltO(const BrowserSettings& s) {
    return s.LabelAltO;
}
pc::String255 LabelTab(const BrowserSettings& s) {
    return s.LabelTab;
}
pc::String255 LabelAltZ(const BrowserSettings& s) {
    return s.LabelAltZ;
}
pc::String255 LabelAltC(const BrowserSettings& s) {
    return s.LabelAltC;
}
pc::String255 LabelAltB(const BrowserSettings& s) {
    return s.LabelAltB;
}

// One key line: its row from the window's top, the label and the label whose
// length places the key's text, that text, and when the line is shown.
struct HelpLine {
    int row;
    LabelOf label;
    // The description starts LabelIndent + DescriptionGap + this label's length from the window's
    // left, so a label of 5 characters puts it at offset 12.
    LabelOf measure;
    const char* description;
    ShownWhen shown;
};

// The TAB line lines its description up with the Alt lines' ones.
const HelpLine HelpLines[] = {
    {2, LabelAltD, LabelAltD, "sort in native DOS order", ShownWhen::Sorting},
    {3, LabelAltN, LabelAltN, "sort alphabetically by file Name", ShownWhen::Sorting},
    {4, LabelAltE, LabelAltE, "sort alphabetically by file Extension", ShownWhen::Sorting},
    {5, LabelAltS, LabelAltS, "sort by file Size", ShownWhen::Sorting},
    {6, LabelAltT, LabelAltT, "sort by date/Time of file", ShownWhen::Sorting},
    {7, LabelAltO, LabelAltO, "sort in ascending or descending Order", ShownWhen::Sorting},
    {8, LabelTab, LabelAltZ, "toggle filename display mode", ShownWhen::Always},
    {9, LabelAltZ, LabelAltZ, "toggle long/short box size", ShownWhen::Zoom},
    {10, LabelAltC, LabelAltC, "change to new drive/directory", ShownWhen::DirChange},
    {11, LabelAltB, LabelAltB, "backup to parent directory", ShownWhen::DirChange},
};

bool Shown(ShownWhen when, const BrowserSettings& s) {
    switch (when) {
        case ShownWhen::Sorting:
            return s.SortEnabled != 0;
        case ShownWhen::Always:
            return true;
        case ShownWhen::Zoom:
            return s.ZoomEnabled != 0;
        case ShownWhen::DirChange:
            return s.DirChangeEnabled != 0;
    }
    return false;
}

// Sort key, order and box length, for the bottom frame line.
pc::String255 StatusLine(const DirBrowser& b) {
    pc::String255 line = " Current: ";
    line += SortKeyName(b.SortKey);
    line += b.Ascending ? " in ASCENDING order" : " in DESCENDING order";
    line += b.Zoomed ? " (Zoomed) " : " (not zoomed) ";
    return line;
}

int HelpTop(const DirBrowser& b) {
    int lines = textscreen::ScreenLines();
    // With 25 lines a Top of 11 is kept, as 11 + 14 is 25, while 12 moves the window to row (25 -
    // 14) / 2 - 1 = 4.
    return b.Top + HelpHeight <= lines ? b.Top : (lines - HelpHeight) / 2 - 1;
}

int ScreenCells() {
    return textscreen::ScreenLines() * 80;
}

}  // namespace

int DialogLeft(const DirBrowser& b) {
    // A Left of 25 is kept, since 25 + 55 is 80; 26 takes the fallback column.
    return b.Left + DialogWidth <= 80 ? b.Left : DialogFallbackLeft;
}

void* TakeScreenCopy() {
    // A cell is two bytes, character and attribute, so 25 lines need 4000. The caller owns the
    // block until PutScreenBack frees it.
    int64_t bytes = int64_t{ScreenCells()} * 2;
    if (pc::MaxAvail() < bytes) return nullptr;
    void* copy = pc::GetMem(bytes);
    if (copy) textscreen::CopyFromScreen(0, copy, static_cast<uint16_t>(ScreenCells()));
    return copy;
}

void PutScreenBack(void* copy) {
    // The cell count is worked out again here, so the screen must have as many lines as when the
    // copy was taken. The pointer must not be used afterwards.
    textscreen::CopyToScreen(copy, 0, static_cast<uint16_t>(ScreenCells()));
    pc::FreeMem(copy);
}

void ShowHelp(DirBrowser& b) {
    using namespace textscreen;
    const BrowserSettings& s = Settings();
    int x = DialogLeft(b);
    int y = HelpTop(b);
    void* copy = TakeScreenCopy();
    // Nothing has been drawn yet, so there is nothing to restore.
    if (!copy) return;

    DrawFilledBox(x, y, x + DialogWidth - 1, y + HelpHeight - 1, s.BoxFore, s.BoxBack, 1);
    // Comes after the box because it is written into the bottom frame row.
    PutCentred(x, x + DialogWidth, y + HelpHeight - 1, s.KeyFore, s.BoxBack, StatusLine(b));
    // Row 3 belongs to a sort line, but those are all hidden when sorting is off, so the notice
    // overlaps none of them.
    if (!s.SortEnabled)
        PutCentred(x, x + DialogWidth, y + SortingDisabledRow, s.BoxFore, s.BoxBack,
                   SortingDisabled);
    uint8_t keyAttr = MakeAttr(s.KeyFore, s.BoxBack);
    uint8_t textAttr = MakeAttr(s.BoxFore, s.BoxBack);
    for (const HelpLine& line : HelpLines) {
        // A line left out leaves its row blank; the others do not move up.
        if (!Shown(line.shown, s)) continue;
        PutTextAttr(x + LabelIndent, y + line.row, keyAttr, line.label(s));
        PutTextAttr(x + LabelIndent + DescriptionGap + line.measure(s).Length(), y + line.row,
                    textAttr, line.description);
    }
    // The extra 128 is the blink bit.
    PutCentred(x, x + DialogWidth, y, static_cast<uint8_t>(s.BoxFore + 128), s.BoxBack,
               PressAnyKey);

    // Whatever ends the wait is only the sign to close; the clock goes on meanwhile.
    ReadKeyCode();
    PutScreenBack(copy);
}

}  // namespace browser
