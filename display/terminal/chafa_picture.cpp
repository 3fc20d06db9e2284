// libchafa's canvases, one a call: a picture is drawn whole each time.
#include "display/terminal/chafa_picture.h"

#include <chafa.h>

#include <algorithm>

namespace display {

namespace {

// The threads libchafa draws a picture with, at most (one per processor
// when there are fewer).
constexpr int ChafaThreads = 4;

// The sequences of each format, as the terminals that take them expect;
// libchafa's own terminal database knows them by the terminal's name.
ChafaTermInfo* TermInfoFor(ChafaImage kind) {
    const char* kitty[] = {"TERM=xterm-kitty", nullptr};
    const char* iterm[] = {"TERM_PROGRAM=iTerm.app", nullptr};
    const char* sixel[] = {"TERM=mlterm", nullptr};
    const char** env = kind == ChafaImage::Kitty   ? kitty
                       : kind == ChafaImage::Iterm ? iterm
                                                   : sixel;
    return chafa_term_db_detect(chafa_term_db_get_default(), const_cast<gchar**>(env));
}

ChafaCanvasConfig* NewConfig(int cols, int rows, int cellWidth, int cellHeight) {
    // libchafa starts its threads anew for every picture, one a processor
    // by default: on a screen this small, past a few of them the start-up
    // costs more processor time and wall time than the work they share.
    chafa_set_n_threads(std::min(ChafaThreads, chafa_get_n_actual_threads()));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, cols, rows);
    chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
    // 16 flat colours: dithering would only add noise, and no pixel is transparent.
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_color_space(config, CHAFA_COLOR_SPACE_RGB);
    return config;
}

}  // namespace

void ChafaImageBytes(ChafaImage kind, const std::vector<uint8_t>& rgb, int width, int height,
                     int cols, int rows, int cellWidth, int cellHeight, std::string& out) {
    if (width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return;
    ChafaCanvasConfig* config = NewConfig(cols, rows, cellWidth, cellHeight);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config, kind == ChafaImage::Kitty ? CHAFA_PIXEL_MODE_KITTY
                                               : kind == ChafaImage::Iterm
                                                   ? CHAFA_PIXEL_MODE_ITERM2
                                                   : CHAFA_PIXEL_MODE_SIXELS);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);
    ChafaTermInfo* info = TermInfoFor(kind);
    GString* text = chafa_canvas_print(canvas, info);
    out.append(text->str, text->len);
    g_string_free(text, TRUE);
    chafa_term_info_unref(info);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
}

void ChafaSymbolCells(ChafaSymbols symbols, bool indexed, const std::vector<uint8_t>& rgb,
                      int width, int height, int cols, int rows, int cellWidth, int cellHeight,
                      std::vector<ChafaCell>& cells) {
    cells.assign(static_cast<size_t>(cols > 0 ? cols : 0) * (rows > 0 ? rows : 0), ChafaCell{});
    if (width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return;
    ChafaCanvasConfig* config = NewConfig(cols, rows, cellWidth, cellHeight);
    chafa_canvas_config_set_canvas_mode(
        config, indexed ? CHAFA_CANVAS_MODE_INDEXED_240 : CHAFA_CANVAS_MODE_TRUECOLOR);
    ChafaSymbolMap* map = chafa_symbol_map_new();
    if (symbols == ChafaSymbols::HalfBlocks) {
        chafa_symbol_map_add_by_tags(
            map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HHALF | CHAFA_SYMBOL_TAG_SPACE));
    } else {
        // The block elements every terminal font has, shapes that join:
        // blocks, halves, quadrants; no letters, no braille dots, none of
        // the newer sextants that many fonts lack.
        chafa_symbol_map_add_by_tags(
            map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                              CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                              CHAFA_SYMBOL_TAG_SOLID));
        chafa_symbol_map_remove_by_tags(map, CHAFA_SYMBOL_TAG_BAD);
    }
    chafa_canvas_config_set_symbol_map(config, map);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            ChafaCell& cell = cells[static_cast<size_t>(row) * cols + col];
            cell.ch = static_cast<char32_t>(chafa_canvas_get_char_at(canvas, col, row));
            gint fg = 0, bg = 0;
            if (indexed)
                chafa_canvas_get_raw_colors_at(canvas, col, row, &fg, &bg);
            else
                chafa_canvas_get_colors_at(canvas, col, row, &fg, &bg);
            cell.fg = static_cast<uint32_t>(fg < 0 ? 0 : fg);
            cell.bg = static_cast<uint32_t>(bg < 0 ? 0 : bg);
        }
    }
    chafa_canvas_unref(canvas);
    chafa_symbol_map_unref(map);
    chafa_canvas_config_unref(config);
}

}  // namespace display
