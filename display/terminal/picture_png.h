// The picture as a PNG for the image protocols that take one (kitty,
// iTerm2): 4-bit palette indices, so a 16-colour picture is small and
// exact, compressed for speed, since a present is drawn while the program
// waits.
#pragma once

#include <string>

#include "display/screen_picture.h"

namespace display {

// The picture scaled (nearest pixel) to width x height, appended to png;
// false when libpng fails or cannot be loaded.
bool EncodePicturePng(const ScreenPicture& picture, int width, int height, std::string& png);

}  // namespace display
