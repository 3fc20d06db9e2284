/*
 * Keeps copies of the text screen in numbered slots and drives the hardware cursor through BIOS
 * video calls. A save stores a header with the cursor and the cell count, then the cells, in one
 * heap block owned by its slot until DisposeScreen frees it. StartWindowKit must run first, since
 * the row count it sets fixes how much a save copies. Cells pass through LoadCell and StoreCell,
 * so the retrace wait applies to them too.
 */
#include "textscreen/window_kit.h"

#include <cstring>

#include "pc/heap.h"
#include "pc/regs.h"
#include "pc/video.h"
#include "textscreen/screen_primitives.h"

namespace textscreen {

namespace {

WindowKitState kit;

// What a saved copy holds before its cells.
struct SavedHeader {
    uint8_t col, row, top, bottom;
    // Kept with the copy so that a restore uses the size at the time of the save, whatever
    // ScreenLines is by then.
    uint16_t cells;
};

bool SlotInRange(uint8_t slot) {
    return slot >= 1 && slot <= ScreenSlots;
}

// The BIOS keeps a cursor position for each display page, so reading or moving it needs the page
// now shown.
uint8_t ActivePage() {
    pc::Regs r;
    r.ax = 0x0F00;
    pc::Intr(0x10, r);
    return r.bh();
}

}  // namespace

WindowKitState& WindowKit() {
    return kit;
}

void StartWindowKit() {
    kit = WindowKitState();
    int rows = pc::ScreenRows();
    kit.ScreenLines = static_cast<uint8_t>(rows >= 1 && rows <= pc::MaxTextRows ? rows : 25);
}

int64_t SavedScreenBytes() {
    // Each row takes 80 cells of 2 bytes, so 25 rows need 4000 bytes after the header.
    return static_cast<int64_t>(sizeof(SavedHeader)) + kit.ScreenLines * 160;
}

bool ScreenSaved(uint8_t slot) {
    // The range test comes first and guards the array index; restoring and disposing rely on it to
    // ignore bad or empty slots.
    return SlotInRange(slot) && kit.slots[slot - 1] != nullptr;
}

void SaveScreen(uint8_t slot) {
    if (!SlotInRange(slot)) return;
    // A reference to the slot itself, so that when DisposeScreen clears it, the test for an empty
    // slot below sees that and allocates anew.
    void*& copy = kit.slots[slot - 1];
    // The rows may have changed since the last save: the old copy is sized for those.
    if (copy) {
        SavedHeader old;
        std::memcpy(&old, copy, sizeof old);
        if (old.cells != kit.ScreenLines * 80) DisposeScreen(slot);
    }
    if (!copy) {
        int64_t bytes = SavedScreenBytes();
        // With too little memory the slot stays empty and nothing is reported; ScreenSaved tells a
        // caller whether the save worked. A copy of another size has already been freed by then.
        if (pc::MaxAvail() < bytes) return;
        copy = pc::GetMem(bytes);
        if (!copy) return;
    }
    SavedHeader header;
    GetCursor(header.col, header.row, header.top, header.bottom);
    header.cells = static_cast<uint16_t>(kit.ScreenLines * 80);
    std::memcpy(copy, &header, sizeof header);
    CopyFromScreen(0, static_cast<char*>(copy) + sizeof header, header.cells);
}

void RestoreScreen(uint8_t slot) {
    if (!ScreenSaved(slot)) return;
    const void* copy = kit.slots[slot - 1];
    SavedHeader header;
    std::memcpy(&header, copy, sizeof header);
    // The copy stays in its slot, so the same screen can be restored again.
    CopyToScreen(static_cast<const char*>(copy) + sizeof header, 0, header.cells);
    MoveCursor(header.col, header.row);
    SetCursorShape(header.top, header.bottom);
}

void DisposeScreen(uint8_t slot) {
    if (!ScreenSaved(slot)) return;
    pc::FreeMem(kit.slots[slot - 1]);
    // Clearing the slot makes a second dispose do nothing and lets a later save allocate again.
    kit.slots[slot - 1] = nullptr;
}

void CopyFromScreen(uint16_t source, void* destination, uint16_t count) {
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i) {
        uint16_t cell = LoadCell(source + 2 * i);
        out[2 * i] = static_cast<unsigned char>(cell & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(cell >> 8);
    }
}

void CopyToScreen(const void* source, uint16_t destination, uint16_t count) {
    const auto* in = static_cast<const unsigned char*>(source);
    for (int i = 0; i < count; ++i)
        StoreCell(destination + 2 * i, static_cast<uint16_t>(in[2 * i + 1] << 8 | in[2 * i]));
}

void GetCursor(uint8_t& col, uint8_t& row, uint8_t& top, uint8_t& bottom) {
    pc::Regs r;
    r.ax = 0x0300;
    r.set_bh(ActivePage());
    pc::Intr(0x10, r);
    // The BIOS counts columns and rows from 0, the toolkit from 1; SetCursorPos subtracts the 1
    // again.
    col = static_cast<uint8_t>(r.dl() + 1);
    row = static_cast<uint8_t>(r.dh() + 1);
    top = r.ch();
    bottom = r.cl();
}

void MoveCursor(uint8_t col, uint8_t row) {
    SetCursorPos(col, row);
}

void SetCursorPos(int col, int row) {
    pc::Regs r;
    r.ax = 0x0200;
    r.set_bh(ActivePage());
    r.set_dl(static_cast<uint8_t>(col - 1));
    r.set_dh(static_cast<uint8_t>(row - 1));
    pc::Intr(0x10, r);
}

void SetCursorShape(uint8_t top, uint8_t bottom) {
    pc::Regs r;
    r.ax = 0x0100;
    r.set_ch(top);
    r.set_cl(bottom);
    pc::Intr(0x10, r);
}

void InsertCursor() {
    // Cursor shapes are given in scan lines, and the monochrome character cell has more of them,
    // so each kind of screen needs its own pair.
    if (VideoSegment() == pc::MonoSegment)
        SetCursorShape(8, 13);
    else
        SetCursorShape(4, 7);
}

void NormalCursor() {
    if (VideoSegment() == pc::MonoSegment)
        SetCursorShape(12, 13);
    else
        SetCursorShape(6, 7);
}

void HideCursor() {
    SetCursorShape(14, 0);
}

}  // namespace textscreen
