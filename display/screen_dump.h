// Screen dumps: the text screen as text (characters, attributes, cursor) and
// the mode 10h screen as a PNG; the text form is also read back to set up
// the screen found at start-up.
//
// A text dump is ScreenLines lines of exactly 80 characters (each cell's
// character in UTF-8, 0 as a blank), a line "--", one line of two upper-case
// hex digits per cell for each row, a line "--", and "cursor COL ROW TOP
// BOTTOM" (1-based position, shape scan lines). Every line ends with "\n".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// A text screen and its cursor, as a dump holds them.
struct ScreenImage {
    int rows = 25;
    std::vector<uint8_t> cells;        // rows x 80 x (character, attribute)
    int cursorCol = 1, cursorRow = 1;  // 1-based
    uint8_t cursorTop = 6, cursorBottom = 7;
};

// The PC's text screen and cursor as they are now.
ScreenImage CaptureScreen();
// Puts an image into text video memory and the cursor, without counting as
// a program's write; rows beyond the screen's are left out.
void LoadScreen(const ScreenImage& image);

std::string FormatTextDump(const ScreenImage& image);
// False, with the reason, when text is not a text dump.
bool ParseTextDump(std::string_view text, ScreenImage& image, std::string& error);

// A palette register's rgbRGB value as 0xRRGGBB: each channel is AAh for its
// 2/3 bit plus 55h for its 1/3 bit.
uint32_t EgaColour(uint8_t paletteValue);
// The visible 640 x 350 pixels of mode 10h in the palette's colours, as RGB
// bytes row by row.
std::vector<uint8_t> CaptureGraphics();
// An 8-bit RGB PNG, the same bytes for the same pixels; empty on failure.
std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height);

// The screen as it is now: a text dump in the text modes, else a PNG.
std::string ScreenDumpBytes();
// ".txt" or ".png", by the mode now.
std::string_view ScreenDumpExtension();

}  // namespace display
