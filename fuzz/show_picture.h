// The viewer's GIF steps on a picture in memory, shared by the fuzz targets:
// a fresh PC, the records, the headers, the sub-blocks, the decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "display/platform_start.h"
#include "logoview/gif_reader.h"
#include "logoview/logoshow_start.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "pc/console.h"
#include "pc/heap.h"
#include "pc/pc.h"
#include "pc/settings.h"

namespace fuzz {

// LOGOSHOW started as the program starts, but with no drives: the pictures
// come from memory.
inline void StartAfresh() {
    display::PlatformStart platform;
    platform.dos.reset();
    logoview::StartLogoshow(platform);
}

inline bool IgnoreRow(const uint8_t*, int, void*) {
    return true;
}

// As logoshow reads a file, up to the plane copies (which depend on nothing
// in the file). With draw false the rows are decoded and not drawn. Aborts
// when a heap block is not given back.
inline void ShowPicture(const uint8_t* bytes, size_t size, bool draw) {
    StartAfresh();
    logoview::GifReaderState& r = logoview::GifReader();
    logoview::AllocDataBuffer(r.codeBuffer);
    logoview::AllocDataBuffer(r.readBuffer);
    logoview::OpenGifMemory(bytes, size);
    logoview::ReadNextRecord();
    char signature[6];
    for (char& c : signature) c = static_cast<char>(logoview::NextByte());
    if (std::string_view(signature, 6) == "GIF87a") {
        logoview::ReadHeaders();
        logoview::SetUpDecoder();
        logoview::UnpackSubBlocks();
        logoview::FreeDataBuffer(r.readBuffer);
        if (draw) {
            logoview::StartGraphics();
            logoview::DecodeImage();
        } else {
            logoview::DecodeRows(IgnoreRow, nullptr);
        }
        logoview::FreeSpills();
    } else {
        // The viewer stops here with its message.
        logoview::FreeDataBuffer(r.readBuffer);
    }
    logoview::FreeDataBuffer(r.codeBuffer);
    logoview::CloseGifFile();
    if (pc::HeapUsed() != 0) std::abort();
}

}  // namespace fuzz
