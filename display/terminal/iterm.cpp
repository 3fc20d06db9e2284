/*
 * Turns a picture into one inline-image escape sequence: PNG first, then base64, then the header
 * and data appended to out.
 */
#include "display/terminal/iterm.h"

#include "display/terminal/base64.h"
#include "display/terminal/picture_png.h"

namespace display {

void EncodeIterm(const ScreenPicture& picture, const PicturePlace& place, std::string& out) {
    std::string png;
    if (!EncodePicturePng(picture, place.width, place.height, png)) return;
    std::string base64;
    AppendBase64(png, base64);
    // size counts the PNG's bytes before base64; width and height are in cells.
    out += "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
           ";width=" + std::to_string(place.cols) + ";height=" + std::to_string(place.rows) +
           ";preserveAspectRatio=0:" + base64 + "\a";
}

}  // namespace display
