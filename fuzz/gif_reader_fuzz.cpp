// libFuzzer target for the viewer's GIF steps: the input is a picture file,
// read through the same 64000-byte records as a file on disk, its headers
// and sub-blocks gathered, decoded and drawn into the emulated EGA, as
// logoshow does it. Any read or write outside a buffer is
// the sanitizers' to report; a heap block not given back aborts here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logoview/gif_reader.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "pc/console.h"
#include "pc/heap.h"
#include "pc/pc.h"
#include "pc/settings.h"

namespace {

void StartAfresh() {
    pc::StartPc({}, nullptr, pc::LogoshowHeapBytes);
    pc::StartConsole();
    logoview::StartGifReader();
    logoview::StartDecoder();
    logoview::StartScreenOutput();
    logoview::StartMouseWait();
}

void ShowPicture(const uint8_t* bytes, size_t size) {
    logoview::GifReaderState& r = logoview::GifReader();
    logoview::AllocDataBuffer(r.codeBuffer);
    logoview::AllocDataBuffer(r.readBuffer);
    logoview::OpenGifMemory(bytes, size);
    logoview::ReadNextRecord();
    char signature[6];
    for (char& c : signature) c = static_cast<char>(logoview::NextByte());
    if (std::string_view(signature, 6) != "GIF87a") {
        // The viewer stops here with its message.
        logoview::FreeDataBuffer(r.readBuffer);
        logoview::FreeDataBuffer(r.codeBuffer);
        logoview::CloseGifFile();
        return;
    }
    logoview::ReadHeaders();
    logoview::SetUpDecoder();
    logoview::UnpackSubBlocks();
    logoview::FreeDataBuffer(r.readBuffer);
    logoview::StartGraphics();
    logoview::DecodeImage();
    logoview::FreeSpills();
    logoview::FreeDataBuffer(r.codeBuffer);
    logoview::CloseGifFile();
    // The plane copies that follow depend on nothing in the file.
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartAfresh();
    ShowPicture(data, size);
    if (pc::HeapUsed() != 0) std::abort();
    return 0;
}
