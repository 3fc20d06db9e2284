// Terminal input bytes to PC events: keys as BIOS (character, scan code)
// pairs, xterm mouse reports, and the terminal's answers to our queries.
// Pure: no tty, no PC state, so every sequence can be tested from a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/keyboard.h"

namespace display {

enum class TermInputKind : uint8_t {
    None,              // nothing decoded (empty input)
    Key,               // key holds a BIOS pair
    Mouse,             // mouse holds a report
    DeviceAttributes,  // the answer to "ESC [ c"; sixel tells whether 4 was listed
    WindowPixels,      // the answer to "ESC [ 14 t"; width and height in pixels
    TextArea,          // the answer to "ESC [ 18 t"; cols and rows in cells
    CellPixels,        // the answer to "ESC [ 16 t"; a cell's width and height in pixels
    GraphicsLimit,     // the answer to XTSMGRAPHICS's read of the largest graphic; width, height
    KittyGraphics,     // an answer to a kitty graphics command; ok when it says OK
    TerminalVersion,   // the answer to "ESC [ > 0 q" (XTVERSION); xterm when it names XTerm
    CursorStyle,       // the answer to DECRQSS for DECSCUSR; ok and cursorStyle when it has one
    Ignored,           // a well-formed sequence that means nothing to the PC
};

// One xterm mouse report, cells counted from 1.
struct MouseReport {
    int button = -1;       // 0 left, 1 right, 2 middle (the driver's numbering); -1 none
    bool press = false;    // a button went down
    bool release = false;  // a button went up (-1: every button)
    bool wheel = false;
    int col = 1, row = 1;
};

struct TermInput {
    TermInputKind kind = TermInputKind::None;
    pc::KeyPair key;
    MouseReport mouse;
    bool sixel = false;
    bool ok = false;
    int width = 0, height = 0;
    int cols = 0, rows = 0;
    bool xterm = false;
    int cursorStyle = 0;
};

// Decodes the first event at the start of bytes and returns how many bytes
// it used. 0 means bytes end inside a sequence that more bytes may finish.
// With flush set (nothing more came in time) an unfinished sequence is
// decided at once: a lone Esc is the Esc key, "ESC [" and "ESC O" are Alt
// with that key, anything else is dropped.
size_t DecodeTermInput(std::string_view bytes, bool flush, TermInput& out);

// The BIOS pair of one typed byte below 80h, as a PC keyboard gives it
// (Backspace for 7Fh and 08h, Tab, Enter, Esc, Ctrl-letters); the scan
// codes are the keyboard table's (pc/bios_keys.h).
pc::KeyPair PlainKeyPair(uint8_t byte);
// The BIOS pair of the same key with Alt held; scan 0 when the BIOS has none.
pc::KeyPair AltKeyPair(uint8_t byte);

}  // namespace display
