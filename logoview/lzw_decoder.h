// The LZW decoder of GIF: codes packed least significant bit first, one bit
// wider than the minimum code size at first, growing to 12 bits; clear and
// end codes. It decodes the reader's CodeBuffer straight into a one-row
// buffer and hands over every completed row; there is no picture buffer.
//
// Beside each table entry it keeps the string's length, its last one to
// eight pixels as one word and the code of the rest, so a string is written
// backwards into the row eight pixels at a time; its first pixel is read
// back from the row.
#pragma once

#include <cstdint>

namespace logoview {

inline constexpr int MaxCodes = 4096;
inline constexpr int MaxStringLength = 4096;
inline constexpr int RowCapacity = 65535;  // the widest ImageWidth
// Room behind a row for a whole string and one word's overhang.
inline constexpr int RowSlack = MaxStringLength + 16;

// Why decoding ended.
enum class DecodeEnd {
    EndCode,        // the end code
    DataEnded,      // the data ran out before an end code
    BadCode,        // a code naming an entry never written
    BadCodeSize,    // a minimum code size outside 1 to 8
    ClearThenStop,  // an end or clear code right after a clear code
    NoMoreRows,     // the row sink wanted no more rows
    NoWidth,        // ImageWidth 0: nothing to draw
};

// A completed row of `width` pixels; false: no later row can show.
using RowSink = bool (*)(const uint8_t* row, int width, void* context);

struct LzwDecoderState {
    uint32_t bitPos = 0;
    uint16_t codeWidth = 0;
    uint8_t initialCodeWidth = 0;
    uint16_t clearCode = 0, endCode = 0, firstFreeCode = 0;
    uint16_t nextCode = 0;
    uint16_t widthLimit = 0;
    uint16_t codeMask = 0;
    // Codes below it stand for a pixel: the colour count or the clear code,
    // whichever is smaller.
    uint16_t literalLimit = 0;
    uint16_t oldCode = 0;
    uint8_t firstChar = 0;
    bool codeSizeValid = false;

    // One entry a code, all a string needs in one place.
    struct Entry {
        uint64_t tail = 0;  // the last ((length - 1) mod 8) + 1 pixels, first in the low byte
        uint16_t length = 0;
        uint16_t tailPrefix = 0;  // the code of the pixels before them
    };
    Entry table[MaxCodes] = {};

    int currentColumn = 0;
    uint8_t rowBuffer[RowCapacity + RowSlack] = {};
};

void StartDecoder();
LzwDecoderState& Decoder();

// The code parameters from the reader's MinCodeSize and colour count.
void SetUpDecoder();
void ResetCodeTable();

// Decodes the reader's data, handing each completed row to sink.
DecodeEnd DecodeRows(RowSink sink, void* context);
// Decodes and draws: the row writer starts afresh, every row goes to DrawRow.
DecodeEnd DecodeImage();

}  // namespace logoview
