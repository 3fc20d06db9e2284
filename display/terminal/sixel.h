// A picture as a DEC sixel image: the 16 palette colours as sixel colour
// registers, six rows a band, runs compressed.
#pragma once

#include <string>

#include "display/screen_picture.h"

namespace display {

// The picture scaled (nearest pixel) to width x height, appended to out.
void EncodeSixel(const ScreenPicture& picture, int width, int height, std::string& out);

}  // namespace display
