// The PC's graphics screen read out for a backend.
#include "display/screen_picture.h"

#include <cstring>

#include "pc/ega.h"
#include "pc/video.h"

namespace display {

namespace {
// Bytes one plane needs for the visible screen, eight pixels to a byte: 640 / 8 * 350 = 28000.
constexpr int VisiblePlaneBytes = pc::GraphicsWidth / 8 * pc::GraphicsHeight;
}

// 3Ah has bits 1, 3, 4 and 5 set: red 55h, green AAh + 55h = FFh, blue 55h, so 0x55FF55.
uint32_t EgaColourRgb(uint8_t reg) {
    auto channel = [reg](int twoThirds, int oneThird) -> uint32_t {
        return ((reg >> twoThirds) & 1 ? 0xAA : 0) + ((reg >> oneThird) & 1 ? 0x55 : 0);
    };
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

// Pixels stay palette indices and the colours go beside them, so a backend looks each one up in
// rgb. A picture used again keeps its buffer, as every pixel is overwritten.
void CapturePicture(ScreenPicture& picture) {
    picture.width = pc::GraphicsWidth;
    picture.height = pc::GraphicsHeight;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    const pc::VideoState& video = pc::Video();
    for (int i = 0; i < 16; ++i) picture.rgb[i] = EgaColourRgb(video.palette[i]);
    picture.border = EgaColourRgb(video.overscan);
    uint8_t* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) *out++ = pc::EgaPixel(x, y) & 0x0F;
}

bool GraphicsChanged(std::vector<uint8_t>& snapshot) {
    const pc::EgaState& ega = pc::Ega();
    const pc::VideoState& video = pc::Video();
    // The visible part of display memory, all four planes, the palette and
    // the overscan register.
    const size_t memoryBytes = VisiblePlaneBytes * sizeof ega.cells[0];
    // The snapshot holds display memory first, then the palette, then one byte of overscan at the
    // very end.
    const size_t size = memoryBytes + sizeof video.palette + 1;
    // A snapshot of another size, such as the empty one at first, counts as changed; the
    // comparisons are then skipped and everything is copied.
    bool changed = snapshot.size() != size;
    if (changed) snapshot.assign(size, 0);
    // Compared first, copied only when different: an idle screen costs reads only.
    if (!changed) changed = std::memcmp(snapshot.data(), ega.cells, memoryBytes) != 0;
    if (!changed)
        changed =
            std::memcmp(snapshot.data() + memoryBytes, video.palette, sizeof video.palette) != 0;
    if (!changed) changed = snapshot[size - 1] != video.overscan;
    if (!changed) return false;
    std::memcpy(snapshot.data(), ega.cells, memoryBytes);
    std::memcpy(snapshot.data() + memoryBytes, video.palette, sizeof video.palette);
    snapshot[size - 1] = video.overscan;
    return true;
}

}  // namespace display
