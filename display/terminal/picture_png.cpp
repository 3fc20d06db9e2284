/*
 * Scales a 16-colour picture to the asked size by nearest pixel and appends it to a string as a
 * palette PNG, through a table of libpng functions. EncodePicturePng makes the row buffer, the
 * column table and libpng's two structures, and destroys those structures whether or not writing
 * succeeds. WritePng makes the calls in the order a PNG needs: header, palette, rows, end. Bytes
 * reach the string as libpng hands them over, so after a failure it may hold part of an image.
 */
#include "display/terminal/picture_png.h"

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "display/png_library.h"

namespace display {

namespace {

// libpng reports an error by a longjmp back here, so nothing in this
// function has a destructor to skip; the caller owns the buffers.
bool WritePng(const PngFunctions& lib, png_structp writer, png_infop info,
              const ScreenPicture& picture, int width, int height, const int* sourceX,
              png_byte* row, size_t rowBytes, std::string* png) {
    // png_jmpbuf(writer), through the table.
    if (setjmp(*lib.SetLongjmpFn(writer, std::longjmp, sizeof(std::jmp_buf)))) return false;
    lib.SetWriteFn(
        writer, png,
        [](png_structp w, png_bytep data, png_size_t size) {
            // The lambda captures nothing, as libpng takes a plain function pointer; the string
            // comes back through the writer's io pointer.
            static_cast<std::string*>(Png().GetIoPtr(w))
                ->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    // Speed over the last bytes: a present is drawn while the program waits.
    lib.SetCompressionLevel(writer, 1);
    lib.SetIhdr(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(picture.rgb[i] >> 16);
        palette[i].green = static_cast<png_byte>(picture.rgb[i] >> 8);
        palette[i].blue = static_cast<png_byte>(picture.rgb[i]);
    }
    lib.SetPlte(writer, info, palette, 16);
    lib.WriteInfo(writer, info);
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps the source row in range: 350 rows drawn as 700 give row 0 for y 0
        // and 1, and 349 for y 699.
        const uint8_t* source =
            picture.pixels.data() +
            static_cast<size_t>(static_cast<long>(y) * picture.height / height) * picture.width;
        // The pixels are ORed in, so the last row's bits must go first.
        std::fill(row, row + rowBytes, 0);
        // The left pixel of each pair takes the high four bits: indices 3 and 10 make 0x3A.
        for (int x = 0; x < width; ++x)
            row[x / 2] |= static_cast<png_byte>((source[sourceX[x]] & 0x0F) << (x % 2 ? 0 : 4));
        lib.WriteRow(writer, row);
    }
    lib.WriteEnd(writer, info);
    return true;
}

}  // namespace

bool EncodePicturePng(const ScreenPicture& picture, int width, int height, std::string& png) {
    // Two pixels a byte, rounded up: a width of 5 takes 3 bytes.
    std::vector<png_byte> row(static_cast<size_t>(width + 1) / 2);
    std::vector<int> sourceX(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<long>(x) * picture.width / width);
    if (!OpenPng()) return false;
    const PngFunctions& lib = Png();
    png_structp writer = lib.CreateWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = lib.CreateInfoStruct(writer);
    const bool written = info && WritePng(lib, writer, info, picture, width, height, sourceX.data(),
                                          row.data(), row.size(), &png);
    lib.DestroyWriteStruct(&writer, &info);
    return written;
}

}  // namespace display
