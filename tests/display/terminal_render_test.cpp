// The text screen's escape sequences, replayed into a terminal emulator and
// compared with video memory: characters, colours, blink, cursor, cuts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "display/terminal/render.h"
#include "pc/cp437.h"
#include "terminal_vterm.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

// Checks the renderer from the outside: video memory and mouse state are set up here, rendered to
// escape sequences, replayed into an emulated terminal, and the emulator's cells are compared with
// what the PC's rules call for. ScreenSetup holds the inputs, Render turns them into bytes, and
// ExpectShows judges the result cell by cell against ExpectedCell. The TermScreen passed to Render
// carries what was sent before, so one TermScreen and one ReplayTerminal belong together and the
// bytes must be fed in the order they were made. Further tests pin single facts such as palettes,
// cursor shapes, the mouse cursor and the size of a difference.
struct ScreenSetup {
    std::unique_ptr<pc::VideoState> video = std::make_unique<pc::VideoState>();
    pc::MouseState mouse;
    bool mouseShown = false;
    TermCaps caps;

    // Each cell takes two bytes, character first and attribute second: column 10 of row 5 is cell
    // 410, so bytes 820 and 821. Nothing is range-checked; column 80 would land on column 0 of the
    // next row.
    void Put(int col, int row, uint8_t ch, uint8_t attr) {
        size_t at = (static_cast<size_t>(row) * pc::TextColumns + col) * 2;
        video->text[at] = ch;
        video->text[at + 1] = attr;
    }
    uint8_t Ch(int col, int row) const { return video->text[(row * pc::TextColumns + col) * 2]; }
    uint8_t Attr(int col, int row) const {
        return video->text[(row * pc::TextColumns + col) * 2 + 1];
    }
};

// What a terminal must show for a cell, worked out here from the PC's rules.
struct Expected {
    char32_t ch;
    // Either RgbColour combined with a 24-bit value, or an index into the terminal's own palette,
    // in the same form that the emulator's Fg and Bg are compared in.
    long fg, bg;
    bool bold, blink, underline;
};

// Splits the attribute into blink (bit 7), background (bits 4 to 6) and foreground (bits 0 to 3),
// bends the colours to the monochrome rules if asked, then expresses them as the terminal's
// capabilities allow. For 0x1E in colour that is foreground 14 on background 1, without blink.
Expected ExpectedCell(uint8_t ch, uint8_t attr, bool mono, const TermCaps& caps) {
    Expected e{pc::Cp437ToUnicode(ch), 0, 0, false, (attr & 0x80) != 0, false};
    int fg = attr & 15, bg = attr >> 4 & 7;
    if (mono) {
        // The mask 0x77 leaves out intensity and blink, so 0x08 and 0x80 are as invisible as 0x00,
        // and 0xF8 is reverse just like 0x70. Other attributes become normal or bright on black,
        // underlined when the low three bits are 1: 0x09 gives an underlined 15.
        if ((attr & 0x77) == 0)
            fg = bg = 0;
        else if ((attr & 0x77) == 0x70)
            fg = 0, bg = 7;
        else
            e.underline = (attr & 7) == 1, fg = attr & 8 ? 15 : 7, bg = 0;
    }
    // Direct colours have all 16 shades, so this returns before the bold rule below and bold is
    // never expected here.
    if (caps.trueColour && caps.palette == TextPalette::Auto) {
        e.fg = RgbColour | TextColourRgb[fg];
        e.bg = RgbColour | TextColourRgb[bg];
        return e;
    }
    // With 8 colours the bright half is expected as bold plus the dark colour: foreground 14
    // becomes bold 6. This must come before the table lookup, which then gets the reduced number.
    if (caps.colours < 16 && fg >= 8) e.bold = true, fg -= 8;
    e.fg = PcToAnsiColour[fg];
    e.bg = PcToAnsiColour[bg];
    return e;
}

// Compares the part of video memory that fits the terminal. The ASSERT macros return from this
// function only, so a caller that goes on afterwards has to look for the failure itself. The mouse
// is not taken into account, so a screen with a software mouse cursor on it would not match.
void ExpectShows(const ReplayTerminal& term, const ScreenSetup& s, const char* what) {
    // The smaller of the two sizes counts: a 60 x 20 terminal is compared with the first 60
    // columns of the first 20 rows, and 43 PC rows on 25 lines with the first 25.
    int rows = std::min(term.Rows(), s.video->rows), cols = std::min(term.Cols(), pc::TextColumns);
    bool mono = s.video->mode == 7;
    // A larger terminal shows the screen in its middle (the pty tests pin where).
    const TextOrigin at = PlaceTextScreen(*s.video, term.Cols(), term.Rows());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Expected e = ExpectedCell(s.Ch(c, r), s.Attr(c, r), mono, s.caps);
            const int tc = at.col + c, tr = at.row + r;
            VTermScreenCell cell = term.Cell(tc, tr);
            ASSERT_EQ(term.Char(tc, tr), e.ch) << what << " at " << c << "," << r;
            ASSERT_EQ(term.Bg(tc, tr), e.bg) << what << " at " << c << "," << r;
            ASSERT_EQ(bool(cell.attrs.underline), e.underline) << what << " at " << c << "," << r;
            // CP437 has two characters without ink, the space and the no-break space (255). Their
            // background and underline are still compared, since those are visible, but blink and
            // bold are not.
            const bool blank = e.ch == U' ' || e.ch == U'\u00A0';
            // A blank shows no foreground, but for its underline.
            if (blank && !e.underline) continue;
            ASSERT_EQ(term.Fg(tc, tr), e.fg) << what << " at " << c << "," << r;
            if (blank) continue;
            ASSERT_EQ(bool(cell.attrs.blink), e.blink) << what << " at " << c << "," << r;
            ASSERT_EQ(bool(cell.attrs.bold), e.bold) << what << " at " << c << "," << r;
        }
    }
    // Nothing beyond the PC's screen.
    for (int r = 0; r < term.Rows(); ++r)
        for (int c = 0; c < term.Cols(); ++c)
            if (r < at.row || r >= at.row + rows || c < at.col || c >= at.col + cols) {
                // Only the characters are checked in the margin, not its colours.
                ASSERT_EQ(term.Char(c, r), U' ') << what << " outside at " << c << "," << r;
            }
}

// Returns only what has to be sent to bring a terminal from the state recorded in screen to the
// present one. A fresh TermScreen therefore gives a whole redraw, and a reused one gives a
// difference that makes sense only on a terminal that has received all the earlier output.
std::string Render(const ScreenSetup& s, int cols, int rows, TermScreen& screen) {
    TermFrame frame;
    BuildTextFrame(*s.video, s.mouse, s.mouseShown, cols, rows, s.caps, frame);
    std::string out;
    RenderFrame(frame, cols, rows, screen, out);
    return out;
}

struct ScreenCase {
    const char* name;
    int termCols, termRows;
    int pcRows;
    uint8_t mode;
    int colours;  // 24: 24-bit colour
    // Runs after rows and mode are set and the text is blanked, so it may read the row count and
    // need write only the cells it cares about.
    void (*fill)(ScreenSetup&);
};

// Wraps at 80 columns, so the 256 characters fill rows 0 to 2 and the first 16 columns of row 3.
void EveryCharacter(ScreenSetup& s) {
    for (int i = 0; i < 256; ++i) s.Put(i % 80, i / 80, static_cast<uint8_t>(i), 0x07);
}
// Each attribute appears twice, under a letter in rows 5 to 8 and under a space in rows 10 to 13,
// because blanks are compared by different rules.
void EveryAttribute(ScreenSetup& s) {
    for (int i = 0; i < 256; ++i) s.Put(i % 80, i / 80 + 5, 'X', static_cast<uint8_t>(i));
    for (int i = 0; i < 256; ++i) s.Put(i % 80, i / 80 + 10, ' ', static_cast<uint8_t>(i));
}
// Characters run from 0xB0 to 0xD7, and the attribute changes from each column to the next and
// wraps at 256: row 49, column 79 gives 422, stored as 166. Neighbouring cells thus differ, and a
// shifted row or column shows up.
void Patterned(ScreenSetup& s) {
    for (int r = 0; r < s.video->rows; ++r)
        for (int c = 0; c < 80; ++c)
            s.Put(c, r, static_cast<uint8_t>(0xB0 + (r + c) % 40), static_cast<uint8_t>(r * 7 + c));
}
// The 13 letters take columns 33 to 45. Their 0x9E is blink with 14 on 1, on the same background
// as the bar's 0x1F, so blink has to be switched on and off within one row.
void BlinkingNotice(ScreenSetup& s) {
    const char text[] = "Press any key";
    for (int c = 0; c < 80; ++c) s.Put(c, 0, ' ', 0x1F);
    for (int i = 0; text[i]; ++i) s.Put(33 + i, 0, static_cast<uint8_t>(text[i]), 0x9E);
}

const ScreenCase ScreenCases[] = {
    {"every CP437 character", 80, 25, 25, 3, 16, EveryCharacter},
    {"every attribute", 80, 25, 25, 3, 16, EveryAttribute},
    {"every attribute on 8 colours", 80, 25, 25, 3, 8, EveryAttribute},
    {"every attribute monochrome", 80, 25, 25, 7, 16, EveryAttribute},
    {"blinking notice", 80, 25, 25, 3, 16, BlinkingNotice},
    {"50 rows", 80, 50, 50, 3, 16, Patterned},
    {"43 rows in 25", 80, 25, 43, 3, 16, Patterned},
    {"terminal smaller than the screen", 60, 20, 25, 3, 16, Patterned},
    {"terminal larger than the screen", 100, 30, 25, 3, 256, Patterned},
    {"every attribute in 24-bit colour", 80, 25, 25, 3, 24, EveryAttribute},
    {"every attribute monochrome in 24-bit colour", 80, 25, 25, 7, 24, EveryAttribute},
    {"patterned in 24-bit colour", 80, 25, 25, 3, 24, Patterned},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; failures then print the case's name instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class TextScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextScreen, TerminalShowsVideoMemory) {
    const ScreenCase& c = GetParam();
    ScreenSetup s;
    // Set before fill runs, as Patterned covers just as many rows as the video state reports.
    s.video->rows = c.pcRows;
    s.video->mode = c.mode;
    // The table's 24 is a marker and not a number of colours: it becomes 256 colours with
    // trueColour on.
    s.caps.colours = c.colours == 24 ? 256 : c.colours;
    s.caps.trueColour = c.colours == 24;
    // Covers the largest text screen and not only the rows in use, so no cell depends on how
    // VideoState starts out.
    for (int i = 0; i < pc::TextColumns * pc::MaxTextRows; ++i) s.Put(i % 80, i / 80, ' ', 0x07);
    c.fill(s);
    TermScreen screen;
    // ReplayTerminal takes rows before columns, the reverse of Render and of the case's own
    // fields.
    ReplayTerminal term(c.termRows, c.termCols);
    term.Feed(Render(s, c.termCols, c.termRows, screen));
    ExpectShows(term, s, c.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextScreen, ::testing::ValuesIn(ScreenCases),
                         testsupport::CaseName());

// The colour table is the one the tests use too, so pin a few of its facts.
TEST(TextCellColours, PcColoursAsTheTerminalNamesThem) {
    // The PC and ANSI number colours with red and blue swapped, which the pairs below show: 0x1F
    // has PC background 1 and must give ANSI 4, while 0x46 is PC 6 on 4 and must give ANSI 3 on 1.
    TermCaps caps;
    TermCell whiteOnBlue = TextCell('A', 0x1F, false, caps);
    EXPECT_EQ(whiteOnBlue.fg, 15u);
    EXPECT_EQ(whiteOnBlue.bg, 4u);
    TermCell brownOnRed = TextCell('A', 0x46, false, caps);
    EXPECT_EQ(brownOnRed.fg, 3u);
    EXPECT_EQ(brownOnRed.bg, 1u);
    TermCell cyanOnMagenta = TextCell('A', 0x53, false, caps);
    EXPECT_EQ(cyanOnMagenta.fg, 6u);
    EXPECT_EQ(cyanOnMagenta.bg, 5u);
    // Character 0 has no glyph on the PC and must reach the terminal as a space, not as a NUL
    // byte.
    EXPECT_EQ(TextCell(0, 0x07, false, caps).ch, U' ');
    EXPECT_EQ(TextCell(0xDB, 0x07, false, caps).ch, U'\u2588');
}

// Where the terminal has 24-bit colour, text is in the adapter's own
// colours, sent only where the pen changes; LUMI_PALETTE=terminal, and a
// terminal without 24-bit colour, keep the terminal's 16.
struct PaletteCase {
    const char* name;
    bool trueColour;
    TextPalette palette;
    uint8_t mode, attr;
    const char* pen;  // the cell's SGR
    long fg, bg;      // as the terminal shows them
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr long Rgb24 = RgbColour;
// In the last two cases 0x1E goes through the 16-colour table: PC 14 becomes ANSI 11, sent as 93,
// and PC 1 becomes ANSI 4, sent as 44. The reverse case looks for the grey's digits only, so it
// does not pin how the black foreground is sent.
const PaletteCase PaletteCases[] = {
    {"24-bit yellow on blue", true, TextPalette::Auto, 3, 0x1E,
     "\x1b[38;2;255;255;85;48;2;0;0;170m", Rgb24 | 0xFFFF55, Rgb24 | 0x0000AA},
    {"24-bit brown on grey", true, TextPalette::Auto, 3, 0x76,
     "\x1b[38;2;170;85;0;48;2;170;170;170m", Rgb24 | 0xAA5500, Rgb24 | 0xAAAAAA},
    {"24-bit monochrome bright", true, TextPalette::Auto, 7, 0x0F, "\x1b[38;2;255;255;255m",
     Rgb24 | 0xFFFFFF, Rgb24 | 0x000000},
    {"24-bit monochrome reverse", true, TextPalette::Auto, 7, 0x70, "170;170;170", Rgb24 | 0x000000,
     Rgb24 | 0xAAAAAA},
    {"terminal palette on 24-bit", true, TextPalette::Terminal, 3, 0x1E, "\x1b[93;44m", 11, 4},
    {"no 24-bit colour", false, TextPalette::Auto, 3, 0x1E, "\x1b[93;44m", 11, 4},
};

class TextPalettes : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(TextPalettes, TextInTheColoursThePaletteSays) {
    const PaletteCase& c = GetParam();
    ScreenSetup s;
    s.video->mode = c.mode;
    s.caps.colours = 256;
    s.caps.trueColour = c.trueColour;
    s.caps.palette = c.palette;
    for (int i = 0; i < 2000; ++i) s.Put(i % 80, i / 80, ' ', 0x07);
    // The one cell unlike the rest, so its pen has to appear in the output as a change from 0x07.
    s.Put(10, 5, 'A', c.attr);
    TermScreen screen;
    std::string out = Render(s, 80, 25, screen);
    EXPECT_NE(out.find(c.pen), std::string::npos) << out.substr(1);
    ReplayTerminal term(25, 80);
    term.Feed(out);
    EXPECT_EQ(term.Char(10, 5), U'A');
    EXPECT_EQ(term.Fg(10, 5), c.fg);
    EXPECT_EQ(term.Bg(10, 5), c.bg);
    // With 256 colours a bright foreground is a colour of its own, so bold must stay off even for
    // 0x1E and 0x0F.
    EXPECT_FALSE(term.Cell(10, 5).attrs.bold);
}

INSTANTIATE_TEST_SUITE_P(Palettes, TextPalettes, ::testing::ValuesIn(PaletteCases),
                         testsupport::CaseName());

// Random changes, each rendered as a difference onto what the terminal
// already shows: it must always end up showing video memory exactly.
void ChangesKeepTheTerminalExact(const TermCaps& caps) {
    ScreenSetup s;
    s.caps = caps;
    // The fixed seed makes every run take the same steps, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 2000; ++i)
        s.Put(i % 80, i / 80, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
    // Both live through all the steps: an error in one difference stays on the emulated screen and
    // is not wiped by a redraw.
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    for (int step = 0; step < 60; ++step) {
        // May be 0, in which case only the cursor can have moved.
        int changes = static_cast<int>(random() % 40);
        for (int k = 0; k < changes; ++k) {
            // The loop below writes up to four cells, two columns apart: from column 10 with n at
            // 3 it changes 10, 12, 14 and 16 and leaves single old cells between them. It stops at
            // column 80 so that a run does not spill into the next row.
            int col = static_cast<int>(random() % 80), row = static_cast<int>(random() % 25);
            // Runs along a row too, so the short-gap rewrite is exercised.
            for (int n = static_cast<int>(random() % 4); n >= 0 && col < 80; --n, col += 2)
                s.Put(col, row, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
        }
        s.video->cursorCol = static_cast<int>(random() % 80);
        s.video->cursorRow = static_cast<int>(random() % 25);
        term.Feed(Render(s, 80, 25, screen));
        ExpectShows(term, s, "after a change");
        // Without this the remaining steps would go on after a mismatch and bury the first failure
        // under later ones.
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(term.Cursor().col, s.video->cursorCol);
        EXPECT_EQ(term.Cursor().row, s.video->cursorRow);
    }
}

TEST(TextScreenChanges, DifferencesKeepTheTerminalExact) {
    ChangesKeepTheTerminalExact(TermCaps{});
}

TEST(TextScreenChanges, DifferencesKeepTheTerminalExactIn24BitColour) {
    TermCaps caps;
    caps.trueColour = true;
    ChangesKeepTheTerminalExact(caps);
}

TEST(TextScreenChanges, OnlyChangedCellsAreSent) {
    ScreenSetup s;
    for (int i = 0; i < 2000; ++i) s.Put(i % 80, i / 80, 'a' + i % 26, 0x1F);
    TermScreen screen;
    std::string full = Render(s, 80, 25, screen);
    // A first render has to send at least one byte for each of the 2000 cells.
    EXPECT_GE(full.size(), 2000u);
    EXPECT_EQ(Render(s, 80, 25, screen), "");  // nothing changed, nothing sent
    s.Put(40, 12, '#', 0x1F);
    std::string one = Render(s, 80, 25, screen);
    // Room for moving the cursor, setting the pen and one character, but far too little for a
    // whole row.
    EXPECT_LT(one.size(), 24u) << one.substr(1);
    ReplayTerminal term(25, 80);
    // The full output must go in first, since the second only patches it. The empty render between
    // them left nothing to feed.
    term.Feed(full);
    term.Feed(one);
    ExpectShows(term, s, "one cell");
}

// In monochrome an underline shows its blank's foreground: a blank that
// turns bright and stays underlined is sent again.
TEST(TextScreenChanges, AnUnderlinedBlankThatTurnsBrightIsRedrawn) {
    ScreenSetup s;
    s.video->mode = 7;
    for (int i = 0; i < 2000; ++i) s.Put(i % 80, i / 80, ' ', 0x01);
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    // Both 0x01 and 0x09 are underlined on black; only the foreground goes from 7 to 15. A
    // comparison that ignores the foreground of blanks would send nothing here.
    s.Put(40, 12, ' ', 0x09);
    term.Feed(Render(s, 80, 25, screen));
    ExpectShows(term, s, "an underlined blank turned bright");
}

// A resize (another terminal size) redraws all of it.
TEST(TextScreenChanges, ResizeRedrawsEverything) {
    ScreenSetup s;
    Patterned(s);
    TermScreen screen;
    // The output is thrown away on purpose: the terminal below never sees it, so a cell skipped as
    // already sent would be missing there.
    Render(s, 80, 25, screen);
    // Narrower but taller than before, so this covers both the cut at column 70 and the margin
    // around the 25 rows.
    ReplayTerminal term(30, 70);
    term.Feed(Render(s, 70, 30, screen));
    ExpectShows(term, s, "after a resize");
}

struct CursorCase {
    const char* name;
    uint8_t mode, start, end;
    bool visible;
    // Not looked at when visible is false.
    int shape;  // libvterm's
};

// The cursor is hidden in two ways: a start line after the end line, as in 14-0, or bit 5 set in
// the start line. The mode matters because monochrome cells are taller: the thin cursor at the
// bottom is 6-7 in colour and 12-13 in monochrome.
const CursorCase CursorCases[] = {
    {"colour underline 6-7", 3, 6, 7, true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
    {"colour insert 4-7 is a block", 3, 4, 7, true, VTERM_PROP_CURSORSHAPE_BLOCK},
    {"full block 0-7", 3, 0, 7, true, VTERM_PROP_CURSORSHAPE_BLOCK},
    {"hidden 14-0", 3, 14, 0, false, 0},
    {"hidden by bit 5", 3, 0x20, 7, false, 0},
    {"mono underline 12-13", 7, 12, 13, true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
    {"mono insert 8-13", 7, 8, 13, true, VTERM_PROP_CURSORSHAPE_BLOCK},
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorShape : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorShape, ShowsAsTheScanLinesSay) {
    const CursorCase& c = GetParam();
    ScreenSetup s;
    s.video->mode = c.mode;
    s.video->cursorStart = c.start;
    s.video->cursorEnd = c.end;
    s.video->cursorCol = 17;
    s.video->cursorRow = 9;
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_EQ(term.cursorVisible, c.visible);
    if (c.visible) {
        EXPECT_EQ(term.cursorShape, c.shape);
        EXPECT_TRUE(term.cursorBlink);
        EXPECT_EQ(term.Cursor().col, 17);
        EXPECT_EQ(term.Cursor().row, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorShape, ::testing::ValuesIn(CursorCases),
                         testsupport::CaseName());

TEST(CursorPlace, OutsideTheShownPartIsHidden) {
    ScreenSetup s;
    s.video->rows = 50;
    // Row 40 exists on the 50-row screen but lies below the 25 rows the terminal can show.
    s.video->cursorRow = 40;
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_FALSE(term.cursorVisible);
    // Uses the same TermScreen, so the cursor has to be switched on again as part of a difference.
    s.video->cursorRow = 3;
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_EQ(term.Cursor().row, 3);
}

// The driver's software text cursor: the cell keeps its character, its
// attribute goes through the masks (77FFh, 7700h: colours inverted).
TEST(MouseTextCursor, SoftwareCursorInvertsTheCellUnderThePointer) {
    ScreenSetup s;
    for (int i = 0; i < 2000; ++i) s.Put(i % 80, i / 80, 'M', 0x1F);
    // Mouse positions count 8 units to a text cell in both directions, so 80,40 is column 10 of
    // row 5.
    s.mouse.x = 80;
    s.mouse.y = 40;
    s.mouseShown = true;
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_EQ(term.Char(10, 5), U'M');
    // 0x1F through the masks: AND 0x77 gives 0x17, XOR 0x77 gives 0x60, which is 0 on 6. The
    // neighbour at column 11 must keep its background of 1.
    EXPECT_EQ(term.Fg(10, 5), PcToAnsiColour[0]);
    EXPECT_EQ(term.Bg(10, 5), PcToAnsiColour[6]);
    EXPECT_EQ(term.Bg(11, 5), PcToAnsiColour[1]);
    // Hidden again: the cell comes back.
    s.mouseShown = false;
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_EQ(term.Bg(10, 5), PcToAnsiColour[1]);
    EXPECT_EQ(term.Fg(10, 5), PcToAnsiColour[15]);
}

TEST(MouseTextCursor, HardwareCursorFollowsThePointer) {
    ScreenSetup s;
    s.mouse.x = 160;
    s.mouse.y = 64;
    s.mouse.cursorType = 1;
    // For the hardware cursor the two masks hold its first and last scan line, here 6 and 7, hence
    // the underline. The position 160,64 is column 20 of row 8.
    s.mouse.screenMask = 6;
    s.mouse.cursorMask = 7;
    s.mouseShown = true;
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(Render(s, 80, 25, screen));
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_EQ(term.Cursor().col, 20);
    EXPECT_EQ(term.Cursor().row, 8);
    EXPECT_EQ(term.cursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
}

}  // namespace
}  // namespace display

namespace display {
namespace {

// Each terminal gets the cursor shape in its own words, and one that has
// none gets no sequence at all (the Linux console would print a stray "q"
// for DECSCUSR).
struct ShapeWayCase {
    const char* name;
    CursorShapes shapes;
    uint8_t start, end;
    const char* wanted;  // nullptr: no shape sequence
};

void PrintTo(const ShapeWayCase& c, std::ostream* os) {
    *os << c.name;
}

// Each family is asked for a thin cursor (6-7) and a full one (0-7), so a renderer that always
// sends the same shape fails.
const ShapeWayCase ShapeWayCases[] = {
    {"DECSCUSR underline", CursorShapes::Decscusr, 6, 7, "\x1b[3 q"},
    {"DECSCUSR block", CursorShapes::Decscusr, 0, 7, "\x1b[1 q"},
    {"Linux console underline", CursorShapes::LinuxConsole, 6, 7, "\x1b[?2c"},
    {"Linux console block", CursorShapes::LinuxConsole, 0, 7, "\x1b[?6c"},
    {"no shapes", CursorShapes::None, 0, 7, nullptr},
};

class CursorShapeWay : public ::testing::TestWithParam<ShapeWayCase> {};

TEST_P(CursorShapeWay, SaysTheShapeAsTheTerminalUnderstandsIt) {
    const ShapeWayCase& c = GetParam();
    ScreenSetup s;
    s.caps.cursorShapes = c.shapes;
    s.video->cursorStart = c.start;
    s.video->cursorEnd = c.end;
    TermScreen screen;
    std::string out = Render(s, 80, 25, screen);
    if (c.wanted) {
        EXPECT_NE(out.find(c.wanted), std::string::npos);
    }
    // The test puts no text on the screen, so a space followed by "q" can only be the end of a
    // DECSCUSR sequence.
    bool decscusr = out.find(" q") != std::string::npos;
    bool console =
        out.find("\x1b[?2c") != std::string::npos || out.find("\x1b[?6c") != std::string::npos;
    // Compared both ways: a terminal must get its own family of sequences and none of the other's.
    EXPECT_EQ(decscusr, c.shapes == CursorShapes::Decscusr);
    EXPECT_EQ(console, c.shapes == CursorShapes::LinuxConsole);
    // Shape 0 too must yield bytes wherever the terminal has shapes, and nothing where it has
    // none.
    EXPECT_EQ(CursorShapeBytes(c.shapes, 0).empty(), c.shapes == CursorShapes::None);
}

INSTANTIATE_TEST_SUITE_P(Terminals, CursorShapeWay, ::testing::ValuesIn(ShapeWayCases),
                         testsupport::CaseName());

}  // namespace
}  // namespace display
