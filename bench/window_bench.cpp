// The window backend's present: a full text screen or the 640 x 350
// picture drawn into the frame and scaled into a window-sized SDL surface,
// as the window host does on every present that finds a change (the
// surface stands in for the window's, which SDL then hands to the server).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "display/window/screen.h"
#include "pc/ega.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/video.h"

namespace {

using namespace display;

// Every cell different from its neighbours, in all 16 colours on 8.
void FillTextScreen() {
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
    pc::VideoState& video = pc::Video();
    for (int i = 0; i < pc::TextColumns * 25; ++i) {
        video.text[i * 2] = static_cast<uint8_t>(i * 7 + 1);
        video.text[i * 2 + 1] = static_cast<uint8_t>((i * 13) & 0x7F);
    }
}

// Bands of the 16 colours, a new one every few pixels, across the planes.
void FillPicture() {
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
    pc::BiosSetMode(0x10);
    for (int offset = 0; offset < 80 * 350; ++offset)
        for (int p = 0; p < 4; ++p)
            pc::SetPlaneByte(pc::Ega(), p, offset, static_cast<uint8_t>((offset * (p + 3)) * 37));
}

struct Surface {
    explicit Surface(int scale)
        : s(SDL_CreateRGBSurfaceWithFormat(0, 640 * scale, 480 * scale, 32,
                                           SDL_PIXELFORMAT_RGB888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    void Scale(const WindowFrame& frame) {
        ScaleFrame(frame, LayoutScreen(s->w, s->h), static_cast<uint32_t*>(s->pixels), s->w, s->h,
                   s->pitch / 4);
    }
    SDL_Surface* s;
};

void TextPresent(benchmark::State& state) {
    FillTextScreen();
    Surface surface(static_cast<int>(state.range(0)));
    WindowFrame frame;
    bool blink = false;
    for (auto _ : state) {
        blink = !blink;  // a new frame each time, as at a blink
        DrawTextFrame(pc::Video(), pc::Mouse(), false, blink, blink, frame);
        surface.Scale(frame);
        benchmark::DoNotOptimize(surface.s->pixels);
    }
}
BENCHMARK(TextPresent)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void PicturePresent(benchmark::State& state) {
    FillPicture();
    Surface surface(static_cast<int>(state.range(0)));
    WindowFrame frame;
    for (auto _ : state) {
        DrawPictureFrame(pc::Ega(), pc::Video(), frame);
        surface.Scale(frame);
        benchmark::DoNotOptimize(surface.s->pixels);
    }
}
BENCHMARK(PicturePresent)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
