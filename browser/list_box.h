// The browser's box: its place from the settings and the screen, the frame
// with its shadow and separator, the header panel and the path caption.
#pragma once

#include <cstdint>

#include "browser/dir_browser.h"

namespace browser {

inline constexpr int DetailedBoxWidth = 54;
inline constexpr int ColumnWidth = 14;
inline constexpr uint8_t ShadowChar = 219;  // full block
inline constexpr uint8_t CutMark = 17;      // left-pointing triangle before a cut path
inline constexpr const char* ProgramName = "LUMIDIR";

// Junction characters where the separator meets the frame, by frame style.
struct Junction {
    uint8_t left, right;
};
// Frame styles 1..4 (and 6..9); any other style: blanks.
inline constexpr Junction Junctions[5] = {
    {' ', ' '}, {195, 180}, {204, 185}, {199, 182}, {198, 181},
};
Junction JunctionFor(uint8_t boxStyle);

// Left, Right, Top, ListTop, Bottom and Rows from the settings. The box
// moves up when it would pass the last row; a header box that would then
// start above row 1 loses list rows instead.
void PlaceBox(DirBrowser& browser);
// Blanks the box and draws its frame, its shadow and the header separator.
void DrawListBox(DirBrowser& browser);
// Key labels, counts, program name and the path caption; a narrow box gets
// the short form, a box without a header only the caption.
void DrawHeader(DirBrowser& browser);
// Directory and mask on the top frame line (no header) or the header's
// second row; a path too long for the box shows its end after character 17.
void DrawPathCaption(DirBrowser& browser);
// A notice of the list ("...Reading...") on its first row, in the list
// colours, blinking while the work it names goes on.
void PutListNotice(const DirBrowser& browser, const char* notice, bool blinking);

}  // namespace browser
