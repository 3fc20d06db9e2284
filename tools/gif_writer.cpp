/*
 * Builds a complete GIF in memory from a picture of palette indices, with a separate step that
 * saves bytes to disk. WriteGif lays down the header, colour tables, extensions and image
 * descriptor in stream order, puts the rows in interlaced order if asked, and hands the pixels to
 * EncodeLzw. The encoder looks up ever longer pixel strings in a hash table and sends their codes
 * through a bit packer, whose bytes WriteGif then cuts into length-prefixed sub-blocks. Sizes
 * written in the headers must agree with the data after them, so both are taken from the same
 * local values. No state outlives a call.
 */
#include "tools/gif_writer.h"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {

constexpr int MaxCodes = 4096;

// Codes packed from the least significant bit of each byte upward.
class BitPacker {
  public:
    // Fewer than 8 bits wait between calls, so a code of up to 12 bits fits the accumulator
    // easily. Codes 4, 1 and 6 at 3 bits each add up to 18Ch: byte 8Ch goes out and one bit stays.
    void Put(unsigned code, int width) {
        code &= (1u << width) - 1;
        accumulator_ |= static_cast<uint64_t>(code) << used_;
        used_ += width;
        while (used_ >= 8) {
            bytes_.push_back(static_cast<uint8_t>(accumulator_));
            accumulator_ >>= 8;
            used_ -= 8;
        }
    }
    // The last partial byte goes out with zeros in its unused high bits.
    std::vector<uint8_t> Finish() {
        if (used_ > 0) bytes_.push_back(static_cast<uint8_t>(accumulator_));
        used_ = 0;
        accumulator_ = 0;
        return std::move(bytes_);
    }

  private:
    std::vector<uint8_t> bytes_;
    uint64_t accumulator_ = 0;
    int used_ = 0;
};

// The string table as (prefix code, pixel) -> code, open addressing; a
// generation number empties it at a clear without wiping the slots.
class StringTable {
  public:
    StringTable() : slots_(Size) {}
    void Clear() { ++generation_; }
    // Probing stops at the first slot of another generation. Such a slot turns up because a
    // generation holds fewer than 4096 entries in 16384 slots.
    int Find(int prefix, uint8_t pixel) const {
        uint32_t key = Key(prefix, pixel);
        for (uint32_t i = Hash(key);; i = (i + 1) & (Size - 1)) {
            const Slot& s = slots_[i];
            if (s.generation != generation_) return -1;
            if (s.key == key) return s.code;
        }
    }
    // Does not look for an equal key, so the caller adds a pair only after Find has returned -1
    // for it.
    void Add(int prefix, uint8_t pixel, int code) {
        uint32_t key = Key(prefix, pixel);
        uint32_t i = Hash(key);
        while (slots_[i].generation == generation_) i = (i + 1) & (Size - 1);
        slots_[i] = Slot{key, static_cast<int16_t>(code), generation_};
    }

  private:
    static constexpr uint32_t Size = 16384;  // four times the most entries
    struct Slot {
        uint32_t key = 0;
        int16_t code = 0;
        uint32_t generation = 0;
    };
    // A prefix below 4096 takes 12 bits above the pixel's 8, so different pairs never share a key.
    static uint32_t Key(int prefix, uint8_t pixel) {
        return (static_cast<uint32_t>(prefix) << 8) | pixel;
    }
    // The shift leaves the top 14 bits, an index from 0 to 16383; it has to change together with
    // Size.
    static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> 18; }

    std::vector<Slot> slots_;
    // Starts at 1 because fresh slots carry 0 and must count as empty.
    uint32_t generation_ = 1;
};

}  // namespace

// Greedy matching: current is the code of the longest string found so far, and it is emitted when
// the next pixel makes a string the table lacks. With minCodeSize 2 the pixels 1 1 1 1 give clear
// 4, then 1, 6 (the new string 1 1), 1 and end 5.
std::vector<uint8_t> EncodeLzw(const uint8_t* pixels, size_t count, const LzwOptions& options) {
    const int minCodeSize = std::clamp(options.minCodeSize, 1, 8);
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    const int firstFree = clearCode + 2;
    const int initialWidth = minCodeSize + 1;
    // Keeps pixels below the clear code, so none can be mistaken for a control code.
    const uint8_t pixelMask = static_cast<uint8_t>(clearCode - 1);

    BitPacker out;
    StringTable table;
    // The encoder mirrors the decoder's table count: the decoder adds its
    // entry one code later than the encoder, and widens on its own count.
    int width = initialWidth;
    int decoderNext = firstFree;
    int encoderNext = firstFree;
    bool firstAfterClear = true;
    int codesSinceClear = 0;

    auto restart = [&] {
        table.Clear();
        width = initialWidth;
        decoderNext = firstFree;
        encoderNext = firstFree;
        firstAfterClear = true;
        codesSinceClear = 0;
    };
    auto emit = [&](int code) {
        out.Put(static_cast<unsigned>(code), width);
        // The first code after a clear gives the decoder no entry, as it has no previous string to
        // extend.
        if (firstAfterClear) {
            firstAfterClear = false;
        } else if (decoderNext < MaxCodes) {
            ++decoderNext;
            // With minCodeSize 2 the count starts at 6; the third code after a clear brings it to
            // 8, and the next code takes 4 bits.
            if (decoderNext >= (1 << width) && width < 12) ++width;
        }
        ++codesSinceClear;
    };
    auto emitClear = [&] {
        // The clear code goes out at the old width, since the decoder narrows only after reading
        // it.
        out.Put(static_cast<unsigned>(clearCode), width);
        restart();
    };

    if (options.leadingClear) emitClear();
    if (count > 0) {
        int current = pixels[0] & pixelMask;
        for (size_t i = 1; i < count; ++i) {
            uint8_t pixel = pixels[i] & pixelMask;
            int found = table.Find(current, pixel);
            if (found >= 0) {
                current = found;
                continue;
            }
            emit(current);
            if (encoderNext < MaxCodes) {
                table.Add(current, pixel, encoderNext++);
            }
            // The unmatched pixel starts the next string. As a plain pixel code it stays valid
            // even if the table is cleared just below.
            current = pixel;
            bool full = encoderNext >= MaxCodes && options.clearWhenFull;
            bool due = options.clearEvery > 0 && codesSinceClear >= options.clearEvery;
            if (full || due) emitClear();
        }
        emit(current);
    }
    // Uses the width left by the last emit, which may just have grown.
    if (options.endCode) out.Put(static_cast<unsigned>(endCode), width);
    return out.Finish();
}

// Rounds up: 5 colours need 3 bits. Counts of 0 and 1 give 1, and counts above 256 stay at 8.
int BitsForColours(size_t colourCount) {
    int bits = 1;
    while (bits < 8 && (size_t{1} << bits) < colourCount) ++bits;
    return bits;
}

// A height of 10 gives 0 8, 4, 2 6, then 1 3 5 7 9.
std::vector<int> InterlaceOrder(int height) {
    std::vector<int> rows;
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

// A text of 300 characters becomes blocks of 255 and 45; an empty one leaves just the terminating
// zero.
std::vector<uint8_t> CommentExtension(const std::string& text) {
    std::vector<uint8_t> block = {0x21, 0xFE};
    for (size_t i = 0; i < text.size(); i += 255) {
        size_t n = std::min<size_t>(255, text.size() - i);
        block.push_back(static_cast<uint8_t>(n));
        block.insert(block.end(), text.data() + i, text.data() + i + n);
    }
    block.push_back(0);
    return block;
}

namespace {

void PutWord(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Writes exactly 2^bits entries, the count a reader derives from the flags: missing colours become
// black and surplus ones are dropped.
void PutColours(std::vector<uint8_t>& out, const std::vector<Rgb>& colours, int bits) {
    for (int i = 0; i < (1 << bits); ++i) {
        Rgb c = i < static_cast<int>(colours.size()) ? colours[i] : Rgb{};
        out.push_back(c.red);
        out.push_back(c.green);
        out.push_back(c.blue);
    }
}

}  // namespace

std::vector<uint8_t> WriteGif(const IndexedPicture& picture, const GifOptions& options) {
    std::vector<uint8_t> out(options.signature.begin(), options.signature.end());
    const std::vector<Rgb>& local =
        options.localColours.empty() ? picture.colours : options.localColours;
    const int globalBits = BitsForColours(picture.colours.size());
    const int localBits = BitsForColours(local.size());
    const int fieldBits = options.bitsPerPixelField > 0 ? options.bitsPerPixelField : globalBits;

    PutWord(out, options.screenWidth > 0 ? options.screenWidth : picture.width);
    PutWord(out, options.screenHeight > 0 ? options.screenHeight : picture.height);
    // The same value fills the table size (bits 0 to 2) and the colour resolution (bits 4 to 6); 8
    // bits give 77h, or F7h with the global table flag.
    uint8_t flags = static_cast<uint8_t>(((fieldBits - 1) & 7) | ((fieldBits - 1) & 7) << 4);
    if (options.globalTable) flags |= 0x80;
    out.push_back(flags);
    out.push_back(options.background);
    out.push_back(0);
    if (options.globalTable) PutColours(out, picture.colours, fieldBits);

    for (const auto& block : options.extensions) out.insert(out.end(), block.begin(), block.end());

    out.push_back(',');
    PutWord(out, options.left);
    PutWord(out, options.top);
    PutWord(out, picture.width);
    PutWord(out, picture.height);
    uint8_t imageFlags = options.interlace ? 0x40 : 0x00;
    if (options.localTable) imageFlags |= static_cast<uint8_t>(0x80 | (localBits - 1));
    out.push_back(imageFlags);
    if (options.localTable) PutColours(out, local, localBits);

    // Two-colour pictures still get 2, the smallest code size GIF allows.
    int minCodeSize = options.minCodeSize > 0 ? options.minCodeSize : std::max(2, globalBits);
    out.push_back(static_cast<uint8_t>(minCodeSize));

    std::vector<uint8_t> ordered;
    const std::vector<uint8_t>* pixels = &picture.pixels;
    if (options.interlace) {
        ordered.reserve(picture.pixels.size());
        for (int y : InterlaceOrder(picture.height)) {
            // Needs width * height indices in pixels, as each row is copied without a bounds
            // check.
            auto row = picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width;
            ordered.insert(ordered.end(), row, row + picture.width);
        }
        pixels = &ordered;
    }
    LzwOptions lzw = options.lzw;
    // The encoder must use the size just written, or the reader would start at the wrong code
    // width.
    lzw.minCodeSize = minCodeSize;
    std::vector<uint8_t> codes = EncodeLzw(pixels->data(), pixels->size(), lzw);

    size_t turn = 0;
    for (size_t i = 0; i < codes.size();) {
        int want = 255;
        if (!options.subBlockSizes.empty())
            want = options.subBlockSizes[turn++ % options.subBlockSizes.size()];
        // Sizes 3 and 1 cut 6 bytes into 3, 1 and 2. The lower clamp keeps the loop advancing and
        // avoids a zero length, which would end the image data early.
        size_t n =
            std::min<size_t>(static_cast<size_t>(std::clamp(want, 1, 255)), codes.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), codes.begin() + static_cast<ptrdiff_t>(i),
                   codes.begin() + static_cast<ptrdiff_t>(i + n));
        i += n;
    }
    out.push_back(0);
    if (options.trailer) out.push_back(';');
    return out;
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first in the expression so the file is closed even after a short write; a
    // failed final flush also gives false.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace tools
