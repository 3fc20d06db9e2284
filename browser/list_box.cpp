/*
 * Works out where the list box stands and draws its frame, header, path caption and notices.
 * PlaceBox stores the geometry in the browser and the drawing functions only read it, so it has to
 * run first. Equal ListTop and Top mean that there is no header. DrawListBox clears the whole
 * area, so header and notices come after it, and DrawHeader waits for the scan because it prints
 * the counts.
 */
#include "browser/list_box.h"

#include "browser/browser_settings.h"
#include "pc/short_string.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/string_helpers.h"
#include "textscreen/window_kit.h"

namespace browser {

using textscreen::MakeAttr;
using textscreen::PutTextAttr;

namespace {

constexpr int HeaderRows = 4;  // three rows of header and the separator

pc::String255 OneChar(uint8_t c) {
    return pc::String255(std::string_view(reinterpret_cast<const char*>(&c), 1));
}

// The byte count in full; the list's sum can pass 32 bits.
pc::ShortString<20> CountText(int64_t n) {
    // Values that fit 32 bits take the plain conversion; 3000000000 goes through the loop below.
    if (n >= INT32_MIN && n <= INT32_MAX) return textscreen::LongToText(static_cast<int32_t>(n));
    pc::ShortString<20> text;
    bool negative = n < 0;
    // Negating as unsigned also works for the smallest 64-bit value, whose 19 digits and sign just
    // fill the 20 characters.
    uint64_t v = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    char digits[20];
    int count = 0;
    do {
        // The digits come out last one first, so they are appended in reverse further down.
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative) text += '-';
    while (count > 0) text += digits[--count];
    return text;
}

}  // namespace

Junction JunctionFor(uint8_t boxStyle) {
    if (boxStyle >= 1 && boxStyle <= 4) return Junctions[boxStyle];
    // Styles 6 to 9 are the frames 1 to 4 with a shadow, so 7 takes Junctions[2]; 0, 5 and
    // anything above 9 take the first.
    if (boxStyle >= 6 && boxStyle <= 9) return Junctions[boxStyle - 5];
    return Junctions[0];
}

void PlaceBox(DirBrowser& b) {
    BrowserSettings& s = Settings();
    int lines = textscreen::ScreenLines();
    // This is Right minus Left, so the box covers one column more. At a width of 40, a BoxLeft of
    // 60 is pulled back to 40 and Right is 80; a BoxLeft of 0 is out of range and centres the box
    // at 20.
    int width = b.Detailed ? DetailedBoxWidth : ShortColumnCount() * ColumnWidth + 1;
    if (s.BoxLeft >= 1 && s.BoxLeft <= 80)
        b.Left = s.BoxLeft <= 80 - width ? s.BoxLeft : 80 - width;
    else
        b.Left = (80 - width) / 2;
    b.Right = b.Left + width;
    b.Rows = s.ListRows >= 1 && s.ListRows <= 23 ? s.ListRows : 8;
    b.Top = s.BoxTop >= 1 && s.BoxTop <= lines - 2 ? s.BoxTop : 5;
    // With 25 lines the header is given up from a Top of 19 on, as 19 + 4 is not below 23.
    bool header = s.ShowHeader && b.Top + HeaderRows < lines - 2;
    b.ListTop = header ? b.Top + HeaderRows : b.Top;
    b.Bottom = b.ListTop + b.Rows + 1;
    // Moves the box up until it ends on the last line. With 25 lines, a header, Top 10 and 15
    // rows, Bottom would be 30; it becomes 25, ListTop 9 and Top 5.
    if (b.Bottom > lines) {
        b.Bottom = lines;
        b.ListTop = b.Bottom - b.Rows - 1;
        b.Top = header ? b.ListTop - HeaderRows : b.ListTop;
        // A header box taller than the screen keeps row 1 and gives up rows.
        if (b.Top < 1) {
            // With 25 lines, a header and 23 rows, Top would be -3; it becomes 1, ListTop 5 and
            // Rows 19.
            b.Top = 1;
            b.ListTop = header ? b.Top + HeaderRows : b.Top;
            b.Rows = b.Bottom - b.ListTop - 1;
        }
    }
}

void DrawListBox(DirBrowser& b) {
    BrowserSettings& s = Settings();
    bool header = b.ListTop != b.Top;
    if (header) {
        textscreen::ClearRegion(b.Left, b.Top, b.Right, b.ListTop - 1, s.BoxFore, s.BoxBack);
        textscreen::ClearRegion(b.Left, b.ListTop, b.Right, b.Bottom, s.ListFore, s.ListBack);
    } else {
        textscreen::ClearRegion(b.Left, b.Top, b.Right, b.Bottom, s.ListFore, s.ListBack);
    }
    if (s.BoxStyle >= 5 && s.BoxStyle <= 9) {
        textscreen::DrawBox(b.Left, b.Top, b.Right, b.Bottom, s.BoxFore, s.BoxBack, s.BoxStyle - 5);
        // The shadow takes one column to the right and one row below; without room for both it is
        // left out.
        if (b.Right < 80 && b.Bottom < textscreen::ScreenLines()) {
            uint8_t shadow = textscreen::ShadowAttr();
            for (int row = b.Top + 1; row <= b.Bottom + 1; ++row)
                PutTextAttr(b.Right + 1, row, shadow, OneChar(ShadowChar));
            PutTextAttr(b.Left + 1, b.Bottom + 1, shadow,
                        textscreen::RepeatChar(static_cast<uint8_t>(b.Right - b.Left),
                                               static_cast<char>(ShadowChar)));
        }
    } else {
        textscreen::DrawBox(b.Left, b.Top, b.Right, b.Bottom, s.BoxFore, s.BoxBack, s.BoxStyle);
    }
    if (header) {
        textscreen::DrawHLine(b.Left + 1, b.Right - 1, b.ListTop, s.BoxFore, s.BoxBack, s.BoxStyle);
        Junction j = JunctionFor(s.BoxStyle);
        uint8_t attr = MakeAttr(s.BoxFore, s.BoxBack);
        // The junctions replace side characters of the frame, so they must follow DrawBox.
        PutTextAttr(b.Left, b.ListTop, attr, OneChar(j.left));
        PutTextAttr(b.Right, b.ListTop, attr, OneChar(j.right));
    }
}

void DrawHeader(DirBrowser& b) {
    BrowserSettings& s = Settings();
    if (b.ListTop == b.Top) {
        DrawPathCaption(b);
        return;
    }
    uint8_t a = MakeAttr(s.BoxFore, s.BoxBack);
    uint8_t k = MakeAttr(s.KeyFore, s.BoxBack);
    // The parent entry counts as a directory, so it is not among the files.
    int files = b.Count - b.DirCount;
    if (b.Columns < 3 && !b.Detailed) {
        DrawPathCaption(b);
        PutTextAttr(b.Left + 2, b.Top + 1, k, s.LabelF2);
        PutTextAttr(b.Left + 4, b.Top + 1, a, " - HELP");
        PutTextAttr(b.Left + 2, b.Top + 3, a, "Files: ");
        PutTextAttr(b.Left + 9, b.Top + 3, a, textscreen::LongToText(files));
        return;
    }
    // Wipes the old texts, so a shorter number leaves no digits behind. The caption's row is wiped
    // too, which is why it is drawn again at the end.
    textscreen::ClearRegion(b.Left + 1, b.Top + 1, b.Right - 1, b.ListTop - 1, s.BoxFore,
                            s.BoxBack);
    PutTextAttr(b.Left + 2, b.Top + 3, a, "Matching files: ");
    PutTextAttr(b.Left + 18, b.Top + 3, a, textscreen::LongToText(files));
    pc::String255 total = "Byte Count: ";
    total += CountText(b.TotalBytes);
    // Ends at Right - 2, which leaves one blank before the frame.
    PutTextAttr(b.Right - total.Length() - 1, b.Top + 3, a, total);
    if (s.HelpEnabled) {
        PutTextAttr(b.Left + 2, b.Top + 1, k, s.LabelF2);
        PutTextAttr(b.Left + 3 + s.LabelF2.Length(), b.Top + 1, a, "Help");
    }
    PutTextAttr(b.Left + (b.Right - b.Left) / 2 - (s.LabelTab.Length() + 7) / 2, b.Top + 1, a,
                ProgramName);
    if (s.TabEnabled) {
        int c = b.Right - s.LabelTab.Length() - 8;
        PutTextAttr(c, b.Top + 1, k, s.LabelTab);
        PutTextAttr(c + s.LabelTab.Length() + 1, b.Top + 1, a, "Toggle");
    }
    DrawPathCaption(b);
}

void DrawPathCaption(DirBrowser& b) {
    BrowserSettings& s = Settings();
    bool header = b.ListTop != b.Top;
    pc::String255 path = b.Directory + b.Mask;
    int room = b.Right - b.Left - 2;
    if (path.Length() > room) {
        // The end of the path is kept. Where Right - Left is 40, a path of 50 without a header
        // keeps its last 37 characters, 38 with the mark, which fills the room; with a header it
        // keeps 36, leaving a blank before the frame.
        int keep = header ? b.Right - b.Left - 4 : b.Right - b.Left - 3;
        pc::String255 cut = OneChar(CutMark);
        cut += path.View().substr(static_cast<size_t>(path.Length() - keep));
        path = cut;
    }
    PutTextAttr(b.Left + 2, header ? b.Top + 2 : b.Top, MakeAttr(s.BoxFore, s.BoxBack), path);
}

void PutListNotice(const DirBrowser& b, const char* notice, bool blinking) {
    const BrowserSettings& s = Settings();
    uint8_t fore = blinking ? static_cast<uint8_t>(s.ListFore + 128) : s.ListFore;
    // Nothing is cleared first: ReadingNotice and NoFilesNotice both have 13 characters, so the
    // second fully covers the first.
    PutTextAttr(b.Left + 2, b.ListTop + 1, MakeAttr(fore, s.ListBack), notice);
}

}  // namespace browser
