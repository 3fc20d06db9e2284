// The PC's graphics screen read out for the terminal.
#include "display/term_picture.h"

#include <cstring>

#include "pc/ega.h"
#include "pc/video.h"

namespace display {

namespace {
// Each plane holds one bit per pixel, so eight pixels take a byte.
constexpr int VisiblePlaneBytes = pc::GraphicsWidth / 8 * pc::GraphicsHeight;
}

// Each channel has a two-thirds bit and a one-third bit, which add up to one of 0, 0x55, 0xAA or
// 0xFF. Register 0x14 has bits 2 and 4 set: red gets 0xAA, green 0x55 and blue 0, giving 0xAA5500.
uint32_t EgaColourRgb(uint8_t reg) {
    auto channel = [reg](int twoThirds, int oneThird) -> uint32_t {
        return ((reg >> twoThirds) & 1 ? 0xAA : 0) + ((reg >> oneThird) & 1 ? 0x55 : 0);
    };
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

void CapturePicture(TermPicture& picture) {
    picture.width = pc::GraphicsWidth;
    picture.height = pc::GraphicsHeight;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    const pc::VideoState& video = pc::Video();
    for (int i = 0; i < 16; ++i) picture.rgb[i] = EgaColourRgb(video.palette[i]);
    uint8_t* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) *out++ = pc::EgaPixel(x, y) & 0x0F;
}

bool GraphicsChanged(std::vector<uint8_t>& snapshot) {
    const pc::EgaState& ega = pc::Ega();
    const pc::VideoState& video = pc::Video();
    // The snapshot is the four planes in order, then the palette, so a palette change alone counts
    // as a change too.
    size_t size = 4 * VisiblePlaneBytes + sizeof video.palette;
    bool changed = snapshot.size() != size;
    // A snapshot of another size, such as an empty one at first, counts as changed: both
    // comparisons are skipped and it is filled below.
    if (changed) snapshot.assign(size, 0);
    // Compared first, copied only when different: an idle screen costs reads only.
    const uint8_t* at = snapshot.data();
    for (int p = 0; p < 4 && !changed; ++p, at += VisiblePlaneBytes)
        changed = std::memcmp(at, ega.planes[p], VisiblePlaneBytes) != 0;
    if (!changed)
        changed = std::memcmp(snapshot.data() + 4 * VisiblePlaneBytes, video.palette,
                              sizeof video.palette) != 0;
    if (!changed) return false;
    uint8_t* to = snapshot.data();
    for (int p = 0; p < 4; ++p, to += VisiblePlaneBytes)
        std::memcpy(to, ega.planes[p], VisiblePlaneBytes);
    // The loop has moved the pointer past the fourth plane, to where the palette belongs.
    std::memcpy(to, video.palette, sizeof video.palette);
    return true;
}

}  // namespace display
