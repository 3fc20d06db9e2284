// The GIF87a reader: the file in 64000-byte records, the header fields, the
// colour table turned into palette-register bytes (colours 16 and up
// reduced to the nearest of the first 16), and the image's data sub-blocks
// gathered into one contiguous CodeBuffer with a chain of spill buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "dos/dos_file.h"

namespace logoview {

// The viewer's two allocation sizes.
inline constexpr int DataBufferSize = 64000;
inline constexpr int PlaneBufferSize = 38400;

struct GifReaderState {
    dos::DosFile gifFile;
    // A picture held in memory reads through the same records (tests,
    // benchmarks, the fuzz target); nullptr for the GifFile.
    const uint8_t* memoryFile = nullptr;
    size_t memorySize = 0, memoryPos = 0;

    uint8_t* readBuffer = nullptr;
    int readLength = 0;    // bytes the last record brought
    uint16_t readPos = 0;  // next header byte in the ReadBuffer
    bool pastEnd = false;  // a byte was asked for beyond the end of the file

    uint8_t* codeBuffer = nullptr;
    int codeLength = 0;  // bytes of LZW data in the CodeBuffer
    // Spill buffers in file order, not yet merged; the first may be merged
    // in part (spillTaken bytes), the last filled in part (spillFill bytes).
    std::deque<uint8_t*> spills;
    int spillTaken = 0;
    int spillFill = 0;
    int spillCount = 0;

    bool globalTable = false;
    bool localTable = false;
    int bitsPerPixel = 1;
    uint16_t colourCount = 2;
    uint16_t colourMask = 1;
    uint8_t backgroundIndex = 0;
    uint16_t imageWidth = 0;
    uint16_t imageHeight = 0;
    bool interlaced = false;
    uint8_t minCodeSize = 0;
    // Entries 0-15 palette-register bytes (rgbRGB); after ReducePalette,
    // entries 16 and up the number of their nearest first-16 entry.
    uint8_t palette[256] = {};
};

void StartGifReader();
GifReaderState& GifReader();

// Each allocates its size, or sets text mode 3, writes the memory message
// and ends the program with exit code 0.
void AllocDataBuffer(uint8_t*& buffer);
void AllocPlaneBuffer(uint8_t*& buffer);
void FreeDataBuffer(uint8_t*& buffer);
void FreePlaneBuffer(uint8_t*& buffer);
[[noreturn]] void StopOutOfMemory();

// Opens the file for reading and writing, the run time's default mode, so a
// read-only file does not open. Result: the DOS error code, 0 on success.
int OpenGifFile(std::string_view name);
// Reads from memory instead of a file; the bytes must outlive the reading.
void OpenGifMemory(const uint8_t* bytes, size_t size);
// Closes the file: the DOS error code.
int CloseGifFile();

// The next record into the ReadBuffer; its error state is dropped.
void ReadNextRecord();
// The next byte of the file. Past the end of a full record the next record
// is read; past the end of the file it gives 0, sets pastEnd and does not
// advance.
uint8_t NextByte();
uint16_t NextWord();

// A colour component's 2-bit code: its level (top two bits) with 1 and 2
// exchanged, so bit 0 is the two-thirds and bit 1 the one-third intensity.
uint8_t ComponentLevel(uint8_t component);
// The palette-register byte (rgbRGB) of a colour.
uint8_t PaletteByte(uint8_t red, uint8_t green, uint8_t blue);
void ReducePalette();

// The header after the signature: screen descriptor, global colour table,
// extension blocks (skipped), image descriptor, local colour table, code size.
void ReadHeaders();
// The data sub-blocks into the CodeBuffer and spill buffers; stops at the
// terminating count byte or at the end of the file.
void UnpackSubBlocks();
// Moves the unread tail of the CodeBuffer to its start and fills the rest
// from the spill chain; bitPosition becomes the position in the moved data.
void MergeSpill(uint32_t& bitPosition);
// Frees spill buffers the decoder did not reach.
void FreeSpills();

}  // namespace logoview
