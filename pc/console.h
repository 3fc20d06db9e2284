// The run time's console (CRT): text modes and the last mode, colours,
// clear screen, window, cursor, key reading and teletype output at the
// cursor in the current attribute, scrolling at the window's bottom row.
// A bell character sounds and moves nothing. Ctrl-C noticed at a write or
// a key read writes ^C and a line end and ends the program with 255.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

inline constexpr int BW40 = 0;
inline constexpr int CO40 = 1;
inline constexpr int BW80 = 2;
inline constexpr int CO80 = 3;
inline constexpr int Mono = 7;
inline constexpr int Font8x8 = 256;

struct ConsoleState {
    int lastMode = CO80;
    uint8_t textAttr = 0x07;
    uint8_t normAttr = 0x07;
    // Window, 1-based inclusive.
    int windMinX = 1, windMinY = 1, windMaxX = 80, windMaxY = 25;
};

// Start-up: a graphics mode becomes 80x25 colour text; the attribute under
// the cursor (blink cleared) becomes the normal attribute.
void StartConsole();
ConsoleState& Console();

void TextMode(int mode);
int LastMode();
void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);
void HighVideo();
void LowVideo();
void NormVideo();
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);
void ClrScr();
void Window(int x1, int y1, int x2, int y2);
void GotoXY(int x, int y);  // within the window, 1-based
int WhereX();
int WhereY();
bool KeyPressed();
// A character; an extended key gives 0 and its scan code on the next call.
char ReadKey();
void Write(std::string_view text);
void WriteLn(std::string_view text = {});

}  // namespace pc
