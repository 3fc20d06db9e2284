// The window kit: whole-screen saves in ten slots, cell copies between the
// screen and a buffer, and the hardware cursor through the video BIOS.
#pragma once

#include <cstdint>

namespace textscreen {

inline constexpr int ScreenSlots = 10;

struct WindowKitState {
    uint8_t ScreenLines = 25;  // rows of the text screen
    uint8_t ShadowAttr = 8;    // dark grey on black, for box shadows
    // Heap copies of the screen by slot (index 0 is slot 1); null when empty.
    void* slots[ScreenSlots] = {};
};

// Start-up: no slot saved (the heap's own start-up frees old copies), the
// rows of the text screen, the shadow attribute.
void StartWindowKit();
WindowKitState& WindowKit();
inline uint8_t& ScreenLines() {
    return WindowKit().ScreenLines;
}
inline uint8_t& ShadowAttr() {
    return WindowKit().ShadowAttr;
}

// Bytes one slot's copy takes on the heap: the cells and the cursor.
int64_t SavedScreenBytes();
// Copies every cell and the cursor's position and shape under slot 1 to 10.
// A slot out of range or too little heap leaves the slot empty, silently; a
// slot saved before is saved again.
// The copy is a heap block like any other: a Release back to a mark taken
// before the save frees it, and the slot must not be restored after that.
void SaveScreen(uint8_t slot);
// Puts a saved slot's cells back, then the cursor's position and shape; the
// copy stays, so the slot can be restored again. An empty slot does nothing.
void RestoreScreen(uint8_t slot);
// Frees a slot's copy; an empty slot does nothing.
void DisposeScreen(uint8_t slot);
bool ScreenSaved(uint8_t slot);

// count cells between a byte offset of the video segment and a buffer (two
// bytes a cell, character first), each access after the retrace wait when
// that is on.
void CopyFromScreen(uint16_t source, void* destination, uint16_t count);
void CopyToScreen(const void* source, uint16_t destination, uint16_t count);

// Cursor position (1-based) and shape (start and end scan line), from the BIOS.
void GetCursor(uint8_t& col, uint8_t& row, uint8_t& top, uint8_t& bottom);
void MoveCursor(uint8_t col, uint8_t row);
// Interrupt 10h function 02h with col - 1 and row - 1 on the active page.
void SetCursorPos(int col, int row);
// Interrupt 10h function 01h.
void SetCursorShape(uint8_t top, uint8_t bottom);
void InsertCursor();  // lines 8 to 13 on a monochrome screen, else 4 to 7
void NormalCursor();  // lines 12 to 13 on a monochrome screen, else 6 to 7
void HideCursor();    // start line 14, end line 0

}  // namespace textscreen
