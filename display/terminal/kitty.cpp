/*
 * Turns a picture into PNG, then base64, and appends it to out as a run of escape sequences, of
 * which only the first carries the image's settings.
 */
#include "display/terminal/kitty.h"

#include "display/terminal/base64.h"
#include "display/terminal/picture_png.h"

namespace display {

void EncodeKitty(const ScreenPicture& picture, const PicturePlace& place, std::string& out) {
    std::string png;
    if (!EncodePicturePng(picture, place.width, place.height, png)) return;
    std::string base64;
    AppendBase64(png, base64);
    std::string cells = std::to_string(place.cols) + ",r=" + std::to_string(place.rows);
    // Kitty takes the data in chunks of at most 4096 bytes; q=2: no answers.
    constexpr size_t Chunk = 4096;
    // 10000 base64 bytes go as 4096, 4096 and 1808, with m=1, m=1 and m=0; exactly 8192 make two
    // chunks, with no empty third.
    for (size_t at = 0; at < base64.size() || at == 0; at += Chunk) {
        bool last = at + Chunk >= base64.size();
        out += "\x1b_G";
        if (at == 0) out += "a=T,f=100,q=2,c=" + cells + ',';
        out += last ? "m=0;" : "m=1;";
        out.append(base64, at, Chunk);
        out += "\x1b\\";
        if (last) break;
    }
}

}  // namespace display
