// A one-line input field: the user edits an upper-case text in a fixed-width
// field with cursor keys, insert and overwrite, deletion and clearing, and
// accepts (Enter, left button) or cancels (Esc, right button).
#pragma once

#include <cstdint>

#include "pc/short_string.h"

namespace textscreen {

struct LineInputState {
    uint8_t PadChar = 0xFA;  // middle dot after the text
    uint8_t FieldFore = 0;   // black
    uint8_t FieldBack = 7;   // on light grey
    // The code that ended the last edit: 13, 133, 27 or 132.
    uint8_t LastEditKey = 0;
};

// Start-up: the field's defaults, the same on every adapter.
void StartLineInput();
LineInputState& LineInput();
inline uint8_t LastEditKey() {
    return LineInput().LastEditKey;
}

// Edits s (upper-cased first) in a field of width cells at (col, row), moved
// onto the screen when it would not fit. Enter or the left button takes the
// edited text; Esc or the right button leaves s as it was (upper-cased). The
// field stays on the screen; the cursor gets its old place and shape back.
// A width above 80 is taken as 80, a width of 0 as 1.
void EditLine(uint8_t col, uint8_t row, uint8_t width, pc::ShortString<80>& s);

// A rejected key: 500 Hz for 50 ms.
void ErrorBeep();

}  // namespace textscreen
