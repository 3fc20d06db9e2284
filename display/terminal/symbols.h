// A picture as character cells whose shapes and colours libchafa picks
// from all its symbols: the most a terminal without images can show.
#pragma once

#include "display/screen_picture.h"
#include "display/terminal/picture_place.h"
#include "display/terminal/render.h"

namespace display {

// The picture in place's cells of frame, in the colours the terminal has
// (24-bit, xterm's 256, else the nearest of the 16); false, with frame as it
// was, when libchafa cannot be loaded.
bool DrawSymbols(const ScreenPicture& picture, const PicturePlace& place, const TermCaps& caps,
                 TermFrame& frame);

}  // namespace display
