// The display of the GIF path: the blanked text screen, mode 10h with the
// picture's palette, rows drawn into the four planes through the graphics
// controller's Set/Reset and Bit Mask registers (a latched read-modify-write
// per pixel) in plain or interlaced order, and the copy of the planes.
#pragma once

#include <cstdint>

namespace logoview {

inline constexpr int RowTableSize = 480;  // rows of 80 bytes the viewer addresses
inline constexpr int ScreenWidth = 640;

struct ScreenOutputState {
    uint16_t rowOffsets[RowTableSize] = {};
    // Stays at 479 once there; interlace passes 0 to 2 of a taller picture
    // step past the table, and such rows are not drawn.
    int currentRow = 0;
    uint16_t rowAddress = 0;
    uint8_t setResetColour = 0xFF;  // FFh: none written yet
    uint8_t interlacePass = 0;
    uint8_t keptColour = 0;  // shared by SetBorderColour and SelectCgaPalette
    uint8_t* planeCopy[4] = {};
};

void StartScreenOutput();
ScreenOutputState& ScreenOutput();

void SetBorderColour(uint16_t colour);
void SelectCgaPalette(uint16_t palette);
// Black on black with a black border while the file is read.
void BlankTextScreen();
// 16 palette registers from table[0..15], the border from table[16].
void SetAllPaletteRegisters(const uint8_t* table);
// Mode 10h, the palette (the default one when the file has no colour
// table), the row table, Enable Set/Reset on all four planes.
void StartGraphics();

// The row writer's state at the start of a picture.
void StartRows();
// Draws the first 640 pixels of a decoded row on the current screen row
// (rows past the table are not drawn) and moves to the next row. Always
// true: a later row still shows, if only over row 479.
bool DrawRow(const uint8_t* row, int width);
void NextRow();
void SetRowAddress();

// Four 38400-byte copies of the planes (the memory message when they do
// not fit); FreePlanes gives them back.
void SavePlanes();
void FreePlanes();

}  // namespace logoview
