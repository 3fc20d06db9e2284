// libFuzzer target for the viewer's GIF steps: the input is a picture file,
// read through the same 64000-byte records as a file on disk, its headers
// and sub-blocks gathered, decoded and drawn into the emulated EGA, as
// logoshow does it. Any read or write outside a buffer is the sanitizers'
// to report.
#include <cstddef>
#include <cstdint>

#include "fuzz/show_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ShowPicture(data, size, true);
    return 0;
}
