// Text video memory, the BIOS video services, the BIOS data area and the
// interrupt table as far as the programs read them, and the I/O ports.
#pragma once

#include <cstdint>

#include "pc/ega.h"
#include "pc/regs.h"
#include "pc/settings.h"

namespace pc {

inline constexpr uint16_t MonoSegment = 0xB000;
inline constexpr uint16_t ColourSegment = 0xB800;
inline constexpr uint16_t GraphicsSegment = 0xA000;
inline constexpr int TextColumns = 80;
inline constexpr int MaxTextRows = 50;
inline constexpr int TextBytes = TextColumns * MaxTextRows * 2;

struct VideoState {
    Adapter adapter = Adapter::Vga;
    uint8_t mode = 3;
    int rows = 25;
    uint8_t text[TextBytes] = {};
    // Cursor, 0-based, page 0; shape as start and end scan line.
    int cursorCol = 0, cursorRow = 0;
    uint8_t cursorStart = 6, cursorEnd = 7;
    // Function 0Bh: background/border colour byte and the CGA palette.
    uint8_t borderColour = 0, cgaPalette = 0;
    uint8_t palette[16] = {};  // 6-bit rgbRGB
    uint8_t overscan = 0;
    uint32_t statusReads = 0;  // CGA status port 3DAh cycles with every read
    // Set by a direct video write, a mode set or a screen clear: the
    // program has taken over the full screen.
    bool fullScreen = false;
    uint32_t modeSets = 0;  // every mode set counts (backends redraw)
    bool mouseVectorIret = false;
    bool mouseVectorSet = true;
};

namespace video_detail {
// The video state, started by StartVideo; defined here so the EGA's memory
// and ports inline into a drawing loop.
inline VideoState state;
}  // namespace video_detail

void StartVideo(const PcSettings& settings);
inline VideoState& Video() {
    return video_detail::state;
}

// Memory: segments 0000h (interrupt table) and 0040h (BIOS data area) read
// as a PC's would; B000h and B800h are the text screen, A000h the EGA.
// Text writes past the last cell of the screen are dropped.
void PokeAnyByte(uint16_t segment, uint16_t offset, uint8_t value);
uint8_t PeekAnyByte(uint16_t segment, uint16_t offset);
inline void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment == GraphicsSegment && Video().mode == 0x10) {
        EgaWrite(offset, value);
        if (!Video().fullScreen) Video().fullScreen = true;
        return;
    }
    PokeAnyByte(segment, offset, value);
}
inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
    if (segment == GraphicsSegment && Video().mode == 0x10) return EgaRead(offset);
    return PeekAnyByte(segment, offset);
}
// A block move out of memory (a program's Move from segment:offset), the
// same as count PeekByte calls at offsets that wrap at 64 KiB: in mode 10h
// each read loads the latches and gives the plane Read Map Select names,
// so a run of them copies that plane, which is done as one block.
void MoveFromMemory(uint16_t segment, uint16_t offset, uint8_t* dest, int count);
// A program's Set/Reset pixel loop over display memory at A000h:offset (see
// EgaSetResetPixels); outside mode 10h its port writes happen and its reads
// and writes find no display memory, as PeekByte and PokeByte would.
void SetResetPixelsAnyMode(uint16_t offset, const uint8_t* colours, int count,
                           uint8_t& lastSetReset);
inline void DrawSetResetPixels(uint16_t offset, const uint8_t* colours, int count,
                               uint8_t& lastSetReset) {
    if (Video().mode != 0x10) {
        SetResetPixelsAnyMode(offset, colours, count, lastSetReset);
        return;
    }
    EgaSetResetPixels(offset, colours, count, lastSetReset);
    if (count > 0) Video().fullScreen = true;
}
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
uint16_t PeekWord(uint16_t segment, uint16_t offset);

// I/O ports: 3CEh/3CFh graphics controller, 3C4h/3C5h sequencer, 3DAh status.
inline void OutByte(uint16_t port, uint8_t value) {
    if (port >= SeqIndexPort && port <= GcDataPort) EgaPortWrite(port, value);
}
// Low byte to port, high byte to port + 1.
inline void OutWord(uint16_t port, uint16_t value) {
    OutByte(port, value & 0xFF);
    OutByte(static_cast<uint16_t>(port + 1), value >> 8);
}
uint8_t InByte(uint16_t port);

// BIOS video, the calls of interrupt 10h the programs make.
bool BiosSetMode(uint8_t mode);  // false when the adapter has no such mode
uint8_t BiosGetMode();
// Loads the 8x8 font: 43 rows on an EGA, 50 on a VGA; or a given count.
void BiosSetRows(int rows);
int ScreenRows();
bool IsTextMode();
void BiosSetCursorPos(int row, int col);  // 0-based
void BiosGetCursor(int& row, int& col, uint8_t& start, uint8_t& end);
void BiosSetCursorShape(uint8_t start, uint8_t end);
// Function 0Bh: BH 0 sets background and border from BL, BH 1 the CGA palette.
void BiosSetColour(uint8_t bh, uint8_t bl);
// Function 10h/02h: 16 palette registers and the overscan register.
void BiosSetAllPalette(const uint8_t table[17]);
void Int10(Regs& regs, const uint8_t* table);

// The EGA's default palette for mode 10h (and the text modes).
extern const uint8_t DefaultEgaPalette[16];

}  // namespace pc
