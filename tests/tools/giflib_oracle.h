// giflib as an independent decoder: the pixel indices of the first image of
// an in-memory GIF, rows in picture order.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace oracle {

struct GiflibImage {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    int colourCount = 0;       // of the table the image uses
    std::vector<uint8_t> rgb;  // that table, three bytes an entry
};

namespace detail {
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};
inline int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    size_t take = std::min(static_cast<size_t>(n), r->bytes->size() - r->pos);
    std::memcpy(out, r->bytes->data() + r->pos, take);
    r->pos += take;
    return static_cast<int>(take);
}
}  // namespace detail

inline GiflibImage DecodeWithGiflib(const std::vector<uint8_t>& file) {
    GiflibImage image;
    detail::MemoryReader reader{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, detail::ReadMemory, &error);
    if (!gif) return image;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& s = gif->SavedImages[0];
        image.width = s.ImageDesc.Width;
        image.height = s.ImageDesc.Height;
        image.pixels.assign(s.RasterBits,
                            s.RasterBits + static_cast<size_t>(image.width) * image.height);
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        if (map) {
            image.colourCount = map->ColorCount;
            for (int i = 0; i < map->ColorCount; ++i) {
                image.rgb.push_back(map->Colors[i].Red);
                image.rgb.push_back(map->Colors[i].Green);
                image.rgb.push_back(map->Colors[i].Blue);
            }
        }
        image.ok = true;
    }
    DGifCloseFile(gif, &error);
    return image;
}

}  // namespace oracle
