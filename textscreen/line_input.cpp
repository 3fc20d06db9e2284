#include "textscreen/line_input.h"

#include <algorithm>

#include "pc/ascii.h"
#include "pc/clock.h"
#include "textscreen/key_codes.h"
#include "textscreen/key_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/string_helpers.h"
#include "textscreen/window_kit.h"

namespace textscreen {

namespace {

LineInputState lineInput;

// The state of one edit.
struct Field {
    int col = 1, row = 1, width = 1;
    pc::ShortString<80> buffer;
    int index = 1;  // cursor cell, 1..width, at most the length + 1
    bool insert = false;
};

// Moves a requested field onto the screen, in the order the checks were made.
void PlaceField(Field& f) {
    if (f.row < 1 || f.row > ScreenLines()) f.row = 2;
    if (f.col < 1) f.col = 2;
    // A field that would reach column 80 moves left to end at 79: column 75 with width 10 becomes
    // 70. Width 80 gives column 0 here, which the next check turns into 1.
    if (f.col + f.width > 80) f.col = 80 - f.width;
    if (f.col < 1 || f.col > 80) f.col = 1;
    if (f.col + f.width - 1 > 80) f.col = 81 - f.width;
    if (f.row < 1 || f.row > 25) f.row = 1;
}

uint8_t FieldAttr() {
    return MakeAttr(lineInput.FieldFore, lineInput.FieldBack);
}

void PlaceCursor(const Field& f) {
    MoveCursor(static_cast<uint8_t>(f.col + f.index - 1), static_cast<uint8_t>(f.row));
}

void DrawField(const Field& f) {
    // Padding to the full width overwrites the cells of characters that were just erased.
    PutTextAttr(
        f.col, f.row, FieldAttr(),
        PadRight(f.buffer, static_cast<uint8_t>(f.width), static_cast<char>(lineInput.PadChar)));
    PlaceCursor(f);
}

// The cell after the text, or the last cell of a full field.
int EndIndex(const Field& f) {
    return f.buffer.Length() < f.width ? f.buffer.Length() + 1 : f.width;
}

void PutChar(Field& f, char c) {
    if (f.insert) {
        // A full field ignores an inserted character, so no text is pushed off the end.
        if (f.buffer.Length() < f.width) {
            f.buffer.Insert(f.index - 1, c);
            if (f.index < f.width) ++f.index;
        }
    } else {
        // One past the text there is no character to replace, so the new one is appended. In a
        // full field the cursor stays on the last cell, and further typing replaces that
        // character.
        if (f.index <= f.buffer.Length())
            f.buffer.Set(f.index - 1, c);
        else
            f.buffer += c;
        if (f.index < f.width) ++f.index;
    }
    DrawField(f);
}

bool EndsEdit(uint8_t code) {
    return code == KeyEnter || code == MouseLeftButton || code == KeyEsc ||
           code == MouseRightButton;
}

// A field of the requested place and width, on the screen, holding s as
// far as it fits, the cursor after the text.
Field OpenField(uint8_t col, uint8_t row, uint8_t width, const pc::ShortString<80>& s) {
    Field f;
    f.col = col;
    f.row = row;
    // The text holds at most 80 characters, and a field needs a cell.
    f.width = std::clamp<int>(width, 1, 80);
    PlaceField(f);
    f.buffer = s;
    f.buffer.Truncate(f.width);
    f.index = EndIndex(f);
    f.insert = false;
    return f;
}

// The cursor's place and shape before the edit, given back after it.
struct SavedCursor {
    uint8_t col, row, top, bottom;
};

SavedCursor SaveCursor() {
    SavedCursor c{};
    GetCursor(c.col, c.row, c.top, c.bottom);
    return c;
}

// A key that moves the cursor in the field; false for any other.
bool MoveKey(Field& f, uint8_t code) {
    switch (code) {
        case KeyRight:
        case MouseRight:
            if (f.index < f.width && f.index <= f.buffer.Length()) ++f.index;
            break;
        case KeyLeft:
        case MouseLeft:
            if (f.index > 1) --f.index;
            break;
        case KeyHome:
            f.index = 1;
            break;
        case KeyEnd:
            if (f.index < f.width) f.index = EndIndex(f);
            break;
        default:
            return false;
    }
    PlaceCursor(f);
    return true;
}

// A key that deletes or clears; false for any other.
bool DeleteKey(Field& f, uint8_t code) {
    switch (code) {
        case KeyDel:
            if (f.index <= f.buffer.Length()) f.buffer.Erase(f.index - 1);
            break;
        case KeyBackspace:
            if (f.index > 1) {
                --f.index;
                f.buffer.Erase(f.index - 1);
            }
            break;
        case KeyAltD:
            f.buffer.Clear();
            f.index = 1;
            break;
        default:
            return false;
    }
    DrawField(f);
    return true;
}

// One key of the edit that does not end it.
void EditKey(Field& f, uint8_t code) {
    if (MoveKey(f, code) || DeleteKey(f, code)) return;
    if (code == KeyIns) {
        f.insert = !f.insert;
        if (f.insert)
            InsertCursor();
        else
            NormalCursor();
    } else if (code == MouseUp || code == MouseDown) {
        // A mouse moved up or down leaves a one-line field as it is.
    } else if (code >= 32 && code <= 126) {
        PutChar(f, static_cast<char>(code));
    } else {
        ErrorBeep();
    }
}

// The text kept after the edit, in the field; one longer than the field is
// shown whole.
void ShowKept(const Field& f, const pc::ShortString<80>& s) {
    if (s.Length() >= f.width)
        PutTextAttr(f.col, f.row, FieldAttr(), s);
    else
        PutTextAttr(
            f.col, f.row, FieldAttr(),
            PadRight(s, static_cast<uint8_t>(f.width), static_cast<char>(lineInput.PadChar)));
}

}  // namespace

LineInputState& LineInput() {
    return lineInput;
}

void StartLineInput() {
    lineInput = LineInputState();
}

void ErrorBeep() {
    pc::Tone(500, 50);
}

void EditLine(uint8_t col, uint8_t row, uint8_t width, pc::ShortString<80>& s) {
    s = UpperCase(s);
    Field f = OpenField(col, row, width, s);
    const SavedCursor saved = SaveCursor();
    NormalCursor();
    DrawField(f);

    uint8_t code;
    for (;;) {
        code = pc::UpperAscii(ReadKeyCode());
        if (EndsEdit(code)) break;
        EditKey(f, code);
    }

    lineInput.LastEditKey = code;
    if (code == KeyEnter || code == MouseLeftButton) s = f.buffer;
    ShowKept(f, s);
    MoveCursor(saved.col, saved.row);
    SetCursorShape(saved.top, saved.bottom);
}

}  // namespace textscreen
