// A picture as half-block characters: each cell shows two pixels, the
// upper one as the foreground of U+2580, the lower one as the background.
#pragma once

#include "display/screen_picture.h"
#include "display/terminal/render.h"

namespace display {

// The picture averaged into cols x rows cells of frame from cell (col, row)
// on, each cell's two halves in the nearest colours the terminal has
// (NearestTermColour).
void DrawBlocks(const ScreenPicture& picture, int col, int row, int cols, int rows,
                const TermCaps& caps, TermFrame& frame);

}  // namespace display
