/*
 * Decodes a PNG from a file or from memory with libpng's simplified API, both entry points sharing
 * FinishRead once the header is read.
 */
#include "tests/support/png_pixels.h"

#include <png.h>

namespace testsupport {
namespace {

// The rest of a read begun on png: RGB bytes folded into pixels.
PngPixels FinishRead(png_image& png) {
    PngPixels image;
    // Set before PNG_IMAGE_SIZE, which computes the buffer size from the format: three bytes a
    // pixel.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) return image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(buffer.size() / 3);
    // Bytes 0x12, 0x34, 0x56 become 0x123456. Writing i + 2 avoids an unsigned underflow on an
    // empty buffer.
    for (size_t i = 0; i + 2 < buffer.size(); i += 3)
        image.pixels.push_back(buffer[i] << 16 | buffer[i + 1] << 8 | buffer[i + 2]);
    return image;
}

}  // namespace

PngPixels ReadPngFile(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    return FinishRead(png);
}

PngPixels DecodePng(const std::string& data) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return {};
    return FinishRead(png);
}

}  // namespace testsupport
