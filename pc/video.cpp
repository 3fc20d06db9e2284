/*
 * Models the display adapter's text memory, BIOS data bytes and video calls on one shared
 * VideoState. Reads and writes come as segment and offset, become a linear address, and go to the
 * EGA planes, the text cells or a few low-memory bytes computed on the spot. Mode changes pass
 * through SetModeState, which restores default rows, cursor and palette, so anything that should
 * differ has to be set after it. Screen writes and BIOS mode or row changes raise fullScreen. Intr
 * routes a program's register calls to this video BIOS, the keyboard buffer or the mouse driver.
 */
#include "pc/video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pc/ega.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"

namespace pc {

const uint8_t DefaultEgaPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                       0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

namespace {

// A reference, not a copy: assigning to it as a whole in StartVideo replaces the shared state that
// Video() users see too.
VideoState& video = video_detail::state;

// Where the mouse driver's entry point sits in the emulated memory.
constexpr uint16_t MouseVectorSegment = 0xC800;
// Together they make linear address C8100h, which PeekAnyByte answers for specially.
constexpr uint16_t MouseVectorOffset = 0x0100;

bool IsTextModeNumber(int mode) {
    return mode <= 3 || mode == 7;
}

// Text modes exist on all adapters; of the graphics modes there is just 10h, and a CGA lacks it.
bool AdapterHasMode(Adapter adapter, int mode) {
    if (IsTextModeNumber(mode)) return true;
    return mode == 0x10 && adapter != Adapter::Cga;
}

// A cell is two bytes, character first and attribute second: here a space in light grey on black.
void ClearText() {
    for (int i = 0; i < TextBytes; i += 2) {
        video.text[i] = 0x20;
        video.text[i + 1] = 0x07;
    }
}

// The size in bytes of the visible text, so it follows the row count; TextOffset uses it as the
// end of the text window.
int TextLimit() {
    return video.rows * TextColumns * 2;
}

// Rows go back to 25 whatever they were, so a 43 or 50 row screen must be asked for again after a
// mode set. Without clear, the text cells and the EGA planes keep their contents; the caller then
// resets the EGA registers itself.
void SetModeState(uint8_t mode, bool clear) {
    video.mode = mode;
    video.rows = 25;
    if (clear) ClearText();
    video.cursorCol = 0;
    video.cursorRow = 0;
    if (mode == 7) {
        video.cursorStart = 11;
        video.cursorEnd = 12;
    } else {
        video.cursorStart = 6;
        video.cursorEnd = 7;
    }
    std::memcpy(video.palette, DefaultEgaPalette, sizeof video.palette);
    video.overscan = 0;
    video.borderColour = 0;
    if (mode == 0x10 && clear) ResetEga();
}

// Linear address to an offset in the text screen, or -1.
long TextOffset(uint32_t linear) {
    // In graphics mode the text window is closed: reads there find nothing and writes are dropped.
    if (!IsTextModeNumber(video.mode)) return -1;
    uint32_t base = video.mode == 7 ? 0xB0000 : 0xB8000;
    if (linear < base) return -1;
    uint32_t off = linear - base;
    return off < static_cast<uint32_t>(TextLimit()) ? static_cast<long>(off) : -1;
}

uint8_t ReadLowMemory(uint32_t linear) {
    // Interrupt table: only the mouse vector (33h) is filled in.
    if (linear >= 0xCC && linear < 0xD0) {
        if (!video.mouseVectorSet) return 0;
        // Vector 33h sits at 33h * 4 = CCh, offset word first, then segment, low byte before high.
        // The bytes from CCh to CFh therefore read 00, 01, 00, C8.
        uint16_t word = linear < 0xCE ? MouseVectorOffset : MouseVectorSegment;
        return (linear & 1) ? word >> 8 : word & 0xFF;
    }
    if (linear < 0x400) return 0;
    // The BIOS data area at segment 40h, worked out from the live state at each read, so there is
    // no second copy to keep in step. Writes to these addresses do not reach it.
    switch (linear) {
        case 0x449:
            return video.mode;
        case 0x44A:
            return TextColumns;
        case 0x44B:
            return 0;
        case 0x44C:
            return (TextLimit() & 0xFF);
        case 0x44D:
            return (TextLimit() >> 8) & 0xFF;
        case 0x450:
            return static_cast<uint8_t>(video.cursorCol);
        case 0x451:
            return static_cast<uint8_t>(video.cursorRow);
        case 0x460:
            return video.cursorEnd;
        case 0x461:
            return video.cursorStart;
        case 0x462:
            return 0;
        case 0x463:
            // The low byte of the CRT controller's port, 3B4h for monochrome and 3D4h for colour;
            // the high byte follows at 464h.
            return video.mode == 7 ? 0xB4 : 0xD4;
        case 0x464:
            return 0x03;
        case 0x484:
            // The BIOS keeps the number of the last row, so 25 rows read as 24.
            return static_cast<uint8_t>(video.rows - 1);
        case 0x485:
            // Character height in scan lines: 25 rows of 16 make the VGA's 400 lines, and 25 of 14
            // make the EGA's 350.
            return video.rows > 25 ? 8 : (video.adapter == Adapter::Vga ? 16 : 14);
        default:
            return 0;
    }
}

// The format must take exactly one int; text longer than 63 characters is cut.
void Trace(const char* format, int value) {
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    TheHost().Trace(line);
}

}  // namespace

void StartVideo(const PcSettings& settings) {
    video = VideoState{};
    video.adapter = settings.adapter;
    int mode = settings.videoMode;
    // A mode the adapter lacks, such as 10h on a CGA, turns into mode 3 rather than failing.
    if (!AdapterHasMode(video.adapter, mode)) mode = 3;
    SetModeState(static_cast<uint8_t>(mode), true);
    if (IsTextModeNumber(mode)) {
        int rows = settings.screenRows;
        // 50 rows need a VGA, and 43 rows an EGA or VGA; otherwise the screen gets 25. This comes
        // after SetModeState, which would put the rows back to 25.
        if (rows == 50 && video.adapter != Adapter::Vga) rows = 25;
        if (rows == 43 && video.adapter == Adapter::Cga) rows = 25;
        video.rows = rows;
    }
    video.mouseVectorSet = settings.mouse != MouseSetting::None;
    video.mouseVectorIret = settings.mouse == MouseSetting::Iret;
    video.fullScreen = false;
}

// B800h:0010h becomes linear B8010h, byte 16 of the colour text screen. A write to the graphics
// window outside mode 10h, or to an address that is not on the screen, changes nothing and does
// not raise fullScreen.
void PokeAnyByte(uint16_t segment, uint16_t offset, uint8_t value) {
    uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    if (linear >= 0xA0000 && linear < 0xB0000) {
        if (video.mode == 0x10) {
            EgaWrite(static_cast<uint16_t>(linear - 0xA0000), value);
            video.fullScreen = true;
        }
        return;
    }
    long t = TextOffset(linear);
    if (t >= 0) {
        video.text[t] = value;
        video.fullScreen = true;
    }
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    PokeByte(segment, offset, value & 0xFF);
    // The cast wraps offset FFFFh to 0 in the same segment, as a 16-bit address does, instead of
    // running on into the next one.
    PokeByte(segment, static_cast<uint16_t>(offset + 1), value >> 8);
}

void SetResetPixelsAnyMode(uint16_t offset, const uint8_t* colours, int count,
                           uint8_t& lastSetReset) {
    for (int x = 0; x < count; ++x) {
        // lastSetReset carries over between calls to save port writes, so the caller must keep it
        // equal to what the set/reset register holds.
        if (colours[x] != lastSetReset) {
            OutWord(GcIndexPort, static_cast<uint16_t>(GcSetReset | (colours[x] << 8)));
            lastSetReset = colours[x];
        }
        // The mask lets through one pixel, leftmost in the top bit: for x = 10 it is 80h >> 2 =
        // 20h, in the byte at offset + 1.
        OutWord(GcIndexPort, static_cast<uint16_t>(GcBitMask | ((0x80 >> (x & 7)) << 8)));
        const uint16_t at = static_cast<uint16_t>(offset + x / 8);
        // The value is not wanted, but the read loads the latches, from which the write below
        // restores the other seven pixels. Without it they would take stale latch contents.
        PeekByte(GraphicsSegment, at);
        PokeByte(GraphicsSegment, at, 0xFF);
    }
}

void MoveFromMemory(uint16_t segment, uint16_t offset, uint8_t* dest, int count) {
    if (segment == GraphicsSegment && Video().mode == 0x10) {
        // The part up to the end of the segment, then the rest from 0.
        int first = std::min(count, PlaneBytes - offset);
        EgaReadBlock(offset, dest, first);
        // Goes round more than once when count is larger than a whole plane, each time from offset
        // 0 again.
        for (int done = first; done < count; done += PlaneBytes)
            EgaReadBlock(0, dest + done, std::min(count - done, PlaneBytes));
        return;
    }
    for (int i = 0; i < count; ++i)
        dest[i] = PeekAnyByte(segment, static_cast<uint16_t>(offset + i));
}

// Low memory is tested first, then the graphics window, the text screen and the mouse entry; an
// address that none of them claims reads as FFh. At the entry, CFh is the IRET opcode, by which a
// program can tell that no usable driver stands behind the vector.
uint8_t PeekAnyByte(uint16_t segment, uint16_t offset) {
    uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    if (linear < 0x500) return ReadLowMemory(linear);
    if (linear >= 0xA0000 && linear < 0xB0000) {
        return video.mode == 0x10 ? EgaRead(static_cast<uint16_t>(linear - 0xA0000)) : 0xFF;
    }
    long t = TextOffset(linear);
    if (t >= 0) return video.text[t];
    // The mouse driver's entry: a bare IRET when the setting says so.
    if (video.mouseVectorSet &&
        linear == (static_cast<uint32_t>(MouseVectorSegment) << 4) + MouseVectorOffset)
        return video.mouseVectorIret ? 0xCF : 0xEB;
    return 0xFF;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    uint16_t lo = PeekByte(segment, offset);
    uint16_t hi = PeekByte(segment, static_cast<uint16_t>(offset + 1));
    return static_cast<uint16_t>(lo | (hi << 8));
}

uint8_t InByte(uint16_t port) {
    if (port == 0x3DA || port == 0x3BA) {
        // Status: bit 0 display disabled (retrace), bit 3 vertical retrace.
        // They cycle with every read, as a display's would with time.
        uint32_t n = video.statusReads++;
        // Bit 0 goes 0, 0, 1, 1 over each four reads, and the last four of every 64 give 09h,
        // which also sets bit 3. A loop that waits for either bit to come or go therefore ends
        // after a bounded number of reads, without real time passing.
        uint8_t v = 0;
        if ((n & 3) >= 2) v |= 0x01;
        if ((n & 63) >= 60) v |= 0x09;
        return v;
    }
    if (port >= SeqIndexPort && port <= GcDataPort) return EgaPortRead(port);
    return 0xFF;
}

bool BiosSetMode(uint8_t requested) {
    // Bit 7 of the request means "keep the screen memory": 83h sets mode 3 and leaves the text as
    // it was. A mode the adapter lacks returns false before any state changes.
    uint8_t mode = requested & 0x7F;
    bool clear = !(requested & 0x80);
    if (!AdapterHasMode(video.adapter, mode)) return false;
    SetModeState(mode, clear);
    // Kept planes: only the registers start again.
    if (mode == 0x10 && !clear) ResetEgaRegisters();
    video.fullScreen = true;
    ++video.modeSets;
    Trace("mode %02Xh", mode);
    return true;
}

uint8_t BiosGetMode() {
    return video.mode;
}

void BiosSetRows(int rows) {
    if (!IsTextModeNumber(video.mode) || video.adapter == Adapter::Cga) return;
    // Any other number, such as the 0 that Int10 passes for the 8-line font, asks for the most
    // rows the adapter has: 50 on a VGA, 43 on an EGA.
    if (rows != 25 && rows != 43 && rows != 50) rows = video.adapter == Adapter::Vga ? 50 : 43;
    if (rows == 50 && video.adapter != Adapter::Vga) rows = 43;
    video.rows = rows;
    // Cells beyond the new last row are no longer on the screen.
    for (int i = rows * TextColumns * 2; i < TextBytes; i += 2) {
        video.text[i] = 0x20;
        video.text[i + 1] = 0x07;
    }
    // Keeps the cursor on the screen when it shrinks: from row 49, a change to 25 rows moves it to
    // row 24.
    if (video.cursorRow >= rows) video.cursorRow = rows - 1;
    video.fullScreen = true;
    ++video.modeSets;
    Trace("rows %d", rows);
}

int ScreenRows() {
    return video.rows;
}

bool IsTextMode() {
    return IsTextModeNumber(video.mode);
}

void BiosSetCursorPos(int row, int col) {
    // Limited to what a byte register can hold, not to the screen, so a program can park the
    // cursor out of sight below the last row and read the same position back.
    if (row < 0) row = 0;
    if (col < 0) col = 0;
    if (row > 255) row = 255;
    if (col > 255) col = 255;
    video.cursorRow = row;
    video.cursorCol = col;
}

void BiosGetCursor(int& row, int& col, uint8_t& start, uint8_t& end) {
    row = video.cursorRow;
    col = video.cursorCol;
    start = video.cursorStart;
    end = video.cursorEnd;
}

void BiosSetCursorShape(uint8_t start, uint8_t end) {
    video.cursorStart = start;
    video.cursorEnd = end;
}

void BiosSetColour(uint8_t bh, uint8_t bl) {
    if (bh == 0) {
        // The whole byte is kept in borderColour, while overscan takes its low four bits: 1Eh
        // gives 0Eh.
        video.borderColour = bl;
        video.overscan = bl & 0x0F;
    } else if (bh == 1) {
        video.cgaPalette = bl & 1;
    }
}

void BiosSetAllPalette(const uint8_t table[17]) {
    // Palette entries have six bits, two for each of red, green and blue, so higher bits are
    // dropped. The 17th byte is the overscan and is stored as it comes.
    for (int i = 0; i < 16; ++i) video.palette[i] = table[i] & 0x3F;
    video.overscan = table[16];
}

void Int10(Regs& r, const uint8_t* table) {
    // Calls that the adapter does not support leave the registers alone, and programs detect the
    // hardware by that: a VGA answers function 1Ah with 1Ah in AL, while an EGA or CGA leaves AL
    // at 0.
    switch (r.ah()) {
        case 0x00:
            BiosSetMode(r.al());
            break;
        case 0x01:
            BiosSetCursorShape(r.ch(), r.cl());
            break;
        case 0x02:
            // There is one display page, so a cursor move for another page is ignored.
            if (r.bh() == 0) BiosSetCursorPos(r.dh(), r.dl());
            break;
        case 0x03: {
            int row, col;
            uint8_t start, end;
            BiosGetCursor(row, col, start, end);
            r.set_dh(static_cast<uint8_t>(row));
            r.set_dl(static_cast<uint8_t>(col));
            r.set_ch(start);
            r.set_cl(end);
            break;
        }
        case 0x0B:
            BiosSetColour(r.bh(), r.bl());
            break;
        case 0x0F:
            r.set_al(video.mode);
            r.set_ah(TextColumns);
            r.set_bh(0);
            break;
        case 0x10:
            if (video.adapter == Adapter::Cga) break;
            if (r.al() == 0x00 && r.bl() < 16)
                video.palette[r.bl()] = r.bh() & 0x3F;
            else if (r.al() == 0x01)
                video.overscan = r.bh();
            else if (r.al() == 0x02 && table)
                BiosSetAllPalette(table);
            break;
        case 0x11:
            // Loading the 8-line font brings the most rows; the 14 and 16 line fonts below bring
            // back 25.
            if (r.al() == 0x12 || r.al() == 0x02)
                BiosSetRows(0);
            else if (r.al() == 0x11 || r.al() == 0x14 || r.al() == 0x01 || r.al() == 0x04)
                BiosSetRows(25);
            break;
        case 0x12:
            if (r.bl() == 0x10 && video.adapter != Adapter::Cga) {
                r.set_bh(video.mode == 7 ? 1 : 0);
                r.set_bl(3);  // 256 KiB
                r.set_ch(0);
                r.set_cl(9);
            } else if (r.bl() == 0x32 && video.adapter == Adapter::Vga) {
                r.set_al(0x12);
            }
            break;
        case 0x1A:
            if (r.al() == 0 && video.adapter == Adapter::Vga) {
                r.set_al(0x1A);
                r.set_bl(video.mode == 7 ? 7 : 8);
                r.set_bh(0);
            }
            break;
        case 0x1C:
            if (video.adapter == Adapter::Vga && r.al() == 0) {
                r.set_al(0x1C);
                r.bx = 0x20;
            }
            break;
        default:
            break;
    }
}

void Intr(uint8_t number, Regs& r, const uint8_t* table) {
    switch (number) {
        case 0x10:
            Int10(r, table);
            break;
        case 0x16:
            if (r.ah() == 0x00 || r.ah() == 0x10) {
                // Waits until a key is there and takes it out of the buffer. The character goes to
                // AL and the scan code to AH.
                KeyPair k = BiosReadKey();
                r.ax = static_cast<uint16_t>(k.ch | (k.scan << 8));
            } else if (r.ah() == 0x01 || r.ah() == 0x11) {
                if (BiosKeyWaiting()) {
                    // A look, not a read: the key at the head stays for a later function 0.
                    // BiosKeyWaiting has just confirmed that there is one, so the head slot is
                    // valid.
                    KeyboardState& kb = Keyboard();
                    KeyPair k = kb.buffer[kb.head];
                    r.ax = static_cast<uint16_t>(k.ch | (k.scan << 8));
                    r.flags &= ~0x40;
                } else {
                    r.flags |= 0x40;  // ZF: nothing waiting
                }
            } else if (r.ah() == 0x02) {
                // Reports no shift, Ctrl or Alt key held, since the keyboard state does not track
                // them.
                r.set_al(0);
            }
            break;
        case 0x33:
            // With no vector, or one that leads to a bare return, the call changes no register, so
            // a program's reset still finds 0 in AX.
            if (video.mouseVectorSet && !video.mouseVectorIret) Int33(r);
            break;
        default:
            break;
    }
}

}  // namespace pc
