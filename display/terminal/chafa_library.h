// libchafa, opened by name the first time a picture is drawn with its
// symbols: a program that runs headless, or in a terminal that shows text
// or another picture format, maps none of libchafa nor what it pulls in
// (GLib, PCRE2). The picture's file calls libchafa through the table
// Chafa() returns instead of by link.
#pragma once

#include <chafa.h>

#include <string>

namespace display {

// The shared object libchafa's runtime package installs.
inline constexpr const char* ChafaLibraryName = "libchafa.so.0";

// Every libchafa (and GLib) function the pictures use, once each: the
// table's fields and the names looked up come from this one list.
#define LUMI_CHAFA_FUNCTIONS(F)                                                           \
    F(CanvasConfigNew, chafa_canvas_config_new)                                           \
    F(CanvasConfigSetCanvasMode, chafa_canvas_config_set_canvas_mode)                     \
    F(CanvasConfigSetCellGeometry, chafa_canvas_config_set_cell_geometry)                 \
    F(CanvasConfigSetColorSpace, chafa_canvas_config_set_color_space)                     \
    F(CanvasConfigSetDitherMode, chafa_canvas_config_set_dither_mode)                     \
    F(CanvasConfigSetGeometry, chafa_canvas_config_set_geometry)                          \
    F(CanvasConfigSetPixelMode, chafa_canvas_config_set_pixel_mode)                       \
    F(CanvasConfigSetPreprocessingEnabled, chafa_canvas_config_set_preprocessing_enabled) \
    F(CanvasConfigSetSymbolMap, chafa_canvas_config_set_symbol_map)                       \
    F(CanvasConfigUnref, chafa_canvas_config_unref)                                       \
    F(CanvasDrawAllPixels, chafa_canvas_draw_all_pixels)                                  \
    F(CanvasGetCharAt, chafa_canvas_get_char_at)                                          \
    F(CanvasGetColorsAt, chafa_canvas_get_colors_at)                                      \
    F(CanvasGetRawColorsAt, chafa_canvas_get_raw_colors_at)                               \
    F(CanvasNew, chafa_canvas_new)                                                        \
    F(CanvasPrint, chafa_canvas_print)                                                    \
    F(CanvasUnref, chafa_canvas_unref)                                                    \
    F(GetNActualThreads, chafa_get_n_actual_threads)                                      \
    F(SetNThreads, chafa_set_n_threads)                                                   \
    F(SymbolMapAddByTags, chafa_symbol_map_add_by_tags)                                   \
    F(SymbolMapNew, chafa_symbol_map_new)                                                 \
    F(SymbolMapRemoveByTags, chafa_symbol_map_remove_by_tags)                             \
    F(SymbolMapUnref, chafa_symbol_map_unref)                                             \
    F(TermDbDetect, chafa_term_db_detect)                                                 \
    F(TermDbGetDefault, chafa_term_db_get_default)                                        \
    F(TermInfoUnref, chafa_term_info_unref)                                               \
    F(StringFree, g_string_free)

// Each field has the type of the function it stands for (symbol: the
// library's name of it; GLib's come through libchafa, which links it).
struct ChafaFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a field's name, no expression
#define LUMI_CHAFA_FIELD(name, symbol) decltype(&symbol) name = nullptr;
    LUMI_CHAFA_FUNCTIONS(LUMI_CHAFA_FIELD)
#undef LUMI_CHAFA_FIELD
};

// Opens libchafa the first time (later calls answer at once, the first
// answer kept); false when the library or one of its functions is not there.
bool OpenChafa();

// The table; only after OpenChafa returned true.
const ChafaFunctions& Chafa();

}  // namespace display
