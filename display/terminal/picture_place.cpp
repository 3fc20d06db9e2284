#include "display/terminal/picture_place.h"

#include <algorithm>

namespace display {

bool IsImageFormat(PictureFormat format) {
    return format == PictureFormat::Kitty || format == PictureFormat::Iterm ||
           format == PictureFormat::Sixel;
}

PicturePlace PlacePicture(PictureFormat format, const WindowSize& size, const GraphicsLimit& limit,
                          const CellPixels& cell) {
    PicturePlace place;
    int termCols = std::max(size.cols, 1), termRows = std::max(size.rows, 1);
    bool windowPixels = size.width > 0 && size.height > 0;
    if (windowPixels) {
        place.cellWidth = std::max(size.width / termCols, 1);
        place.cellHeight = std::max(size.height / termRows, 1);
    }
    // A window's pixels may count a strip past the last row that holds no
    // cell (mlterm's do): where the two disagree, the smaller cell keeps
    // the picture inside the rows it is placed in.
    if (cell.width > 0 && cell.height > 0) {
        place.cellWidth = windowPixels ? std::min(place.cellWidth, cell.width) : cell.width;
        place.cellHeight = windowPixels ? std::min(place.cellHeight, cell.height) : cell.height;
    }
    const int cw = place.cellWidth, ch = place.cellHeight;
    int availRows = termRows;
    int maxWidth = termCols * cw;
    if (IsImageFormat(format)) {
        availRows = std::max(termRows - 1, 1);
        maxWidth = std::min(maxWidth, 2 * 640);
    }
    int maxRows = availRows;
    if (format == PictureFormat::Sixel) {
        // A terminal shows nothing of a sixel larger than it draws.
        if (limit.width > 0) maxWidth = std::min(maxWidth, std::max(limit.width, cw));
        if (limit.height > 0) maxRows = std::clamp(limit.height / ch, 1, availRows);
    }
    // 4:3 in pixels: width = 4/3 of the height, as large as fits.
    int width = std::min(maxWidth, maxRows * ch * 4 / 3);
    place.cols = std::clamp(width / cw, 1, termCols);
    place.rows = std::clamp((place.cols * cw * 3 / 4 + ch / 2) / ch, 1, maxRows);
    place.width = place.cols * cw;
    place.height = place.rows * ch;
    // A terminal may draw a sixel's last band whole, six pixel rows: a
    // band past the cells would reach the row below and scroll the window.
    constexpr int SixelBand = 6;
    if (format == PictureFormat::Sixel && place.height >= SixelBand)
        place.height -= place.height % SixelBand;
    place.col = (termCols - place.cols) / 2;
    place.row = (availRows - place.rows) / 2;
    return place;
}

}  // namespace display
