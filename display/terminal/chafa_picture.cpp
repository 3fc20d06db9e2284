// libchafa's canvases, one a call: a picture is drawn whole each time.
#include "display/terminal/chafa_picture.h"

#include <algorithm>

#include "display/terminal/chafa_library.h"

namespace display {

namespace {

// The threads libchafa draws a picture with, at most (one per processor
// when there are fewer).
constexpr int ChafaThreads = 4;

// The sequences of each format, as the terminals that take them expect;
// libchafa's own terminal database knows them by the terminal's name.
ChafaTermInfo* TermInfoFor(const ChafaFunctions& lib, ChafaImage kind) {
    const char* kitty[] = {"TERM=xterm-kitty", nullptr};
    const char* iterm[] = {"TERM_PROGRAM=iTerm.app", nullptr};
    const char* sixel[] = {"TERM=mlterm", nullptr};
    const char** env = kind == ChafaImage::Kitty   ? kitty
                       : kind == ChafaImage::Iterm ? iterm
                                                   : sixel;
    return lib.TermDbDetect(lib.TermDbGetDefault(), const_cast<gchar**>(env));
}

ChafaCanvasConfig* NewConfig(const ChafaFunctions& lib, int cols, int rows, int cellWidth,
                             int cellHeight) {
    // libchafa starts its threads anew for every picture, one a processor
    // by default: on a screen this small, past a few of them the start-up
    // costs more processor time and wall time than the work they share.
    lib.SetNThreads(std::min(ChafaThreads, lib.GetNActualThreads()));
    ChafaCanvasConfig* config = lib.CanvasConfigNew();
    lib.CanvasConfigSetGeometry(config, cols, rows);
    lib.CanvasConfigSetCellGeometry(config, cellWidth, cellHeight);
    // 16 flat colours: dithering would only add noise, and no pixel is transparent.
    lib.CanvasConfigSetDitherMode(config, CHAFA_DITHER_MODE_NONE);
    lib.CanvasConfigSetPreprocessingEnabled(config, FALSE);
    lib.CanvasConfigSetColorSpace(config, CHAFA_COLOR_SPACE_RGB);
    return config;
}

}  // namespace

bool ChafaImageBytes(ChafaImage kind, const std::vector<uint8_t>& rgb, int width, int height,
                     int cols, int rows, int cellWidth, int cellHeight, std::string& out) {
    if (!OpenChafa()) return false;
    if (width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return true;
    const ChafaFunctions& lib = Chafa();
    ChafaCanvasConfig* config = NewConfig(lib, cols, rows, cellWidth, cellHeight);
    lib.CanvasConfigSetCanvasMode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    lib.CanvasConfigSetPixelMode(config, kind == ChafaImage::Kitty   ? CHAFA_PIXEL_MODE_KITTY
                                         : kind == ChafaImage::Iterm ? CHAFA_PIXEL_MODE_ITERM2
                                                                     : CHAFA_PIXEL_MODE_SIXELS);
    ChafaCanvas* canvas = lib.CanvasNew(config);
    lib.CanvasDrawAllPixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);
    ChafaTermInfo* info = TermInfoFor(lib, kind);
    GString* text = lib.CanvasPrint(canvas, info);
    out.append(text->str, text->len);
    lib.StringFree(text, TRUE);
    lib.TermInfoUnref(info);
    lib.CanvasUnref(canvas);
    lib.CanvasConfigUnref(config);
    return true;
}

bool ChafaSymbolCells(ChafaSymbols symbols, bool indexed, const std::vector<uint8_t>& rgb,
                      int width, int height, int cols, int rows, int cellWidth, int cellHeight,
                      std::vector<ChafaCell>& cells) {
    if (!OpenChafa()) return false;
    cells.assign(static_cast<size_t>(cols > 0 ? cols : 0) * (rows > 0 ? rows : 0), ChafaCell{});
    if (width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return true;
    const ChafaFunctions& lib = Chafa();
    ChafaCanvasConfig* config = NewConfig(lib, cols, rows, cellWidth, cellHeight);
    lib.CanvasConfigSetCanvasMode(
        config, indexed ? CHAFA_CANVAS_MODE_INDEXED_240 : CHAFA_CANVAS_MODE_TRUECOLOR);
    ChafaSymbolMap* map = lib.SymbolMapNew();
    if (symbols == ChafaSymbols::HalfBlocks) {
        lib.SymbolMapAddByTags(
            map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HHALF | CHAFA_SYMBOL_TAG_SPACE));
    } else {
        // The block elements every terminal font has, shapes that join:
        // blocks, halves, quadrants; no letters, no braille dots, none of
        // the newer sextants that many fonts lack.
        lib.SymbolMapAddByTags(
            map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                              CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                              CHAFA_SYMBOL_TAG_SOLID));
        lib.SymbolMapRemoveByTags(map, CHAFA_SYMBOL_TAG_BAD);
    }
    lib.CanvasConfigSetSymbolMap(config, map);
    ChafaCanvas* canvas = lib.CanvasNew(config);
    lib.CanvasDrawAllPixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            ChafaCell& cell = cells[static_cast<size_t>(row) * cols + col];
            cell.ch = static_cast<char32_t>(lib.CanvasGetCharAt(canvas, col, row));
            gint fg = 0, bg = 0;
            if (indexed)
                lib.CanvasGetRawColorsAt(canvas, col, row, &fg, &bg);
            else
                lib.CanvasGetColorsAt(canvas, col, row, &fg, &bg);
            cell.fg = static_cast<uint32_t>(fg < 0 ? 0 : fg);
            cell.bg = static_cast<uint32_t>(bg < 0 ? 0 : bg);
        }
    }
    lib.CanvasUnref(canvas);
    lib.SymbolMapUnref(map);
    lib.CanvasConfigUnref(config);
    return true;
}

}  // namespace display
