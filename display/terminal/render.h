// Screens as terminal cells, and the escape sequences that bring a terminal
// from what it shows to what it should show, sending only changed cells.
// Pure: the caller writes the bytes to the tty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/text_colours.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace display {

// A terminal colour: an index 0..255 (0..15 the ANSI colours), or
// RgbColour | 0xRRGGBB for 24-bit colour.
inline constexpr uint32_t RgbColour = 0x1000000;
// The terminal's own colour, as SGR 0 leaves it.
inline constexpr uint32_t TermDefaultColour = 0xFFFFFFFF;

inline constexpr uint8_t StyleBold = 1;
inline constexpr uint8_t StyleBlink = 2;
inline constexpr uint8_t StyleUnderline = 4;

struct TermCell {
    char32_t ch = U' ';
    uint32_t fg = 7, bg = 0;
    uint8_t style = 0;
};

// Whether two cells look the same: a blank's foreground, bold and blink
// show nothing, so they do not count.
bool SameLook(const TermCell& a, const TermCell& b);

// DECSCUSR shapes (blinking, as a PC cursor blinks).
inline constexpr int CursorBlock = 1;
inline constexpr int CursorUnderline = 3;

// How a terminal takes a cursor shape: DECSCUSR (xterm and its kin, as
// terminfo's Ss says), the Linux console's own "ESC [ ? n c", or not at all
// (a sequence it does not know would show as a stray "q").
enum class CursorShapes : uint8_t { None, Decscusr, LinuxConsole };

struct TermCursor {
    bool visible = false;
    int col = 0, row = 0;  // 0-based
    int shape = CursorUnderline;
    CursorShapes shapes = CursorShapes::Decscusr;
};

struct TermFrame {
    int cols = 0, rows = 0;
    std::vector<TermCell> cells;  // rows x cols
    TermCursor cursor;

    void Resize(int c, int r) {
        cols = c;
        rows = r;
        cells.assign(static_cast<size_t>(c) * r, TermCell{});
    }
    TermCell& At(int col, int row) { return cells[static_cast<size_t>(row) * cols + col]; }
    const TermCell& At(int col, int row) const {
        return cells[static_cast<size_t>(row) * cols + col];
    }
};

// What the terminal can show.
struct TermCaps {
    int colours = 16;                         // 8: bright foregrounds become bold
    bool trueColour = false;                  // 24-bit colour sequences are understood
    TextPalette palette = TextPalette::Auto;  // LUMI_PALETTE: text in which colours
    CursorShapes cursorShapes = CursorShapes::Decscusr;
};

// The bytes that give the cursor a shape, or put the terminal's own back
// (shape 0); empty where the terminal takes none.
std::string CursorShapeBytes(CursorShapes shapes, int shape);

// What the terminal shows now, as far as our output made it so.
struct TermScreen {
    bool valid = false;  // false: unknown, the next render clears and redraws
    int termCols = 0, termRows = 0;
    TermFrame frame;
    // The pen (SGR state) and the cursor as our last bytes left them.
    TermCell pen;
    bool penKnown = false;
    int col = -1, row = -1;  // -1: unknown (after the last column, say)
    bool cursorShown = true;
    int cursorShape = 0;  // 0: unknown
};

void StartTermScreen(TermScreen& screen);

// The ANSI colour of each of the 16 PC text colours (the PC's order is
// blue-green-red, the terminal's red-green-blue).
extern const uint8_t PcToAnsiColour[16];

// One text cell (CP437 character and attribute) as the terminal shows it:
// in the adapter's own colours where 24-bit colour is known and the palette
// is Auto, else in the terminal's 16. mono: mode 7 attributes (underline,
// intensity, reverse, invisible).
TermCell TextCell(uint8_t ch, uint8_t attr, bool mono, const TermCaps& caps);

// The PC's cursor shape from its scan lines; false when hidden.
bool CursorShapeOf(uint8_t start, uint8_t end, bool mono, int& shape);

// Where the PC's text screen starts on the terminal (0-based cells):
// centred where the terminal is larger, at the edge where it is not.
struct TextOrigin {
    int col = 0, row = 0;
};
TextOrigin PlaceTextScreen(const pc::VideoState& video, int termCols, int termRows);

// The text screen as the terminal should show it, a frame of the
// terminal's size: the screen at PlaceTextScreen's cell, cut to the
// terminal, the rest in the border colour; the hardware cursor; the mouse
// driver's text cursor when mouseShown.
void BuildTextFrame(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                    int termCols, int termRows, const TermCaps& caps, TermFrame& frame);

// Whether the PC's whole text screen (80 columns, its rows) fits the terminal.
bool TextScreenFits(const pc::VideoState& video, int termCols, int termRows);

// What a terminal too small for the PC's screen shows instead: its size and
// the size needed, centred in the terminal's own colours, each line cut to
// its width; no cursor.
void BuildTooSmallFrame(int termCols, int termRows, int needCols, int needRows, TermFrame& frame);

// Appends to out the bytes that turn what screen holds into want, and
// records want in screen. A screen that is not valid, or of another
// terminal size, is cleared and redrawn in full.
void RenderFrame(const TermFrame& want, int termCols, int termRows, TermScreen& screen,
                 std::string& out);

// The SGR parameters that select a colour (foreground or background).
void AppendColour(std::string& out, uint32_t colour, bool background);

}  // namespace display
