#include "textscreen/screen_primitives.h"

#include <algorithm>

#include "pc/regs.h"
#include "pc/video.h"

namespace textscreen {

namespace {

ScreenState screen;

constexpr uint16_t StatusPort = 0x3DA;
constexpr uint8_t HorizontalRetrace = 0x01;  // bit 0: display enable off
constexpr uint8_t VerticalRetrace = 0x08;
// A real status port toggles thousands of times a second; a port that never
// does must not hang the program, so the wait gives up after this many reads.
constexpr int MaxStatusReads = 1 << 16;

// Waits until storing a cell cannot snow: during a vertical retrace, or at the
// start of the next horizontal one. (Interrupts would be off around this wait
// and the store on a real PC; here nothing interrupts.)
void AwaitRetrace() {
    int reads = 0;
    for (;;) {
        uint8_t status = pc::InByte(StatusPort);
        if (status & VerticalRetrace) return;
        if (!(status & HorizontalRetrace)) break;
        if (++reads >= MaxStatusReads) return;
    }
    while (!(pc::InByte(StatusPort) & HorizontalRetrace))
        if (++reads >= MaxStatusReads) return;
}

bool InSegment(int offset) {
    return offset >= 0 && offset <= 0xFFFE;
}

// A run of count cells of one character; a count of 0 or less draws nothing.
void PutRun(int col, int row, uint8_t attr, int count, char ch) {
    if (count <= 0) return;
    PutTextAttr(col, row, attr, RepeatChar(static_cast<uint8_t>(std::min(count, 255)), ch));
}

void PutChar(int col, int row, uint8_t attr, uint8_t ch) {
    StoreCell(CellOffset(col, row), static_cast<uint16_t>(attr << 8 | ch));
}

}  // namespace

ScreenState& TextScreen() {
    return screen;
}

bool HasEgaOrVga() {
    pc::Regs r;
    r.ax = 0x1C00;  // size of the video state buffer: VGA only
    r.cx = 7;
    pc::Intr(0x10, r);
    if (r.al() == 0x1C) return true;

    r = pc::Regs();
    r.ax = 0x1200;  // video memory access switch
    r.bx = 0x0032;
    pc::Intr(0x10, r);
    if (r.al() == 0x12) return true;

    r = pc::Regs();
    r.ax = 0x1200;  // EGA information: an EGA or VGA rewrites CX
    r.bx = 0x0010;
    r.cx = 0xFFFF;
    pc::Intr(0x10, r);
    return r.cx != 0xFFFF;
}

void DetectScreen() {
    screen = ScreenState();
    pc::Regs r;
    r.ax = 0x0F00;
    pc::Intr(0x10, r);
    if (r.al() == 7) {
        screen.VideoSegment = pc::MonoSegment;
        screen.WaitRetrace = false;
    } else {
        screen.VideoSegment = pc::ColourSegment;
        screen.WaitRetrace = !HasEgaOrVga();
    }
}

void StoreCell(int offset, uint16_t cell) {
    if (!InSegment(offset)) return;
    if (screen.WaitRetrace) AwaitRetrace();
    pc::PokeWord(screen.VideoSegment, static_cast<uint16_t>(offset), cell);
}

uint16_t LoadCell(int offset) {
    if (!InSegment(offset)) return 0;
    if (screen.WaitRetrace) AwaitRetrace();
    return pc::PeekWord(screen.VideoSegment, static_cast<uint16_t>(offset));
}

uint8_t MakeAttr(uint8_t fore, uint8_t back) {
    return static_cast<uint8_t>(back * 16 | fore);
}

pc::ShortString<80> RepeatChar(uint8_t count, char ch) {
    if (count > 80) count = 1;
    char cells[80];
    std::fill(cells, cells + count, ch);
    return pc::ShortString<80>(std::string_view(cells, count));
}

void PutTextAttr(int col, int row, uint8_t attr, const pc::String255& s) {
    int offset = CellOffset(col, row);
    for (int i = 0; i < s.Length(); ++i, offset += 2)
        StoreCell(offset, static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(s[i])));
}

void PutText(int col, int row, uint8_t fore, uint8_t back, const pc::String255& s) {
    PutTextAttr(col, row, MakeAttr(fore, back), pc::ShortString<80>(s));
}

void PutCentred(int left, int right, int row, uint8_t fore, uint8_t back, const pc::String255& s) {
    pc::ShortString<80> text(s);
    int width = right - left + 1;
    int col = left;
    if (text.Length() < width) col = left + (width - text.Length()) / 2;
    PutTextAttr(col, row, MakeAttr(fore, back), text);
}

void ClearRegion(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back) {
    x2 = std::min(x2, 80);
    uint8_t attr = MakeAttr(fore, back);
    for (int row = y1; row <= y2; ++row) PutRun(x1, row, attr, x2 - x1 + 1, ' ');
}

BoxChars BoxStyleChars(int style) {
    if (style >= 0 && style <= 4) return BoxStyles[style];
    auto ch = static_cast<uint8_t>(style & 0xFF);
    return {ch, ch, ch, ch, ch, ch};
}

void DrawBox(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back, int style) {
    BoxChars box = BoxStyleChars(style);
    uint8_t attr = MakeAttr(fore, back);
    int run = x2 - x1 - 1;
    PutChar(x1, y1, attr, box.topLeft);
    PutRun(x1 + 1, y1, attr, run, static_cast<char>(box.horizontal));
    PutChar(x2, y1, attr, box.topRight);
    for (int row = y1 + 1; row <= y2 - 1; ++row) {
        PutChar(x1, row, attr, box.vertical);
        PutChar(x2, row, attr, box.vertical);
    }
    PutChar(x1, y2, attr, box.bottomLeft);
    PutRun(x1 + 1, y2, attr, run, static_cast<char>(box.horizontal));
    PutChar(x2, y2, attr, box.bottomRight);
}

void DrawFilledBox(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back, int style) {
    DrawBox(x1, y1, x2, y2, fore, back, style);
    ClearRegion(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fore, back);
}

uint8_t LineStyleChar(uint8_t style) {
    switch (style) {
        case 0:
            return 0x20;
        case 1:
        case 3:
        case 6:
        case 8:
            return 0xC4;
        case 2:
        case 4:
        case 7:
        case 9:
            return 0xCD;
        default:
            return style;
    }
}

void DrawHLine(int x1, int x2, int row, uint8_t fore, uint8_t back, uint8_t style) {
    int length = (x2 > x1 ? x2 - x1 : x1 - x2) + 1;
    PutRun(std::min(x1, x2), row, MakeAttr(fore, back), length,
           static_cast<char>(LineStyleChar(style)));
}

}  // namespace textscreen
