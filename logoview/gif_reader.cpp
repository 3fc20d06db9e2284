#include "logoview/gif_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "pc/console.h"
#include "pc/heap.h"
#include "pc/runtime.h"

namespace logoview {

namespace {

GifReaderState reader;

// A colour component's 2-bit code: its level (top two bits) with 1 and 2
// exchanged, so bit 0 is the two-thirds and bit 1 the one-third intensity.
constexpr uint8_t CodeOfLevel[4] = {0, 2, 1, 3};

// The palette-register byte (rgbRGB) of each red, green and blue level.
constexpr auto PaletteByteOfLevels = [] {
    std::array<uint8_t, 64> table{};
    for (int i = 0; i < 64; ++i) {
        const int r = CodeOfLevel[i >> 4], g = CodeOfLevel[(i >> 2) & 3], b = CodeOfLevel[i & 3];
        table[i] = static_cast<uint8_t>(((r >> 1) & 1) * 32 + ((g >> 1) & 1) * 16 +
                                        ((b >> 1) & 1) * 8 + (r & 1) * 4 + (g & 1) * 2 + (b & 1));
    }
    return table;
}();

void Allocate(uint8_t*& buffer, int size) {
    if (pc::MaxAvail() < size) StopOutOfMemory();
    buffer = static_cast<uint8_t*>(pc::GetMemUncleared(size));
    if (!buffer) StopOutOfMemory();
}

void Release(uint8_t*& buffer) {
    if (buffer) pc::FreeMem(buffer);
    buffer = nullptr;
}

// Colour table entries 0 to ColourCount - 1 into the palette.
void ReadColourTable() {
    const int bytes = 3 * reader.colourCount;
    if (reader.readPos + bytes <= reader.readLength) {
        // The whole table in this record: NextByte's checks cannot fire.
        const uint8_t* rgb = reader.readBuffer + reader.readPos;
        for (int i = 0; i < reader.colourCount; ++i, rgb += 3)
            reader.palette[i] = PaletteByte(rgb[0], rgb[1], rgb[2]);
        reader.readPos = static_cast<uint16_t>(reader.readPos + bytes);
        if (reader.colourCount > 16) ReducePalette();
        return;
    }
    for (int i = 0; i < reader.colourCount; ++i) {
        uint8_t red = NextByte();
        uint8_t green = NextByte();
        uint8_t blue = NextByte();
        reader.palette[i] = PaletteByte(red, green, blue);
    }
    if (reader.colourCount > 16) ReducePalette();
}

void SetColourCount(int bits) {
    reader.bitsPerPixel = bits;
    reader.colourCount = static_cast<uint16_t>(1 << bits);
    reader.colourMask = static_cast<uint16_t>(reader.colourCount - 1);
}

// An extension block after its introducer: the label, then sub-blocks up
// to a count byte of 0.
void SkipExtension() {
    NextByte();
    for (;;) {
        uint8_t count = NextByte();
        if (count == 0 || reader.pastEnd) return;
        for (int i = 0; i < count && !reader.pastEnd; ++i) NextByte();
    }
}

// Makes the next byte available in the ReadBuffer: false at the end of the file.
bool RecordHasByte() {
    if (reader.readPos < reader.readLength) return true;
    if (reader.readLength == DataBufferSize) {
        ReadNextRecord();
        if (reader.readLength > 0) return true;
    }
    reader.pastEnd = true;
    return false;
}

}  // namespace

void StartGifReader() {
    // Frees nothing: the heap starts afresh with the PC.
    reader = GifReaderState{};
}

GifReaderState& GifReader() {
    return reader;
}

[[noreturn]] void StopOutOfMemory() {
    pc::TextMode(pc::CO80);
    pc::WriteLn("Insufficient memory available!");
    pc::Exit(0);
}

void AllocDataBuffer(uint8_t*& buffer) {
    Allocate(buffer, DataBufferSize);
}
void AllocPlaneBuffer(uint8_t*& buffer) {
    Allocate(buffer, PlaneBufferSize);
}
void FreeDataBuffer(uint8_t*& buffer) {
    Release(buffer);
}
void FreePlaneBuffer(uint8_t*& buffer) {
    Release(buffer);
}

int OpenGifFile(std::string_view name) {
    reader.memoryFile = nullptr;
    return dos::OpenFile(name, dos::OpenReadWrite, reader.gifFile);
}

void OpenGifMemory(const uint8_t* bytes, size_t size) {
    dos::CloseFile(reader.gifFile);
    reader.memoryFile = bytes;
    reader.memorySize = bytes ? size : 0;
    reader.memoryPos = 0;
}

int CloseGifFile() {
    if (reader.memoryFile) {
        reader.memoryFile = nullptr;
        return 0;
    }
    return dos::CloseFile(reader.gifFile);
}

void ReadNextRecord() {
    int32_t done = 0;
    if (reader.memoryFile) {
        size_t left = reader.memorySize - reader.memoryPos;
        done = static_cast<int32_t>(std::min<size_t>(left, DataBufferSize));
        std::memcpy(reader.readBuffer, reader.memoryFile + reader.memoryPos, done);
        reader.memoryPos += done;
    } else if (dos::ReadFile(reader.gifFile, reader.readBuffer, DataBufferSize, done) != 0) {
        done = 0;
    }
    reader.readLength = std::clamp<int32_t>(done, 0, DataBufferSize);
    reader.readPos = 0;
}

uint8_t NextByte() {
    if (!RecordHasByte()) return 0;
    return reader.readBuffer[reader.readPos++];
}

uint16_t NextWord() {
    uint8_t low = NextByte();
    uint8_t high = NextByte();
    return static_cast<uint16_t>(low | (high << 8));
}

uint8_t ComponentLevel(uint8_t component) {
    return CodeOfLevel[component >> 6];
}

uint8_t PaletteByte(uint8_t red, uint8_t green, uint8_t blue) {
    return PaletteByteOfLevels[(red >> 6) * 16 + (green >> 6) * 4 + (blue >> 6)];
}

void ReducePalette() {
    // For each byte value the lowest of the first 16 entries holding it, and
    // the nearest values held at or below and at or above it: then each
    // entry's nearest first-16 entry is a look-up.
    constexpr uint8_t NoEntry = 0xFF;
    constexpr int Far = 1000;  // beyond any distance
    uint8_t owner[256];
    std::memset(owner, NoEntry, sizeof owner);
    for (int j = 15; j >= 0; --j) owner[reader.palette[j]] = static_cast<uint8_t>(j);
    int16_t below[256], above[256];
    int held = -Far;
    for (int v = 0; v < 256; ++v) {
        if (owner[v] != NoEntry) held = v;
        below[v] = static_cast<int16_t>(held);
    }
    held = 255 + Far;
    for (int v = 255; v >= 0; --v) {
        if (owner[v] != NoEntry) held = v;
        above[v] = static_cast<int16_t>(held);
    }
    for (int i = 16; i < reader.colourCount; ++i) {
        const int value = reader.palette[i];
        const int down = value - below[value], up = above[value] - value;
        const int distance = std::min(down, up);
        if (distance < 63) {
            // Of two values at one distance the lower entry number wins, as
            // in a search from entry 0.
            const uint8_t fromBelow = down == distance ? owner[below[value]] : NoEntry;
            const uint8_t fromAbove = up == distance ? owner[above[value]] : NoEntry;
            reader.palette[i] = std::min(fromBelow, fromAbove);
        } else {
            // Nothing strictly closer than 63: entry 16 takes 0, later ones
            // the number of the entry before.
            reader.palette[i] = i == 16 ? 0 : reader.palette[i - 1];
        }
    }
}

void ReadHeaders() {
    NextWord();  // logical screen width
    NextWord();  // logical screen height
    uint8_t flags = NextByte();
    reader.globalTable = (flags & 0x80) != 0;
    SetColourCount((flags & 7) + 1);
    reader.backgroundIndex = NextByte();
    NextByte();  // aspect
    if (reader.globalTable) ReadColourTable();

    uint8_t separator = NextByte();
    while (separator == '!' && !reader.pastEnd) {
        SkipExtension();
        separator = NextByte();
    }
    NextWord();  // image left: the picture is always drawn from the corner
    NextWord();  // image top
    reader.imageWidth = NextWord();
    reader.imageHeight = NextWord();
    uint8_t imageFlags = NextByte();
    reader.interlaced = (imageFlags & 0x40) != 0;
    reader.localTable = (imageFlags & 0x80) != 0;
    if (reader.localTable) {
        SetColourCount((imageFlags & 7) + 1);
        ReadColourTable();
    }
    reader.minCodeSize = NextByte();
}

void UnpackSubBlocks() {
    uint8_t* out = reader.codeBuffer;
    int written = 0;
    reader.codeLength = 0;
    reader.spillFill = 0;
    for (;;) {
        int count = NextByte();
        if (count == 0 || reader.pastEnd) break;
        while (count > 0) {
            if (!RecordHasByte()) break;
            int n = std::min({count, reader.readLength - reader.readPos, DataBufferSize - written});
            std::memcpy(out + written, reader.readBuffer + reader.readPos, n);
            reader.readPos = static_cast<uint16_t>(reader.readPos + n);
            written += n;
            count -= n;
            if (reader.spills.empty())
                reader.codeLength = written;
            else
                reader.spillFill = written;
            if (written == DataBufferSize) {
                // The write index reached the end of the buffer: a fresh
                // spill buffer takes what follows, even if nothing does.
                uint8_t* spill = nullptr;
                AllocDataBuffer(spill);
                reader.spills.push_back(spill);
                ++reader.spillCount;
                out = spill;
                written = 0;
                reader.spillFill = 0;
            }
        }
        if (reader.pastEnd) break;
    }
}

void MergeSpill(uint32_t& bitPosition) {
    int start = std::min<int>(static_cast<int>(bitPosition / 8), reader.codeLength);
    int filled = reader.codeLength - start;
    std::memmove(reader.codeBuffer, reader.codeBuffer + start, filled);
    while (filled < DataBufferSize && !reader.spills.empty()) {
        uint8_t* spill = reader.spills.front();
        int length = reader.spills.size() == 1 ? reader.spillFill : DataBufferSize;
        int n = std::min(DataBufferSize - filled, length - reader.spillTaken);
        std::memcpy(reader.codeBuffer + filled, spill + reader.spillTaken, n);
        filled += n;
        reader.spillTaken += n;
        if (reader.spillTaken == length) {
            FreeDataBuffer(reader.spills.front());
            reader.spills.pop_front();
            --reader.spillCount;
            reader.spillTaken = 0;
        }
    }
    reader.codeLength = filled;
    bitPosition %= 8;
}

void FreeSpills() {
    for (uint8_t*& spill : reader.spills) FreeDataBuffer(spill);
    reader.spills.clear();
    reader.spillCount = 0;
    reader.spillTaken = 0;
    reader.spillFill = 0;
}

}  // namespace logoview
