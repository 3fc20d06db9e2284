/*
 * Lays the help window over the browser's screen, lists the commands the current settings allow,
 * waits for one key code and restores what was underneath. ShowHelp takes the screen copy before
 * it draws, so a failed copy ends it with the screen untouched. The column and copy helpers serve
 * other dialogs too, and each copy taken must go to PutScreenBack once, which also frees it.
 */
#include "browser/help_window.h"

#include <cstdint>
#include <string_view>

#include "browser/browser_settings.h"
#include "browser/commands.h"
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
    // On 25 lines a box at row 11 keeps its row, as 11 + 14 is 25; from row 12 on the window goes
    // to (25 - 14) / 2 - 1 = 4.
    return b.Top + HelpHeight <= lines ? b.Top : (lines - HelpHeight) / 2 - 1;
}

int ScreenCells() {
    return textscreen::ScreenLines() * 80;
}

}  // namespace

int DialogLeft(const DirBrowser& b) {
    return b.Left + DialogWidth <= 80 ? b.Left : DialogFallbackLeft;
}

void* TakeScreenCopy() {
    // Two bytes a cell: 25 lines give 2000 cells and 4000 bytes, while the copy calls count cells.
    int64_t bytes = int64_t{ScreenCells()} * 2;
    if (pc::MaxAvail() < bytes) return nullptr;
    void* copy = pc::GetMem(bytes);
    if (copy) textscreen::CopyFromScreen(0, copy, static_cast<uint16_t>(ScreenCells()));
    return copy;
}

void PutScreenBack(void* copy) {
    // The size is worked out afresh, so the line count must still be what it was when the copy was
    // taken.
    textscreen::CopyToScreen(copy, 0, static_cast<uint16_t>(ScreenCells()));
    pc::FreeMem(copy);
}

void ShowHelp(DirBrowser& b) {
    using namespace textscreen;
    const BrowserSettings& s = Settings();
    int x = DialogLeft(b);
    int y = HelpTop(b);
    void* copy = TakeScreenCopy();
    if (!copy) return;

    DrawFilledBox(x, y, x + DialogWidth - 1, y + HelpHeight - 1, s.BoxFore, s.BoxBack, 1);
    PutCentred(x, x + DialogWidth, y + HelpHeight - 1, s.KeyFore, s.BoxBack, StatusLine(b));
    if (!s.SortEnabled)
        PutCentred(x, x + DialogWidth, y + SortingDisabledRow, s.BoxFore, s.BoxBack,
                   SortingDisabled);
    uint8_t keyAttr = MakeAttr(s.KeyFore, s.BoxBack);
    uint8_t textAttr = MakeAttr(s.BoxFore, s.BoxBack);
    for (const Command& command : Commands()) {
        if (!Listed(command, s)) continue;
        const HelpLine& line = command.help;
        std::string_view label = command.label(s);
        // The description's column can follow another string than the label: a placedBy of 6
        // characters puts the text at x + 4 + 3 + 6, however long the label is.
        std::string_view placedBy = line.placedBy ? line.placedBy(s) : label;
        int textCol = x + LabelIndent + DescriptionGap + static_cast<int>(placedBy.size());
        PutTextAttr(x + LabelIndent, y + line.row, keyAttr, label);
        PutTextAttr(textCol, y + line.row, textAttr, line.text);
    }
    // The extra 128 is the blink bit.
    PutCentred(x, x + DialogWidth, y, static_cast<uint8_t>(s.BoxFore + 128), s.BoxBack,
               PressAnyKey);

    // Whatever ends the wait is only the sign to close; the clock goes on meanwhile.
    ReadKeyCode();
    PutScreenBack(copy);
}

}  // namespace browser
