// A picture as a DEC sixel image: the 16 palette colours as sixel colour
// registers, six rows a band, runs compressed.
#pragma once

#include <string>

#include "display/screen_picture.h"

namespace display {

// The picture scaled (nearest pixel) to width x height, appended to out.
void EncodeSixel(const ScreenPicture& picture, int width, int height, std::string& out);

// The size a 640 x 350 screen takes as sixel in a window of the given
// pixel size (0 when the terminal does not say): 4:3 as on a PC monitor,
// fitted to the window less its last row (so the image never scrolls),
// at most twice 640 x 480.
void SixelSize(int windowWidth, int windowHeight, int termCols, int termRows, int& width,
               int& height);

}  // namespace display
