// Text cells to escape sequences: SGR colours, cursor moves, only changed
// cells.
#include "display/terminal/render.h"

#include <algorithm>
#include <iterator>

#include "display/screen_picture.h"
#include "display/terminal/colours.h"
#include "pc/cp437.h"

namespace display {

const uint8_t PcToAnsiColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

namespace {

// A character no cell holds, so every cell differs after a clear.
constexpr char32_t UnknownChar = 0xFFFFFFFF;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\u00A0';
}

void AppendNumber(std::string& out, unsigned n) {
    char digits[12];
    int len = 0;
    do {
        digits[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (len) out += digits[--len];
}

int NumberLength(unsigned n) {
    int len = 1;
    while (n >= 10) {
        n /= 10;
        ++len;
    }
    return len;
}

int Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The pen a cell needs, keeping what the current pen has where it does not
// show (a blank's foreground, bold and blink; an underline shows them).
TermCell PenFor(const TermCell& cell, const TermCell& pen, bool penKnown) {
    TermCell want = cell;
    if (IsBlank(cell.ch) && !(cell.style & StyleUnderline) && penKnown) {
        want.fg = pen.fg;
        want.style = static_cast<uint8_t>((cell.style & StyleUnderline) |
                                          (pen.style & (StyleBold | StyleBlink)));
    }
    return want;
}

// A pen's own style bit, never a cell's: the pen's colours are sent swapped
// under SGR 7, when that is shorter (the pen keeps them as they show).
constexpr uint8_t StyleReverse = 8;

bool SamePen(const TermCell& a, const TermCell& b) {
    return a.fg == b.fg && a.bg == b.bg && ((a.style ^ b.style) & ~StyleReverse) == 0;
}

bool IsRgb(uint32_t colour) {
    return colour != TermDefaultColour && (colour & RgbColour);
}

// Whether sending pen reversed can save bytes: the terminal's pen is
// reversed already, or a colour it has is one the swap needs.
bool ReverseMayBeShorter(const TermCell& pen, const TermScreen& screen) {
    if (!screen.penKnown) return false;
    const TermCell& now = screen.pen;
    if (now.style & StyleReverse) return true;
    return now.fg == pen.bg || now.bg == pen.fg;
}

// The SGR that takes the terminal from the pen it has to pen, the colours
// sent as they are or, reversed, swapped under SGR 7.
void AppendPen(const TermCell& pen, bool reversed, const TermScreen& screen, std::string& out) {
    const TermCell& now = screen.pen;
    uint8_t style = static_cast<uint8_t>(pen.style | (reversed ? StyleReverse : 0));
    uint8_t removed = static_cast<uint8_t>(now.style & ~style);
    bool reset = !screen.penKnown || (removed & ~StyleReverse);
    uint32_t fg = reversed ? pen.bg : pen.fg, bg = reversed ? pen.fg : pen.bg;
    bool nowReversed = now.style & StyleReverse;
    uint32_t nowFg = nowReversed ? now.bg : now.fg, nowBg = nowReversed ? now.fg : now.bg;
    out += "\x1b[";
    bool first = true;
    auto sep = [&] {
        if (!first) out += ';';
        first = false;
    };
    if (reset) {
        out += '0';
        first = false;
    } else if (removed & StyleReverse) {
        out += "27";
        first = false;
    }
    uint8_t added = reset ? style : static_cast<uint8_t>(style & ~now.style);
    if (added & StyleBold) sep(), out += '1';
    if (added & StyleUnderline) sep(), out += '4';
    if (added & StyleBlink) sep(), out += '5';
    if (added & StyleReverse) sep(), out += '7';
    if (reset || fg != nowFg) sep(), AppendColour(out, fg, false);
    if (reset || bg != nowBg) sep(), AppendColour(out, bg, true);
    out += 'm';
}

// The next character a run of changed cells writes after the blank at
// (col, row) in the blank's background, or nullptr: the blanks before it
// show no foreground, so the pen they need can already be its.
const TermCell* CharacterAhead(const TermFrame& want, const TermFrame& shown, int col, int row) {
    const TermCell& blank = want.At(col, row);
    if (blank.style & StyleUnderline) return nullptr;
    for (int c = col + 1; c < want.cols; ++c) {
        const TermCell& next = want.At(c, row);
        if (next.bg != blank.bg || (next.style & StyleUnderline)) return nullptr;
        if (IsBlank(next.ch)) continue;
        return SameLook(next, shown.At(c, row)) ? nullptr : &next;
    }
    return nullptr;
}

// Sets the pen for the cell at (col, row) of want, in one sequence.
void SetPen(const TermFrame& want, int col, int row, TermScreen& screen, std::string& out) {
    const TermCell& cell = want.At(col, row);
    TermCell pen = PenFor(cell, screen.pen, screen.penKnown);
    if (screen.penKnown && SamePen(pen, screen.pen)) return;
    if (IsBlank(cell.ch)) {
        // One sequence for the blank and the character after it, not one each.
        if (const TermCell* ahead = CharacterAhead(want, screen.frame, col, row)) {
            pen.fg = ahead->fg;
            pen.style = static_cast<uint8_t>(ahead->style & (StyleBold | StyleBlink));
        }
    }
    size_t start = out.size();
    AppendPen(pen, false, screen, out);
    // 24-bit colours are long: a bar in the colours of its entries swapped
    // costs SGR 7 and one colour. Not with bold or underline, which some
    // terminals draw in the colour sent as the foreground.
    if (IsRgb(pen.fg) && IsRgb(pen.bg) && !(pen.style & (StyleBold | StyleUnderline)) &&
        ReverseMayBeShorter(pen, screen)) {
        std::string reversed;
        AppendPen(pen, true, screen, reversed);
        if (reversed.size() < out.size() - start) {
            out.resize(start);
            out += reversed;
            pen.style |= StyleReverse;
        }
    }
    screen.pen = pen;
    screen.penKnown = true;
}

void MoveCursor(int col, int row, std::string& out) {
    out += "\x1b[";
    if (row > 0 || col > 0) AppendNumber(out, row + 1);
    if (col > 0) {
        out += ';';
        AppendNumber(out, col + 1);
    }
    out += 'H';
}

// Moves the terminal's cursor to (col, row) in the fewest bytes: rewriting
// a short run of unchanged cells in the current pen, a move forward, or an
// absolute move.
void GoTo(int col, int row, const TermFrame& want, TermScreen& screen, std::string& out) {
    if (screen.row == row && screen.col == col) return;
    if (screen.row == row && screen.col >= 0 && screen.col < col) {
        int gap = col - screen.col;
        int forward = 3 + (gap > 1 ? NumberLength(gap) : 0);
        int rewrite = 0;
        for (int c = screen.col; c < col && rewrite < forward; ++c) {
            const TermCell& cell = want.At(c, row);
            if (!SamePen(PenFor(cell, screen.pen, screen.penKnown), screen.pen)) {
                rewrite = forward;
                break;
            }
            rewrite += Utf8Length(cell.ch);
        }
        if (rewrite < forward) {
            for (int c = screen.col; c < col; ++c) pc::AppendUtf8(out, want.At(c, row).ch);
        } else {
            out += "\x1b[";
            if (gap > 1) AppendNumber(out, gap);
            out += 'C';
        }
        screen.col = col;
        return;
    }
    MoveCursor(col, row, out);
    screen.col = col;
    screen.row = row;
}

}  // namespace

bool SameLook(const TermCell& a, const TermCell& b) {
    if (a.ch != b.ch || a.bg != b.bg) return false;
    if (IsBlank(a.ch)) {
        if ((a.style & StyleUnderline) != (b.style & StyleUnderline)) return false;
        return !(a.style & StyleUnderline) || a.fg == b.fg;
    }
    return a.fg == b.fg && a.style == b.style;
}

void StartTermScreen(TermScreen& screen) {
    screen = TermScreen{};
}

std::string CursorShapeBytes(CursorShapes shapes, int shape) {
    std::string out;
    switch (shapes) {
        case CursorShapes::None:
            break;
        case CursorShapes::Decscusr:
            out += "\x1b[";
            AppendNumber(out, static_cast<unsigned>(shape));
            out += " q";
            break;
        case CursorShapes::LinuxConsole:
            // The console's sizes: 0 its default, 2 underline, 6 full block.
            out += "\x1b[?";
            out += shape == 0 ? '0' : shape == CursorBlock ? '6' : '2';
            out += 'c';
            break;
    }
    return out;
}

void AppendColour(std::string& out, uint32_t colour, bool background) {
    if (colour == TermDefaultColour) {
        out += background ? "49" : "39";
    } else if (colour & RgbColour) {
        out += background ? "48;2;" : "38;2;";
        AppendNumber(out, (colour >> 16) & 0xFF);
        out += ';';
        AppendNumber(out, (colour >> 8) & 0xFF);
        out += ';';
        AppendNumber(out, colour & 0xFF);
    } else if (colour < 8) {
        AppendNumber(out, (background ? 40 : 30) + colour);
    } else if (colour < 16) {
        AppendNumber(out, (background ? 100 : 90) + colour - 8);
    } else {
        out += background ? "48;5;" : "38;5;";
        AppendNumber(out, colour & 0xFF);
    }
}

TermCell TextCell(uint8_t ch, uint8_t attr, bool mono, const TermCaps& caps) {
    TermCell cell;
    cell.ch = pc::Cp437ToUnicode(ch);
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    if (attr & 0x80) cell.style |= StyleBlink;
    if (mono) {
        // A monochrome adapter knows invisible, reverse, underline and bright.
        if ((attr & 0x77) == 0) {
            fg = 0;
            bg = 0;
        } else if ((attr & 0x77) == 0x70) {
            fg = 0;
            bg = 7;
        } else {
            if ((attr & 0x07) == 1) cell.style |= StyleUnderline;
            fg = (attr & 0x08) ? 15 : 7;
            bg = 0;
        }
    }
    if (caps.trueColour && caps.palette == TextPalette::Auto) {
        // The exact colour says the intensity: no bold is needed for it.
        cell.fg = RgbColour | TextColourRgb[fg];
        cell.bg = RgbColour | TextColourRgb[bg];
        return cell;
    }
    if (caps.colours < 16 && fg >= 8) {
        fg -= 8;
        cell.style |= StyleBold;
    }
    cell.fg = PcToAnsiColour[fg];
    cell.bg = PcToAnsiColour[bg];
    return cell;
}

bool CursorShapeOf(uint8_t start, uint8_t end, bool mono, int& shape) {
    int lines = mono ? 14 : 8;
    if (start & 0x20) return false;
    int s = start & 0x1F;
    int e = std::min(end & 0x1F, lines - 1);
    if (s > e) return false;
    // A third of the cell or more reads as a block (the insert cursors).
    shape = (e - s + 1) * 3 >= lines ? CursorBlock : CursorUnderline;
    return true;
}

namespace {

// The overscan register's colour as the text screen's own colours are
// shown: exact in 24-bit colour, else the nearest of the PC's 16 as the
// terminal names it, so a black border is the same black as the screen's.
uint32_t BorderColour(const pc::VideoState& video, const TermCaps& caps) {
    uint32_t rgb = EgaColourRgb(video.overscan);
    if (caps.trueColour && caps.palette == TextPalette::Auto) return RgbColour | rgb;
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (ColourDistance(rgb, TextColourRgb[i]) < ColourDistance(rgb, TextColourRgb[best]))
            best = i;
    // Eight colours: no bright backgrounds.
    if (caps.colours < 16) best &= 7;
    return PcToAnsiColour[best];
}

}  // namespace

TextOrigin PlaceTextScreen(const pc::VideoState& video, int termCols, int termRows) {
    return {std::max((termCols - pc::TextColumns) / 2, 0),
            std::max((termRows - video.rows) / 2, 0)};
}

void BuildTextFrame(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                    int termCols, int termRows, const TermCaps& caps, TermFrame& frame) {
    int cols = std::clamp(termCols, 0, pc::TextColumns);
    int rows = std::clamp(std::min(video.rows, termRows), 0, pc::MaxTextRows);
    int frameCols = std::max(termCols, 0), frameRows = std::max(termRows, 0);
    if (frame.cols != frameCols || frame.rows != frameRows) frame.Resize(frameCols, frameRows);
    const TextOrigin origin = PlaceTextScreen(video, termCols, termRows);
    if (frameCols > cols || frameRows > rows) {
        // Around the screen, the border as the PC's monitor shows it.
        TermCell border;
        border.bg = BorderColour(video, caps);
        border.fg = border.bg;
        std::fill(frame.cells.begin(), frame.cells.end(), border);
    }
    bool mono = video.mode == 7;
    int mouseCol = mouse.x / 8, mouseRow = mouse.y / 8;
    bool softCursor = mouseShown && mouse.cursorType == 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            size_t at = (static_cast<size_t>(r) * pc::TextColumns + c) * 2;
            uint8_t ch = video.text[at];
            uint8_t attr = video.text[at + 1];
            if (softCursor && c == mouseCol && r == mouseRow) {
                // The driver's software cursor: (cell AND screen mask) XOR cursor mask.
                uint16_t word = static_cast<uint16_t>(((attr << 8) | ch) & mouse.screenMask);
                word ^= mouse.cursorMask;
                ch = word & 0xFF;
                attr = word >> 8;
            }
            frame.At(origin.col + c, origin.row + r) = TextCell(ch, attr, mono, caps);
        }
    }
    TermCursor& cursor = frame.cursor;
    cursor = TermCursor{};
    cursor.shapes = caps.cursorShapes;
    int col = video.cursorCol, row = video.cursorRow;
    bool shown;
    if (mouseShown && mouse.cursorType == 1) {
        // The driver's hardware cursor follows the pointer, in its own scan lines.
        col = mouseCol;
        row = mouseRow;
        shown = CursorShapeOf(static_cast<uint8_t>(mouse.screenMask),
                              static_cast<uint8_t>(mouse.cursorMask), mono, cursor.shape);
    } else {
        shown = CursorShapeOf(video.cursorStart, video.cursorEnd, mono, cursor.shape);
    }
    cursor.visible = shown && col >= 0 && row >= 0 && col < cols && row < rows;
    cursor.col = origin.col + col;
    cursor.row = origin.row + row;
}

bool TextScreenFits(const pc::VideoState& video, int termCols, int termRows) {
    return termCols >= pc::TextColumns && termRows >= video.rows;
}

void BuildTooSmallFrame(int termCols, int termRows, int needCols, int needRows, TermFrame& frame) {
    int cols = std::max(termCols, 0), rows = std::max(termRows, 0);
    frame.Resize(cols, rows);
    for (TermCell& cell : frame.cells) cell.fg = cell.bg = TermDefaultColour;
    frame.cursor = TermCursor{};
    std::string size = std::to_string(termCols) + " x " + std::to_string(termRows);
    std::string needed = std::to_string(needCols) + " x " + std::to_string(needRows);
    // Each line in the longest words that fit; a narrower terminal gets
    // shorter ones, and only the shortest is ever cut.
    const std::vector<std::string> lines[] = {
        {"Terminal too small: " + size, "Too small: " + size, size},
        {"Needs " + needed, needed},
        {"Make the window larger", "Enlarge it"},
    };
    int count = std::min(static_cast<int>(std::size(lines)), rows);
    int top = (rows - count) / 2;
    for (int i = 0; i < count; ++i) {
        const std::string* words = &lines[i].back();
        for (const std::string& wording : lines[i])
            if (static_cast<int>(wording.size()) <= cols) {
                words = &wording;
                break;
            }
        int length = std::min(static_cast<int>(words->size()), cols);
        int left = (cols - length) / 2;
        for (int k = 0; k < length; ++k)
            frame.At(left + k, top + i).ch = static_cast<char32_t>((*words)[k]);
    }
}

void RenderFrame(const TermFrame& want, int termCols, int termRows, TermScreen& screen,
                 std::string& out) {
    TermFrame& shown = screen.frame;
    if (!screen.valid || screen.termCols != termCols || screen.termRows != termRows ||
        shown.cols != want.cols || shown.rows != want.rows) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        screen.pen = TermCell{U' ', TermDefaultColour, TermDefaultColour, 0};
        screen.penKnown = true;
        screen.col = 0;
        screen.row = 0;
        shown.Resize(want.cols, want.rows);
        for (TermCell& cell : shown.cells) cell.ch = UnknownChar;
        screen.valid = true;
        screen.termCols = termCols;
        screen.termRows = termRows;
    }
    for (int r = 0; r < want.rows; ++r) {
        for (int c = 0; c < want.cols; ++c) {
            const TermCell& cell = want.At(c, r);
            if (SameLook(cell, shown.At(c, r))) continue;
            GoTo(c, r, want, screen, out);
            SetPen(want, c, r, screen, out);
            pc::AppendUtf8(out, cell.ch);
            shown.At(c, r) = cell;
            // After the last column the terminal's cursor waits to wrap: unknown.
            screen.col = c + 1 < termCols ? c + 1 : -1;
        }
    }
    const TermCursor& cursor = want.cursor;
    if (cursor.visible) {
        if (screen.col != cursor.col || screen.row != cursor.row) {
            MoveCursor(cursor.col, cursor.row, out);
            screen.col = cursor.col;
            screen.row = cursor.row;
        }
        if (screen.cursorShape != cursor.shape) {
            out += CursorShapeBytes(cursor.shapes, cursor.shape);
            screen.cursorShape = cursor.shape;
        }
        if (!screen.cursorShown) {
            out += "\x1b[?25h";
            screen.cursorShown = true;
        }
    } else if (screen.cursorShown) {
        out += "\x1b[?25l";
        screen.cursorShown = false;
    }
    shown.cursor = cursor;
}

}  // namespace display
