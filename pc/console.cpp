/*
 * Gives the program a text console: output goes into video memory inside a window, and keys come
 * from the BIOS. StartConsole has to run first, as it takes over the current mode and the colours
 * found at the cursor. Window, attribute and last mode are shared state, but the cursor position
 * belongs to the BIOS: Write asks for it, works on a copy and sets it at the end. Writing text and
 * reading a new key both look for a break, which ends the program with code 255.
 */
#include "pc/console.h"

#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/runtime.h"
#include "pc/video.h"

namespace pc {

namespace {

ConsoleState console;
uint8_t pendingScan = 0;  // second half of an extended key for ReadKey

bool IsTextModeNumber(int mode) {
    return mode <= 3 || mode == 7;
}

int ComputeLastMode() {
    int mode = BiosGetMode();
    // The added flag lets callers tell a screen with 43 or 50 rows from the plain mode of the same
    // number.
    return mode + (ScreenRows() > 25 ? Font8x8 : 0);
}

// Window edges count from 1 and are inclusive. The row count is read afresh, so this has to follow
// a change of mode or rows.
void FullWindow() {
    console.windMinX = 1;
    console.windMinY = 1;
    console.windMaxX = TextColumns;
    console.windMaxY = ScreenRows();
}

// The console's own cell writes: they do not count as the program taking
// over the screen, which matters to the terminal backend.
void StoreCell(int col, int row, uint8_t ch, uint8_t attr) {
    // Cells off the screen, and any write in a graphics mode, are dropped silently.
    if (!IsTextMode() || row < 1 || row > ScreenRows() || col < 1 || col > TextColumns) return;
    // Two bytes a cell, character then attribute: with 80 columns, column 3 of row 2 is at (80 +
    // 2) * 2 = 164.
    int at = ((row - 1) * TextColumns + (col - 1)) * 2;
    Video().text[at] = ch;
    Video().text[at + 1] = attr;
}

void ScrollWindowUp() {
    // Goes from the top down so that each row is copied before it is overwritten. Only the
    // window's columns move, and its last row is then blanked in the current attribute.
    for (int row = console.windMinY; row < console.windMaxY; ++row) {
        for (int col = console.windMinX; col <= console.windMaxX; ++col) {
            int to = ((row - 1) * TextColumns + (col - 1)) * 2;
            int from = to + TextColumns * 2;
            Video().text[to] = Video().text[from];
            Video().text[to + 1] = Video().text[from + 1];
        }
    }
    for (int col = console.windMinX; col <= console.windMaxX; ++col)
        StoreCell(col, console.windMaxY, ' ', console.textAttr);
}

void CheckBreak() {
    // Write below comes back to this test, so it relies on TakeBreak clearing the request it
    // reports.
    if (!TakeBreak()) return;
    // Written as plain text so that it lands where the cursor is.
    Write("^C\r\n");
    Exit(255);
}

}  // namespace

void StartConsole() {
    console = ConsoleState{};
    pendingScan = 0;
    // The attribute is read from text memory below, so a graphics mode has to be left first.
    if (!IsTextModeNumber(BiosGetMode())) BiosSetMode(CO80);
    console.lastMode = ComputeLastMode();
    int row, col;
    uint8_t start, end;
    BiosGetCursor(row, col, start, end);
    uint8_t attr = 0x07;
    // A cursor outside the screen has no cell to read; light grey on black, 07h, is used then.
    if (row < ScreenRows() && col < TextColumns)
        attr = Video().text[(row * TextColumns + col) * 2 + 1];
    // Drops the blink bit: 9Fh is kept as 1Fh.
    console.normAttr = attr & 0x7F;
    console.textAttr = console.normAttr;
    FullWindow();
}

ConsoleState& Console() {
    return console;
}

void TextMode(int mode) {
    int base = mode & 0xFF;
    if (!IsTextModeNumber(base)) base = CO80;
    BiosSetMode(static_cast<uint8_t>(base));
    // Setting the mode comes first, then the smaller font; ComputeLastMode and FullWindow
    // afterwards read the row count that results.
    if (mode & Font8x8) BiosSetRows(0);
    console.lastMode = ComputeLastMode();
    FullWindow();
    console.textAttr = console.normAttr;
}

int LastMode() {
    return console.lastMode;
}

void TextColor(uint8_t colour) {
    uint8_t fg = colour & 0x0F;
    // Any bit above the low four asks for blinking: colour 1Eh on attribute 17h gives 9Eh, yellow
    // on blue, blinking.
    if (colour & 0xF0) fg |= 0x80;
    console.textAttr = static_cast<uint8_t>((console.textAttr & 0x70) | fg);
}

void TextBackground(uint8_t colour) {
    // Only eight backgrounds fit beside the blink bit, which is kept: colour 9 is taken as 1, so
    // 0Fh becomes 1Fh.
    console.textAttr = static_cast<uint8_t>((console.textAttr & 0x8F) | ((colour & 7) << 4));
}

void HighVideo() {
    console.textAttr |= 0x08;
}
void LowVideo() {
    console.textAttr &= static_cast<uint8_t>(~0x08);
}
void NormVideo() {
    console.textAttr = console.normAttr;
}
uint8_t TextAttr() {
    return console.textAttr;
}
void SetTextAttr(uint8_t attr) {
    console.textAttr = attr;
}

void ClrScr() {
    for (int row = console.windMinY; row <= console.windMaxY; ++row)
        for (int col = console.windMinX; col <= console.windMaxX; ++col)
            StoreCell(col, row, ' ', console.textAttr);
    // The BIOS counts rows and columns from 0, the window from 1.
    BiosSetCursorPos(console.windMinY - 1, console.windMinX - 1);
    Video().fullScreen = true;
    TheHost().ConsoleCleared();
}

void Window(int x1, int y1, int x2, int y2) {
    // A window that is reversed or reaches off the screen is ignored whole, and the old one stays.
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > TextColumns || y2 > ScreenRows()) return;
    console.windMinX = x1;
    console.windMinY = y1;
    console.windMaxX = x2;
    console.windMaxY = y2;
    GotoXY(1, 1);
}

void GotoXY(int x, int y) {
    // Positions are relative to the window: with its left edge at column 11, x = 5 is screen
    // column 15, BIOS column 14. A target outside the window leaves the cursor where it is.
    int col = console.windMinX + x - 1;
    int row = console.windMinY + y - 1;
    if (x < 1 || y < 1 || col > console.windMaxX || row > console.windMaxY) return;
    BiosSetCursorPos(row - 1, col - 1);
}

int WhereX() {
    int row, col;
    uint8_t s, e;
    BiosGetCursor(row, col, s, e);
    // The reverse of GotoXY: BIOS column 14 in a window starting at column 11 gives 5.
    return col + 1 - console.windMinX + 1;
}

int WhereY() {
    int row, col;
    uint8_t s, e;
    BiosGetCursor(row, col, s, e);
    return row + 1 - console.windMinY + 1;
}

bool KeyPressed() {
    // The second half of an extended key counts as a waiting key, so a caller that loops on
    // KeyPressed also reads the scan code.
    return pendingScan != 0 || BiosKeyWaiting();
}

char ReadKey() {
    if (pendingScan != 0) {
        char c = static_cast<char>(pendingScan);
        pendingScan = 0;
        return c;
    }
    CheckBreak();
    KeyPair k = BiosReadKey();
    // Ctrl-C can also arrive as character 3 and ends the program like a break. TakeBreak comes
    // before Write, which would otherwise act on a request still waiting.
    if (k.ch == 3) {
        TakeBreak();
        Write("^C\r\n");
        Exit(255);
    }
    // Character 0 marks an extended key; its scan code is held for the next ReadKey call.
    if (k.ch == 0) pendingScan = k.scan ? k.scan : 0;
    return static_cast<char>(k.ch);
}

void Write(std::string_view text) {
    CheckBreak();
    int row, col;
    uint8_t s, e;
    BiosGetCursor(row, col, s, e);
    int x = col + 1, y = row + 1;
    // A cursor left outside the window by a BIOS call is taken back in.
    if (x < console.windMinX || x > console.windMaxX) x = console.windMinX;
    // A row above the window moves to its first row, a row below it to its last.
    if (y < console.windMinY) y = console.windMinY;
    if (y > console.windMaxY) y = console.windMaxY;
    // Moves down without changing the column; on the window's last row the text scrolls instead.
    auto lineFeed = [&]() {
        if (y < console.windMaxY)
            ++y;
        else
            ScrollWindowUp();
    };
    for (char c : text) {
        auto b = static_cast<uint8_t>(c);
        switch (b) {
            case 7:
                TheHost().Bell();
                break;
            case 8:
                // Backspace only moves the cursor, stops at the left edge and erases nothing.
                if (x > console.windMinX) --x;
                break;
            case 10:
                lineFeed();
                break;
            case 13:
                x = console.windMinX;
                break;
            default:
                StoreCell(x, y, b, console.textAttr);
                // The wrap follows the character at once, so filling the bottom right cell already
                // scrolls the window.
                if (++x > console.windMaxX) {
                    x = console.windMinX;
                    lineFeed();
                }
                break;
        }
    }
    // The cursor is set once for the whole text, not after each character.
    BiosSetCursorPos(y - 1, x - 1);
    TheHost().ConsoleOutput(text);
}

void WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

}  // namespace pc
