// A picture as half-block characters: each cell shows two pixels, the
// upper one as the foreground of U+2580, the lower one as the background.
#pragma once

#include "display/screen_picture.h"
#include "display/term_render.h"

namespace display {

// The cells a 640 x 350 screen takes in a terminal of termCols x termRows:
// 4:3 as on a PC monitor (a half-block pixel is about square), as large
// as fits.
void BlockFrameSize(int termCols, int termRows, int& cols, int& rows);

// The picture averaged into cols x rows cells, in 24-bit colour when
// caps.trueColour, else the nearest of the 256 (or 16) terminal colours.
void BuildBlockFrame(const ScreenPicture& picture, int cols, int rows, const TermCaps& caps,
                     TermFrame& frame);

// The nearest colour of xterm's 256 (the 6 x 6 x 6 cube and the greys).
uint8_t Nearest256(uint32_t rgb);
// The nearest of the 16 ANSI colours, in their PC shades.
uint8_t Nearest16(uint32_t rgb);

}  // namespace display
