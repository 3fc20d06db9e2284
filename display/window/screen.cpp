#include "display/window/screen.h"

#include <algorithm>
#include <array>

#include "display/text_colours.h"
#include "display/window/font.h"

namespace display {

namespace {

// A cell's colours and underline, as the adapter shows its attribute.
struct CellLook {
    uint32_t fg = 0, bg = 0;
    bool underline = false;
};

CellLook LookOf(uint8_t attr, bool mono, bool blinkOn) {
    CellLook look;
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    if (mono) {
        // The monochrome adapter knows invisible, reverse, underline and bright.
        if ((attr & 0x77) == 0) {
            fg = bg = 0;
        } else if ((attr & 0x77) == 0x70) {
            fg = 0;
            bg = 7;
        } else {
            look.underline = (attr & 0x07) == 1;
            fg = (attr & 0x08) ? 15 : 7;
            bg = 0;
        }
    }
    look.fg = TextColourRgb[fg];
    look.bg = TextColourRgb[bg];
    if ((attr & 0x80) && !blinkOn) {
        look.fg = look.bg;
        look.underline = false;
    }
    return look;
}

// The pixel rows a cursor of scan lines start..end covers in a cell of
// height rows, the lines counted as the BIOS counts them (8 a cell, 14 on
// the monochrome adapter); false when the shape hides the cursor.
bool CursorRows(uint8_t start, uint8_t end, bool mono, int height, int& top, int& bottom) {
    int lines = mono ? 14 : 8;
    if (start & 0x20) return false;
    int s = start & 0x1F, e = std::min(end & 0x1F, lines - 1);
    if (s > e) return false;
    top = s * height / lines;
    bottom = (e + 1) * height / lines - 1;
    return top <= bottom;
}

}  // namespace

uint32_t TextColour(int index) {
    return TextColourRgb[index & 0x0F];
}

namespace {

// One cell: its glyph in its look, the driver's software cursor applied
// when the pointer is on it.
void DrawCell(const pc::VideoState& video, const pc::MouseState& mouse, bool softCursor,
              bool blinkOn, int col, int row, WindowFrame& frame) {
    int height = frame.cellHeight;
    size_t at = (static_cast<size_t>(row) * pc::TextColumns + col) * 2;
    uint8_t ch = video.text[at], attr = video.text[at + 1];
    if (softCursor && col == mouse.x / 8 && row == mouse.y / 8) {
        // The driver's software cursor: (cell AND screen mask) XOR cursor mask.
        uint16_t word = static_cast<uint16_t>(((attr << 8) | ch) & mouse.screenMask);
        word ^= mouse.cursorMask;
        ch = word & 0xFF;
        attr = word >> 8;
    }
    if (attr & 0x80) frame.blinks = true;
    CellLook look = LookOf(attr, video.mode == 7, blinkOn);
    const uint8_t* glyph = GlyphRows(height, ch);
    uint32_t* out =
        frame.pixels.data() + static_cast<size_t>(row) * height * frame.width + col * GlyphWidth;
    for (int y = 0; y < height; ++y, out += frame.width) {
        uint8_t bits = glyph[y];
        if (look.underline && y == height - 1) bits = 0xFF;
        for (int x = 0; x < GlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? look.fg : look.bg;
    }
}

// Where the cursor is and which of its cell's pixel rows it covers; false
// when it is not shown at all.
bool FindCursor(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown, int rows,
                int height, int& col, int& row, int& top, int& bottom) {
    bool mono = video.mode == 7, shown;
    col = video.cursorCol;
    row = video.cursorRow;
    if (mouseShown && mouse.cursorType == 1) {
        // The driver's hardware cursor follows the pointer, in its own scan lines.
        col = mouse.x / 8;
        row = mouse.y / 8;
        shown = CursorRows(static_cast<uint8_t>(mouse.screenMask),
                           static_cast<uint8_t>(mouse.cursorMask), mono, height, top, bottom);
    } else {
        shown = CursorRows(video.cursorStart, video.cursorEnd, mono, height, top, bottom);
    }
    return shown && col >= 0 && row >= 0 && col < pc::TextColumns && row < rows;
}

void DrawCursor(const pc::VideoState& video, int top, int bottom, WindowFrame& frame) {
    // The cursor is drawn in the foreground colour of its cell.
    size_t at = (static_cast<size_t>(frame.cursorRow) * pc::TextColumns + frame.cursorCol) * 2;
    uint32_t colour = LookOf(video.text[at + 1] & 0x7F, video.mode == 7, true).fg;
    for (int y = top; y <= bottom; ++y) {
        uint32_t* out = frame.pixels.data() +
                        static_cast<size_t>(frame.cursorRow * frame.cellHeight + y) * frame.width +
                        frame.cursorCol * GlyphWidth;
        std::fill(out, out + GlyphWidth, colour);
    }
}

}  // namespace

void DrawTextFrame(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                   bool blinkOn, bool cursorOn, WindowFrame& frame) {
    int height = CellHeight(video);
    int rows = std::clamp(video.rows, 1, pc::MaxTextRows);
    frame.width = pc::TextColumns * GlyphWidth;
    frame.height = rows * height;
    frame.cellHeight = height;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    frame.border = video.mode == 7 ? 0 : TextColourRgb[video.borderColour & 0x0F];
    frame.blinks = false;
    bool softCursor = mouseShown && mouse.cursorType == 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < pc::TextColumns; ++c)
            DrawCell(video, mouse, softCursor, blinkOn, c, r, frame);
    int top = 0, bottom = -1;
    frame.cursorShown = FindCursor(video, mouse, mouseShown, rows, height, frame.cursorCol,
                                   frame.cursorRow, top, bottom);
    if (frame.cursorShown && cursorOn) DrawCursor(video, top, bottom, frame);
}

void DrawCursorCell(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                    bool blinkOn, bool cursorOn, WindowFrame& frame) {
    if (!frame.cursorShown) return;
    int rows = frame.height / frame.cellHeight, col = 0, row = 0, top = 0, bottom = -1;
    DrawCell(video, mouse, mouseShown && mouse.cursorType == 0, blinkOn, frame.cursorCol,
             frame.cursorRow, frame);
    if (cursorOn &&
        FindCursor(video, mouse, mouseShown, rows, frame.cellHeight, col, row, top, bottom))
        DrawCursor(video, top, bottom, frame);
}

void DrawPictureFrame(const pc::EgaState& ega, const pc::VideoState& video, WindowFrame& frame) {
    frame.width = pc::GraphicsWidth;
    frame.height = pc::GraphicsHeight;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = EgaColourRgb(video.palette[i]);
    frame.border = EgaColourRgb(video.overscan);
    // Each bit of a plane byte spread to bit 0 of its pixel's nibble, the
    // leftmost pixel in the top nibble.
    static const auto Spread = [] {
        std::array<uint32_t, 256> table{};
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                if (b & (0x80 >> i)) table[b] |= 1u << (4 * (7 - i));
        return table;
    }();
    uint32_t* out = frame.pixels.data();
    const int bytes = pc::GraphicsWidth / 8 * pc::GraphicsHeight;
    for (int offset = 0; offset < bytes; ++offset, out += 8) {
        uint32_t cell = ega.cells[offset];
        uint32_t nibbles = Spread[cell & 0xFF] | Spread[(cell >> 8) & 0xFF] << 1 |
                           Spread[(cell >> 16) & 0xFF] << 2 | Spread[cell >> 24] << 3;
        for (int i = 0; i < 8; ++i) out[i] = rgb[(nibbles >> (4 * (7 - i))) & 0x0F];
    }
}

WindowLayout LayoutScreen(int windowWidth, int windowHeight) {
    WindowLayout layout;
    int scale = std::min(windowWidth / 640, windowHeight / 480);
    if (scale >= 1) {
        layout.width = 640 * scale;
        layout.height = 480 * scale;
    } else {
        layout.width = std::max(std::min(windowWidth, windowHeight * 4 / 3), 1);
        layout.height = std::max(layout.width * 3 / 4, 1);
    }
    layout.x = (windowWidth - layout.width) / 2;
    layout.y = (windowHeight - layout.height) / 2;
    return layout;
}

int FrameColumn(const WindowLayout& layout, const WindowFrame& frame, int x) {
    int dx = x - layout.x;
    if (dx < 0 || dx >= layout.width) return -1;
    return static_cast<int>(static_cast<int64_t>(dx) * frame.width / layout.width);
}

int FrameRow(const WindowLayout& layout, const WindowFrame& frame, int y) {
    int dy = y - layout.y;
    if (dy < 0 || dy >= layout.height) return -1;
    return static_cast<int>(static_cast<int64_t>(dy) * frame.height / layout.height);
}

int WindowEdge(int start, int length, int count, int at) {
    return start + static_cast<int>((static_cast<int64_t>(at) * length + count - 1) / count);
}

void ScaleFrame(const WindowFrame& frame, const WindowLayout& layout, uint32_t* pixels, int width,
                int height, int pitch, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    bool whole = firstRow <= 0 && lastRow >= frame.height - 1;
    bool wide = firstColumn <= 0 && lastColumn >= frame.width - 1;
    if (frame.width <= 0 || frame.height <= 0) return;
    int left = std::clamp(layout.x, 0, width),
        right = std::clamp(layout.x + layout.width, 0, width);
    // The window columns written: all of the screen's, or those showing
    // the frame columns asked for.
    int from = left, to = right;
    if (!wide) {
        from =
            std::clamp(WindowEdge(layout.x, layout.width, frame.width, firstColumn), left, right);
        to = std::clamp(WindowEdge(layout.x, layout.width, frame.width, lastColumn + 1), from,
                        right);
    }
    // The frame column of each of those window columns, once per call.
    std::vector<int> columns(static_cast<size_t>(to - from));
    for (int x = from; x < to; ++x) columns[x - from] = FrameColumn(layout, frame, x);
    int copiedRow = -1;
    uint32_t* lastLine = nullptr;
    for (int y = 0; y < height; ++y) {
        uint32_t* line = pixels + static_cast<size_t>(y) * pitch;
        int row = FrameRow(layout, frame, y);
        if (row < 0) {
            if (whole && wide) std::fill(line, line + width, frame.border);
            continue;
        }
        if (row < firstRow || row > lastRow) continue;
        if (row == copiedRow && lastLine) {
            // A frame row shown on several window rows is copied, not scaled again.
            std::copy(lastLine + from, lastLine + to, line + from);
            continue;
        }
        if (wide) {
            std::fill(line, line + left, frame.border);
            std::fill(line + right, line + width, frame.border);
        }
        const uint32_t* source = frame.pixels.data() + static_cast<size_t>(row) * frame.width;
        for (int x = from; x < to; ++x) line[x] = source[columns[x - from]];
        copiedRow = row;
        lastLine = line;
    }
}

}  // namespace display
