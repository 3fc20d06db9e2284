// Direct writes into the 80-column text screen: cells, text, blanked
// rectangles, framed boxes and lines in the box characters of code page 437,
// and the start-up that finds the video memory and the CGA retrace need.
#pragma once

#include <cstdint>

#include "pc/short_string.h"

namespace textscreen {

struct ScreenState {
    // B000h on a monochrome screen (mode 7), else B800h.
    uint16_t VideoSegment = 0xB800;
    // Every cell access waits for the display retrace (a CGA would snow otherwise).
    bool WaitRetrace = false;
};

// Start-up: asks the BIOS for the mode and the adapter; runs before the
// other parts of the toolkit start.
void DetectScreen();
ScreenState& TextScreen();
inline uint16_t VideoSegment() {
    return TextScreen().VideoSegment;
}
inline bool WaitRetrace() {
    return TextScreen().WaitRetrace;
}

// The three BIOS probes for an EGA or VGA; a CGA answers none of them.
bool HasEgaOrVga();

// Byte offset of a cell in the video segment; columns and rows count from 1.
inline int CellOffset(int col, int row) {
    return (row - 1) * 160 + (col - 1) * 2;
}
// One cell (character low, attribute high) stored or read at a byte offset of
// the video segment, after the retrace wait when it is on. Offsets outside
// the segment are skipped (a read gives 0); the PC drops writes past the
// screen's last cell.
void StoreCell(int offset, uint16_t cell);
uint16_t LoadCell(int offset);

// (back x 16) or fore, low 8 bits; nothing masked.
uint8_t MakeAttr(uint8_t fore, uint8_t back);
// count copies of ch; a count above 80 gives one ch.
pc::ShortString<80> RepeatChar(uint8_t count, char ch);
// The characters of s from (col, row) on; past column 80 the text goes on at
// column 1 of the next row.
void PutTextAttr(int col, int row, uint8_t attr, const pc::String255& s);
// s cut to 80 characters, in the attribute of fore and back.
void PutText(int col, int row, uint8_t fore, uint8_t back, const pc::String255& s);
// s cut to 80 characters and centred between left and right (the odd blank
// goes right); a text as wide as the span or wider starts at left.
void PutCentred(int left, int right, int row, uint8_t fore, uint8_t back, const pc::String255& s);
// Blanks the rectangle; x2 is lowered to 80 first.
void ClearRegion(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back);
// The frame of the rectangle; the interior is not touched. Styles 0 to 4
// (BoxStyles); any other value draws the frame in its low 8 bits.
void DrawBox(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back, int style);
// DrawBox, then the interior blanked in the same colours.
void DrawFilledBox(int x1, int y1, int x2, int y2, uint8_t fore, uint8_t back, int style);
// A line from the smaller to the larger of x1 and x2 in the style's character.
void DrawHLine(int x1, int x2, int row, uint8_t fore, uint8_t back, uint8_t style);

// Frame characters of a box style.
struct BoxChars {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
inline constexpr BoxChars BoxStyles[5] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank frame
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},  // single line
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},  // double line
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},  // single horizontal, double vertical
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},  // double horizontal, single vertical
};
BoxChars BoxStyleChars(int style);
// The character DrawHLine draws for a style.
uint8_t LineStyleChar(uint8_t style);

}  // namespace textscreen
