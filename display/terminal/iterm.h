// iTerm2's inline images (also WezTerm's and mintty's): the picture as a
// PNG file in one OSC 1337 sequence, stretched over its cells.
#pragma once

#include <string>

#include "display/screen_picture.h"
#include "display/terminal/picture_place.h"

namespace display {

// The picture scaled (nearest pixel) to place's pixels over place's cells,
// from the cursor's cell, appended to out; nothing when the PNG fails.
void EncodeIterm(const ScreenPicture& picture, const PicturePlace& place, std::string& out);

}  // namespace display
