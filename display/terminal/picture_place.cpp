#include "display/terminal/picture_place.h"

#include <algorithm>

namespace display {

bool IsImageFormat(PictureFormat format) {
    return format == PictureFormat::Kitty || format == PictureFormat::Iterm ||
           format == PictureFormat::Sixel;
}

PicturePlace PlacePicture(PictureFormat format, const WindowSize& size) {
    PicturePlace place;
    int termCols = std::max(size.cols, 1), termRows = std::max(size.rows, 1);
    if (size.width > 0 && size.height > 0) {
        place.cellWidth = std::max(size.width / termCols, 1);
        place.cellHeight = std::max(size.height / termRows, 1);
    }
    const int cw = place.cellWidth, ch = place.cellHeight;
    int availRows = termRows;
    int maxWidth = termCols * cw;
    if (IsImageFormat(format)) {
        availRows = std::max(termRows - 1, 1);
        maxWidth = std::min(maxWidth, 2 * 640);
    }
    // 4:3 in pixels: width = 4/3 of the height, as large as fits.
    int width = std::min(maxWidth, availRows * ch * 4 / 3);
    place.cols = std::clamp(width / cw, 1, termCols);
    place.rows = std::clamp((place.cols * cw * 3 / 4 + ch / 2) / ch, 1, availRows);
    place.width = place.cols * cw;
    place.height = place.rows * ch;
    place.col = (termCols - place.cols) / 2;
    place.row = (availRows - place.rows) / 2;
    return place;
}

}  // namespace display
