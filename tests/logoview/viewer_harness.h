// Runs the viewer's GIF steps in the test process on a picture in memory:
// a fresh PC with a quiet host, the reader, the decoder and the drawing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "display/platform_start.h"
#include "logoview/gif_reader.h"
#include "logoview/logoshow_start.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "logoview/viewer_entry.h"
#include "pc/console.h"
#include "pc/ega.h"
#include "pc/pc.h"
#include "pc/settings.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace harness {

// LOGOSHOW started as the program starts, but with no drives: the pictures
// come from memory.
inline void StartAfresh(pc::PcSettings settings = {}) {
    display::PlatformStart platform;
    platform.pc = settings;
    platform.dos.reset();
    logoview::StartLogoshow(platform);
}

// Reads the headers of a picture in memory, after its six signature bytes.
inline void ReadHeadersOf(const std::vector<uint8_t>& file) {
    logoview::GifReaderState& r = logoview::GifReader();
    logoview::AllocDataBuffer(r.codeBuffer);
    logoview::AllocDataBuffer(r.readBuffer);
    logoview::OpenGifMemory(file.data(), file.size());
    logoview::ReadNextRecord();
    for (int i = 0; i < 6; ++i) logoview::NextByte();
    logoview::ReadHeaders();
    logoview::SetUpDecoder();
}

// Codes with the width each is written in, packed low bit first.
inline std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) out.push_back(static_cast<uint8_t>(acc));
    return out;
}

// A 16-colour file whose image data is exactly `bytes` bytes: the codes
// of a 16 x 4 picture, then filler the decoder never reaches.
inline std::vector<uint8_t> FileWithDataBytes(int bytes) {
    const tools::IndexedPicture p = tools::NoisePicture(16, 4, 16, 16);
    const std::vector<uint8_t> whole = tools::WriteGif(p);
    const size_t dataStart = 13 + 48 + 11;  // after the minimum code size
    tools::LzwOptions lzw;
    lzw.minCodeSize = 4;
    std::vector<uint8_t> data = tools::EncodeLzw(p.pixels.data(), p.pixels.size(), lzw);
    data.resize(static_cast<size_t>(bytes), 0);
    std::vector<uint8_t> file(whole.begin(), whole.begin() + dataStart);
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        file.push_back(static_cast<uint8_t>(n));
        file.insert(file.end(), data.begin() + i, data.begin() + i + n);
    }
    file.push_back(0);
    file.push_back(';');
    return file;
}

// The GIF path from the header to the drawn picture, as the viewer runs it.
inline logoview::DecodeEnd ShowInMemory(const std::vector<uint8_t>& file) {
    StartAfresh();
    ReadHeadersOf(file);
    logoview::GifReaderState& r = logoview::GifReader();
    logoview::UnpackSubBlocks();
    logoview::FreeDataBuffer(r.readBuffer);
    logoview::StartGraphics();
    logoview::DecodeEnd end = logoview::DecodeImage();
    logoview::FreeSpills();
    logoview::FreeDataBuffer(r.codeBuffer);
    logoview::CloseGifFile();
    return end;
}

// For each of the 480 screen rows, the picture row it shows last (-1: none).
// Rows arrive in file order; from row 479 on they land on row 479, except the
// even rows of an interlaced picture, which lie past the table unseen.
inline std::vector<int> ScreenRowSources(int height, bool interlaced) {
    std::vector<int> source(logoview::RowTableSize, -1);
    const int last = logoview::RowTableSize - 1;
    for (int y : interlaced ? tools::InterlaceOrder(height) : std::vector<int>{}) {
        if (y < last)
            source[y] = y;
        else if (y % 2 == 1)
            source[last] = y;
    }
    if (!interlaced) {
        for (int y = 0; y < height; ++y) source[std::min(y, last)] = y;
    }
    return source;
}

// The colour the viewer draws a pixel index in.
inline uint8_t ShownColour(uint8_t index) {
    return index > 15 ? logoview::GifReader().palette[index] : index;
}

}  // namespace harness
