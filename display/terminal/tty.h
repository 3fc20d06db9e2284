// The tty itself: raw mode, window size, terminfo facts, whole writes.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "display/terminal/render.h"

namespace display {

// Raw input (no echo, no line editing, Ctrl-C and Ctrl-Z as characters,
// reads that never block) with output processing kept, so lines written
// before the full screen end as ordinary lines do.
bool MakeRaw(int fd, termios& saved);

struct WindowSize {
    int cols = 0, rows = 0;
    int width = 0, height = 0;  // pixels; 0 when the terminal does not say
};
WindowSize QueryWindowSize(int fd);
// The largest graphic the terminal draws, in pixels (its answer to
// XTSMGRAPHICS); 0 when it does not say.
struct GraphicsLimit {
    int width = 0, height = 0;
};
// A text cell's pixels as the terminal answers them (CSI 16 t); 0 when it
// does not say.
struct CellPixels {
    int width = 0, height = 0;
};

// What terminfo says of the terminal named term on fd.
struct TermInfoFacts {
    bool found = false;
    int colours = 8;
    int cols = 0, rows = 0;
    std::string enterFullScreen;  // smcup (empty: the terminal has no alternate screen)
    std::string leaveFullScreen;  // rmcup
    // Cursor addressing (cup): without it no full screen can be drawn.
    bool cursorAddressing = false;
    // xterm and those that claim to be it: in xterm Alt sends the character
    // with its eighth bit set unless "meta sends escape" (mode 1036) is on.
    // Whether it is xterm its own answer tells (TerminalNameQuery).
    bool metaSendsEscapeMode = false;
    CursorShapes cursorShapes = CursorShapes::None;
};
TermInfoFacts LoadTermInfo(int fd, const std::string& term);

// What the terminal is asked at the start: its name and version
// (XTVERSION), and its cursor style (DECRQSS for DECSCUSR), before one is set.
inline constexpr const char* TerminalNameQuery = "\x1b[>0q";
inline constexpr const char* CursorStyleQuery = "\x1bP$q q\x1b\\";

// Mode 1036 on, the terminal's own setting saved first (XTSAVE); and that
// setting put back (XTRESTORE).
inline constexpr const char* MetaEscapeOn = "\x1b[?1036s\x1b[?1036h";
inline constexpr const char* MetaEscapeRestore = "\x1b[?1036r";

// Writes every byte (pc::WriteAll); a tty left non-blocking by whoever
// shares it is written blocking, its flags put back after.
bool WriteTty(int fd, std::string_view bytes);

}  // namespace display
