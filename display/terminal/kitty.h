// kitty's graphics protocol: the picture as a PNG image sent in chunks, the
// sequence that deletes our images, and the query that tells whether a
// terminal knows the protocol.
#pragma once

#include <string>

#include "display/screen_picture.h"
#include "display/terminal/picture_place.h"

namespace display {

// Deletes every kitty image and placement; q=2: the terminal answers nothing.
inline constexpr const char* KittyDelete = "\x1b_Ga=d,d=A,q=2\x1b\\";
// Asks a terminal of the kitty graphics protocol to check a 1 x 1 image;
// one that knows the protocol answers "ESC _ G i=31;OK ESC \".
inline constexpr const char* KittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// The picture scaled (nearest pixel) to place's pixels over place's cells,
// from the cursor's cell, appended to out; nothing when the PNG fails.
void EncodeKitty(const ScreenPicture& picture, const PicturePlace& place, std::string& out);

}  // namespace display
