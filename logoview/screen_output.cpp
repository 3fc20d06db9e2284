#include "logoview/screen_output.h"

#include <algorithm>
#include <cstring>

#include "logoview/gif_reader.h"
#include "pc/console.h"
#include "pc/regs.h"
#include "pc/video.h"

namespace logoview {

namespace {

ScreenOutputState screen;

// A graphics controller register: index in the low byte to 3CEh, value in
// the high byte to 3CFh, as one 16-bit output.
inline void WriteRegister(pc::GcRegister index, uint8_t value) {
    pc::OutWord(pc::GcIndexPort, static_cast<uint16_t>(index | (value << 8)));
}

void VideoColourCall(uint8_t bh, uint8_t bl) {
    pc::Regs regs;
    regs.ax = 0x0B00;
    regs.set_bh(bh);
    regs.set_bl(bl);
    pc::Intr(0x10, regs);
}

// The interlace passes: first row and step of each.
constexpr int PassStart[4] = {0, 4, 2, 1};
constexpr int PassStep[4] = {8, 8, 4, 2};

constexpr int LastRow = RowTableSize - 1;

// Whether a value of the row is above 15, eight at a time.
bool AnyAboveFifteen(const uint8_t* row, int count) {
    uint64_t high = 0;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        high |= eight;
    }
    for (; x < count; ++x) high |= row[x];
    return (high & 0xF0F0F0F0F0F0F0F0u) != 0;
}

}  // namespace

void StartScreenOutput() {
    screen = ScreenOutputState{};
}

ScreenOutputState& ScreenOutput() {
    return screen;
}

void SetBorderColour(uint16_t colour) {
    screen.keptColour = static_cast<uint8_t>((screen.keptColour & 0xF0) | (colour & 0xFF));
    VideoColourCall(0, screen.keptColour);
}

void SelectCgaPalette(uint16_t palette) {
    screen.keptColour &= static_cast<uint8_t>(~0x10);
    const uint16_t threshold = pc::PeekByte(0x0040, 0x0049) == 4 ? 2 : 1;
    if (palette >= threshold) {
        palette = static_cast<uint16_t>(palette - threshold);
        screen.keptColour |= 0x10;
    }
    VideoColourCall(1, static_cast<uint8_t>(palette));
    VideoColourCall(0, screen.keptColour);
}

void BlankTextScreen() {
    SetBorderColour(0);
    pc::TextColor(0);
    pc::TextBackground(0);
    SelectCgaPalette(0);
    pc::ClrScr();
}

void SetAllPaletteRegisters(const uint8_t* table) {
    pc::Regs regs;
    regs.ax = 0x1002;
    pc::Intr(0x10, regs, table);
}

void StartGraphics() {
    pc::Regs regs;
    regs.ax = 0x0010;
    pc::Intr(0x10, regs);

    const GifReaderState& r = GifReader();
    uint8_t table[256];
    std::memcpy(table, r.palette, sizeof table);
    // Without a colour table the registers keep the default palette.
    if (!r.globalTable && !r.localTable) std::memcpy(table, pc::DefaultEgaPalette, 16);
    table[16] = r.backgroundIndex;
    SetAllPaletteRegisters(table);

    for (int row = 0; row < RowTableSize; ++row)
        screen.rowOffsets[row] = static_cast<uint16_t>(row * 80);
    WriteRegister(pc::GcEnableSetReset, pc::AllPlanes);
}

void StartRows() {
    screen.setResetColour = 0xFF;
    screen.rowAddress = 0;
    screen.currentRow = 0;
    screen.interlacePass = 0;
}

bool DrawRow(const uint8_t* row, int width) {
    const GifReaderState& r = GifReader();
    if (screen.currentRow < RowTableSize) {
        // Columns beyond the screen are not drawn: no work at all for them.
        const int count = std::min(width, ScreenWidth);
        // A value above 15 shows as the palette's number for it.
        uint8_t colours[ScreenWidth];
        const uint8_t* drawn = row;
        if (AnyAboveFifteen(row, count)) {
            // One look-up a pixel, no branch: values 0 to 15 map to themselves.
            uint8_t shown[256];
            std::memcpy(shown, r.palette, sizeof shown);
            for (int v = 0; v < 16; ++v) shown[v] = static_cast<uint8_t>(v);
            // Eight looked up into one word, then stored at once.
            int x = 0;
            for (; x + 8 <= count; x += 8) {
                const uint8_t* v = row + x;
                const uint64_t low = shown[v[0]] | shown[v[1]] << 8 | shown[v[2]] << 16 |
                                     static_cast<uint64_t>(shown[v[3]]) << 24;
                const uint64_t high = shown[v[4]] | shown[v[5]] << 8 | shown[v[6]] << 16 |
                                      static_cast<uint64_t>(shown[v[7]]) << 24;
                const uint64_t eight = low | high << 32;
                std::memcpy(colours + x, &eight, sizeof eight);
            }
            for (; x < count; ++x) colours[x] = shown[row[x]];
            drawn = colours;
        }
        // Per pixel: its colour to Set/Reset when it changes, its bit to
        // the Bit Mask, a read of its byte (the latches) and a write; the
        // masked bit takes the colour in all four planes, whatever is
        // written.
        pc::DrawSetResetPixels(screen.rowAddress, drawn, count, screen.setResetColour);
    }
    NextRow();
    SetRowAddress();
    // Later rows always have somewhere to go: the last row of the table.
    return true;
}

void NextRow() {
    const GifReaderState& r = GifReader();
    // The last row of the table takes every row that comes after it.
    if (screen.currentRow == LastRow) return;
    if (!r.interlaced) {
        ++screen.currentRow;
        return;
    }
    screen.currentRow += PassStep[screen.interlacePass];
    while (screen.interlacePass < 3 && screen.currentRow >= r.imageHeight) {
        ++screen.interlacePass;
        screen.currentRow = PassStart[screen.interlacePass];
    }
}

void SetRowAddress() {
    screen.rowAddress = screen.currentRow < RowTableSize ? screen.rowOffsets[screen.currentRow] : 0;
}

void SavePlanes() {
    for (uint8_t*& copy : screen.planeCopy) AllocPlaneBuffer(copy);
    for (int p = 0; p < 4; ++p) {
        WriteRegister(pc::GcReadMapSelect, static_cast<uint8_t>(p));
        pc::MoveFromMemory(pc::GraphicsSegment, 0, screen.planeCopy[p], PlaneBufferSize);
    }
}

void FreePlanes() {
    for (uint8_t*& copy : screen.planeCopy) FreePlaneBuffer(copy);
}

}  // namespace logoview
