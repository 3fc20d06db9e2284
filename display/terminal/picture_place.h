// Where the mode 10h picture goes on the terminal, in whichever format:
// 4:3 as on a PC monitor, as large as fits, centred.
#pragma once

#include "display/picture_format.h"
#include "display/terminal/tty.h"

namespace display {

// Whether the format sends an image (kitty, iTerm2, sixel), not cells.
bool IsImageFormat(PictureFormat format);

// The images at most twice 640 x 480 and above the last row, so the cursor
// left below an image never scrolls the terminal.
struct PicturePlace {
    int col = 0, row = 0;       // the top-left cell, from 0
    int cols = 1, rows = 1;     // the cells it covers
    int width = 1, height = 1;  // an image's pixels: whole cells, so none is stretched
    int cellWidth = 8, cellHeight = 16;
    bool operator==(const PicturePlace&) const = default;
};
// size: the window in cells and pixels (pixels 0: cells of 8 x 16 assumed);
// limit: the largest sixel the terminal draws; cell: a cell's pixels as the
// terminal answers them, taken where smaller than the window's pixels make
// them. A sixel's last band of six pixel rows stays inside its cells, so
// none reaches the row below and scrolls the window.
PicturePlace PlacePicture(PictureFormat format, const WindowSize& size,
                          const GraphicsLimit& limit = {}, const CellPixels& cell = {});

}  // namespace display
