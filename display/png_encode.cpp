// The snapshots' PNG through libpng, opened by name when the first is
// written (display/png_library.h).
#include <cstring>

#include "display/png_library.h"
#include "display/screen_dump.h"

namespace display {

std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        return {};
    if (!OpenPng()) return {};
    const PngFunctions& lib = Png();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!lib.ImageWriteToMemory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        lib.ImageFree(&image);
        return {};
    }
    std::string out(size, '\0');
    if (!lib.ImageWriteToMemory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
        lib.ImageFree(&image);
        return {};
    }
    lib.ImageFree(&image);
    out.resize(size);
    return out;
}

}  // namespace display
