// A GIF87a writer of our own: the LZW encoder and the file layout, with the
// knobs the viewer's fixtures need (code size, clear codes mid-stream,
// interlace, sub-block sizes, colour tables, extension blocks, cut streams).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

// A picture of palette indices, row by row, and the colours they name.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height indices
    std::vector<Rgb> colours;     // 2 to 256 entries, a power of two

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct LzwOptions {
    int minCodeSize = 8;  // 2 to 8 (1 is accepted, but a run can need a code it cannot hold)
    int clearEvery = 0;   // a clear code after this many codes; 0: only when the table is full
    bool clearWhenFull = true;  // false: the table stays full and codes go on at 12 bits
    bool leadingClear = true;   // the stream opens with a clear code
    bool endCode = true;        // the stream ends with the end code
};

// The LZW code stream, packed least significant bit first, not yet split
// into sub-blocks.
std::vector<uint8_t> EncodeLzw(const uint8_t* pixels, size_t count, const LzwOptions& options);

struct GifOptions {
    std::string signature = "GIF87a";
    int minCodeSize = 0;  // 0: the bits per pixel, at least 2
    LzwOptions lzw;       // its minCodeSize is replaced by the one above
    bool interlace = false;
    bool globalTable = true;
    bool localTable = false;                       // the picture's colours as a local table
    std::vector<Rgb> localColours;                 // used in place of the picture's when not empty
    std::vector<uint8_t> subBlockSizes = {255};    // used in turn, 1 to 255 each
    std::vector<std::vector<uint8_t>> extensions;  // whole blocks, written before the image
    int bitsPerPixelField = 0;  // 0: from the colour count; else the screen flags' value
    int left = 0, top = 0;
    int screenWidth = 0, screenHeight = 0;  // 0: the picture's size
    uint8_t background = 0;
    bool trailer = true;
};

// Bits needed for a colour count (1 for 2 colours, 8 for 256).
int BitsForColours(size_t colourCount);

std::vector<uint8_t> WriteGif(const IndexedPicture& picture, const GifOptions& options = {});

// A comment extension block ("!" FEh) carrying text, for fixtures.
std::vector<uint8_t> CommentExtension(const std::string& text);

// The rows of a picture in the order the GIF interlace stores them.
std::vector<int> InterlaceOrder(int height);

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tools
