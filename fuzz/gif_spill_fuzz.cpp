// libFuzzer target for large pictures, whose data runs over the CodeBuffer
// into the chain of spill buffers: the input chooses a picture (size,
// colours, code size, clear codes, sub-blocks, interlace) and its pixels,
// our own writer encodes it, and the input then damages the file (a cut,
// bytes overwritten anywhere, the spills included) before the viewer's
// reader and decoder take it.
//
// The input, byte by byte (0 past its end): bits per pixel, width (word),
// height (word), code size, clear interval (word), flags (1 no clear when
// the table is full, 2 interlaced, 4 no colour table, 8 cut), sub-block
// size, cut position (two words), damage count, and per damage its position
// (two words) and value; noise; then the pixel pattern.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/show_picture.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

using fuzz::Input;

// The pattern over and over, with the noise on top. The loop is the
// target's own, not the reader's: left out of the coverage, its compares
// neither guide the fuzzer nor cost a third of the time.
__attribute__((no_sanitize("coverage"))) void FillPixels(std::vector<uint8_t>& pixels,
                                                         const std::vector<uint8_t>& pattern,
                                                         uint8_t noise, uint8_t mask) {
    uint32_t state = 0x9E3779B9u ^ static_cast<uint32_t>(pattern.size());
    size_t from = 0;
    for (uint8_t& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = static_cast<uint8_t>((pattern[from] ^ (static_cast<uint8_t>(state >> 24) & noise)) &
                                     mask);
        if (++from == pattern.size()) from = 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input{data, size};
    const int bits = 1 + input.Byte() % 8;
    const int width = 1 + static_cast<int>(input.Word() % 1000);
    const int height = 1 + static_cast<int>(input.Word() % 700);
    tools::GifOptions options;
    const int smallest = std::max(bits, 2);
    options.minCodeSize = smallest + input.Byte() % (9 - smallest);
    options.lzw.clearEvery = static_cast<int>(input.Word() % 401);
    const uint8_t flags = input.Byte();
    options.lzw.clearWhenFull = (flags & 1) == 0;
    options.interlace = (flags & 2) != 0;
    options.globalTable = (flags & 4) == 0;
    const uint8_t block = input.Byte();
    options.subBlockSizes = {block == 0 ? uint8_t{255} : block};
    const uint32_t cutAt = input.Long();
    std::vector<std::pair<uint32_t, uint8_t>> damage(input.Byte() % 5);
    for (auto& [at, value] : damage) {
        at = input.Long();
        value = input.Byte();
    }
    // The pixels: the rest of the input over and over, with noise on top as
    // strong as the noise byte says (none: long runs; all: the data grows).
    const uint8_t noise = input.Byte();
    std::vector<uint8_t> pattern(input.bytes, input.bytes + input.left);
    if (pattern.empty()) pattern.push_back(0);

    // The picture as the writer encodes it, kept for the next input: when
    // that input changes only the cut or the damage (a good part of the
    // mutations, the header being most of an input), the same file is
    // damaged anew without encoding it again.
    struct Encoded {
        std::vector<uint8_t> choice;  // everything the picture and its file depend on
        tools::IndexedPicture picture;
        std::vector<uint8_t> file;
    };
    static Encoded last;
    std::vector<uint8_t> choice = {static_cast<uint8_t>(bits),
                                   static_cast<uint8_t>(width),
                                   static_cast<uint8_t>(width >> 8),
                                   static_cast<uint8_t>(height),
                                   static_cast<uint8_t>(height >> 8),
                                   static_cast<uint8_t>(options.minCodeSize),
                                   static_cast<uint8_t>(options.lzw.clearEvery),
                                   static_cast<uint8_t>(options.lzw.clearEvery >> 8),
                                   static_cast<uint8_t>(flags & 7),
                                   block,
                                   noise};
    choice.insert(choice.end(), pattern.begin(), pattern.end());
    if (choice != last.choice || last.file.empty()) {
        // The picture's buffers stay too: only the pixels it has are written.
        tools::IndexedPicture& picture = last.picture;
        picture.width = width;
        picture.height = height;
        picture.colours = tools::GreyRamp(1 << bits);
        picture.pixels.resize(static_cast<size_t>(width) * height);
        FillPixels(picture.pixels, pattern, noise, static_cast<uint8_t>((1 << bits) - 1));
        last.file = tools::WriteGif(picture, options);
        last.choice = std::move(choice);
    }
    std::vector<uint8_t> file = last.file;
    if (flags & 8) file.resize(cutAt % (file.size() + 1));
    for (auto [at, value] : damage)
        if (!file.empty()) file[at % file.size()] = value;

    fuzz::ShowPicture(file.data(), file.size(), false);
    return 0;
}
