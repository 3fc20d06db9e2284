// The window's drawing: the PC's screen as the monitor showed it, into a
// frame of 0xRRGGBB pixels at the adapter's own resolution (640 x 350 for
// mode 10h, 80 cells of 8 pixels by the rows' cell height for text), and
// that frame scaled into the window at the 4:3 of a PC monitor, by whole
// numbers where the window allows, letterboxed in the border colour.
#pragma once

#include <cstdint>
#include <vector>

#include "display/screen_picture.h"
#include "pc/ega.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace display {

struct WindowFrame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // width x height, 0xRRGGBB
    uint32_t border = 0;           // the colour around the screen
    // A text frame's facts, for redrawing only what a blink changes.
    int cellHeight = 16;
    bool blinks = false;       // some cell blinks (attribute bit 7)
    bool cursorShown = false;  // the cursor is on the screen, at these cells
    int cursorCol = 0, cursorRow = 0;
};

// Blinking as the CGA and EGA blink: characters with bit 7 at 16 frames on,
// 16 off; the cursor at 8 and 8 (of 60 a second).
inline constexpr int TextBlinkMs = 267;
inline constexpr int CursorBlinkMs = 133;

// The 16 text colours, 0xRRGGBB.
uint32_t TextColour(int index);

// The text screen: video memory through the font at the mode's cell
// height, the mouse driver's text cursor when shown, the hardware cursor
// in its scan lines. blinkOn and cursorOn are the phases of the blinks.
void DrawTextFrame(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                   bool blinkOn, bool cursorOn, WindowFrame& frame);

// Only the cursor's cell again (in the frame DrawTextFrame drew last),
// for the cursor's blink.
void DrawCursorCell(const pc::VideoState& video, const pc::MouseState& mouse, bool mouseShown,
                    bool blinkOn, bool cursorOn, WindowFrame& frame);

// The mode 10h picture, read from the planes as CapturePicture reads it
// (but a byte of each plane at a time), in the palette registers'
// colours; the overscan register as border.
void DrawPictureFrame(const pc::EgaState& ega, const pc::VideoState& video, WindowFrame& frame);

// Where the screen lies in a window of that size.
struct WindowLayout {
    int x = 0, y = 0, width = 0, height = 0;
};

// 640 x 480 (4:3) times the largest whole number that fits; a window
// smaller than that gets the largest 4:3 rectangle that fits. Centred.
WindowLayout LayoutScreen(int windowWidth, int windowHeight);

// The frame pixel under window pixel (x, y) of the layout: nearest, so a
// picture pixel covers whole window pixels. -1 outside the screen.
int FrameColumn(const WindowLayout& layout, const WindowFrame& frame, int x);
int FrameRow(const WindowLayout& layout, const WindowFrame& frame, int y);

// The first window pixel of a span (start, length) that shows frame pixel
// at (of count): the first whose nearest frame pixel is at or after it.
int WindowEdge(int start, int length, int count, int at);

// The frame scaled into a window's pixels (pitch in pixels, 32 bits each,
// 0xRRGGBB in the low 24 bits), the rest in the border colour; with a
// range of frame rows (and of frame columns), only the window pixels that
// show them.
void ScaleFrame(const WindowFrame& frame, const WindowLayout& layout, uint32_t* pixels, int width,
                int height, int pitch, int firstRow = 0, int lastRow = 1 << 30, int firstColumn = 0,
                int lastColumn = 1 << 30);

}  // namespace display
