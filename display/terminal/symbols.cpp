/*
 * Draws a picture into a frame as text cells. ScaledRgb turns palette pixels into RGB bytes,
 * ChafaSymbolCells chooses a character and two colours for each cell, and DrawSymbols converts
 * those colours to what the terminal takes and writes the cells at the given place. The frame is
 * touched only after the cells have been made.
 */
#include "display/terminal/symbols.h"

#include <vector>

#include "display/terminal/chafa_picture.h"
#include "display/terminal/colours.h"

namespace display {

namespace {

// The picture's pixels at width x height, nearest pixel, 3 bytes each.
void ScaledRgb(const ScreenPicture& picture, int width, int height, std::vector<uint8_t>& rgb) {
    rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<int> sourceX(static_cast<size_t>(width));
    // Maps each output column to a source column; widening to long before the multiplication keeps
    // large sizes from overflowing int where long is wider.
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<long>(x) * picture.width / width);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row =
            picture.pixels.data() +
            static_cast<size_t>(static_cast<long>(y) * picture.height / height) * picture.width;
        for (int x = 0; x < width; ++x) {
            uint32_t c = picture.rgb[row[sourceX[x]] & 0x0F];
            *out++ = static_cast<uint8_t>(c >> 16);
            *out++ = static_cast<uint8_t>(c >> 8);
            *out++ = static_cast<uint8_t>(c);
        }
    }
}

}  // namespace

bool DrawSymbols(const ScreenPicture& picture, const PicturePlace& place, const TermCaps& caps,
                 TermFrame& frame) {
    std::vector<uint8_t> rgb;
    // Asked for at the picture's own size, so this only looks up the palette; fitting to cells is
    // left to the call below.
    ScaledRgb(picture, picture.width, picture.height, rgb);
    // True colour wins over 256 colours; only in the indexed case do the cell colours pass through
    // as they come.
    bool indexed = !caps.trueColour && caps.colours >= 256;
    std::vector<ChafaCell> cells;
    if (!ChafaSymbolCells(ChafaSymbols::All, indexed, rgb, picture.width, picture.height,
                          place.cols, place.rows, place.cellWidth, place.cellHeight, cells))
        return false;
    auto colour = [&](uint32_t c) -> uint32_t {
        if (indexed) return c;
        return caps.trueColour ? RgbColour | c : NearestOf16(c);
    };
    // Cells past the right or bottom edge of the frame are dropped. Nothing checks the other side,
    // so place.col and place.row must not be negative.
    for (int row = 0; row < place.rows && place.row + row < frame.rows; ++row) {
        for (int col = 0; col < place.cols && place.col + col < frame.cols; ++col) {
            const ChafaCell& c = cells[static_cast<size_t>(row) * place.cols + col];
            TermCell& cell = frame.At(place.col + col, place.row + row);
            cell.fg = colour(c.fg);
            cell.bg = colour(c.bg);
            cell.ch = c.ch;
            cell.style = 0;
            // A shape between two equal colours is a blank: fewer bytes.
            if (cell.fg == cell.bg) cell.ch = U' ';
        }
    }
    return true;
}

}  // namespace display
