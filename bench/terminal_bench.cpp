// The terminal backend's costs: bytes a present sends for typical screen
// changes, and the size and encode time of a 640 x 350 picture as sixel
// and as half blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/screen_picture.h"
#include "display/screen_watch.h"
#include "display/sixel.h"
#include "display/term_blocks.h"
#include "display/term_render.h"
#include "pc/ega.h"
#include "pc/pc.h"
#include "pc/video.h"

namespace {

using namespace display;

// A browser-like screen: white on blue, a framed box, names in it.
std::unique_ptr<pc::VideoState> BrowserScreen() {
    auto video = std::make_unique<pc::VideoState>();
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            uint8_t ch = ' ', attr = 0x1F;
            if (r == 0 || r == 24)
                ch = 0xCD;
            else if (c == 0 || c == 79)
                ch = 0xBA;
            else if (c > 2 && c < 40 && r > 1 && r < 23)
                ch = static_cast<uint8_t>('A' + (r * 3 + c) % 26), attr = 0x1E;
            size_t at = (static_cast<size_t>(r) * 80 + c) * 2;
            video->text[at] = ch;
            video->text[at + 1] = attr;
        }
    }
    return video;
}

void Put(pc::VideoState& v, int col, int row, const char* text, uint8_t attr) {
    for (int i = 0; text[i]; ++i) {
        size_t at = (static_cast<size_t>(row) * 80 + col + i) * 2;
        v.text[at] = static_cast<uint8_t>(text[i]);
        v.text[at + 1] = attr;
    }
}

size_t RenderBytes(const pc::VideoState& video, TermScreen& screen) {
    pc::MouseState mouse;
    TermFrame frame;
    BuildTextFrame(video, mouse, false, 80, 25, TermCaps{}, frame);
    std::string out;
    RenderFrame(frame, 80, 25, screen, out);
    return out.size();
}

// The worst a screen can do: every cell its own character and colours.
std::unique_ptr<pc::VideoState> NoisyScreen() {
    auto video = std::make_unique<pc::VideoState>();
    uint32_t seed = 12345;
    for (size_t i = 0; i < 80 * 25 * 2; ++i) {
        seed = seed * 1103515245 + 12345;
        video->text[i] = static_cast<uint8_t>(seed >> 16);
    }
    return video;
}

void FullRedraw(benchmark::State& state, std::unique_ptr<pc::VideoState> (*make)()) {
    auto video = make();
    size_t bytes = 0;
    for (auto _ : state) {
        TermScreen screen;
        bytes = RenderBytes(*video, screen);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(FullRedraw, browser_screen, BrowserScreen);
BENCHMARK_CAPTURE(FullRedraw, every_cell_its_own_colours, NoisyScreen);

// Changes rendered onto a screen that already shows the rest.
void Change(benchmark::State& state, void (*change)(pc::VideoState&, int)) {
    auto video = BrowserScreen();
    TermScreen screen;
    RenderBytes(*video, screen);
    double bytes = 0;
    int step = 0;
    for (auto _ : state) {
        change(*video, ++step);
        size_t sent = RenderBytes(*video, screen);
        benchmark::DoNotOptimize(sent);
        bytes += static_cast<double>(sent);
    }
    // Bytes a change costs on average (a clock's minute turns over now and then).
    state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

void OneCell(pc::VideoState& v, int step) {
    v.text[(12 * 80 + 50) * 2] = static_cast<uint8_t>('0' + step % 10);
}

// The browser's clock, a second later each time: "10:15:07 a.m." (13
// cells) rewritten at column 66 of row 3, of which mostly one digit changes.
void ClockTick(pc::VideoState& v, int step) {
    int seconds = 15 * 60 + step % 2700;
    char text[16];
    std::snprintf(text, sizeof text, "10:%02d:%02d a.m.", seconds / 60, seconds % 60);
    Put(v, 65, 2, text, 0x1F);
}

// All 13 cells different each time (the worst a clock can do).
void ThirteenCells(pc::VideoState& v, int step) {
    char text[14];
    for (int i = 0; i < 13; ++i) text[i] = static_cast<char>('A' + (step + i) % 26);
    text[13] = 0;
    Put(v, 66, 24, text, static_cast<uint8_t>(0x10 + step % 8));
}

BENCHMARK_CAPTURE(Change, one_cell, OneCell);
BENCHMARK_CAPTURE(Change, clock_tick, ClockTick);
BENCHMARK_CAPTURE(Change, thirteen_cells, ThirteenCells);

// A logo-like picture: rings of the 16 colours, a dithered sky, some text.
ScreenPicture LogoPicture() {
    ScreenPicture p;
    p.width = 640;
    p.height = 350;
    p.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            double d = std::hypot(x - 320.0, (y - 175.0) * 1.37);
            uint8_t c = static_cast<uint8_t>(static_cast<int>(d / 12) % 16);
            if (d > 200) c = ((x + y) & 1) ? 1 : 9;
            if (y > 300 && y < 320 && x > 200 && x < 440 && ((x / 3 + y / 4) % 3 == 0)) c = 15;
            p.pixels[static_cast<size_t>(y) * 640 + x] = c;
        }
    }
    for (int i = 0; i < 16; ++i) p.rgb[i] = EgaColourRgb(pc::DefaultEgaPalette[i]);
    return p;
}

void Sixel(benchmark::State& state) {
    ScreenPicture picture = LogoPicture();
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        EncodeSixel(picture, width, height, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Sixel)->Args({640, 350})->Args({640, 480})->Unit(benchmark::kMillisecond);

// The picture in the PC's planes, as a present reads it out.
void LoadPlanes(const ScreenPicture& picture) {
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
    pc::BiosSetMode(0x10);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t c = picture.pixels[static_cast<size_t>(y) * 640 + x];
            for (int p = 0; p < 4; ++p)
                if (c >> p & 1) {
                    const int offset = y * 80 + x / 8;
                    pc::SetPlaneByte(pc::Ega(), p, offset,
                                     static_cast<uint8_t>(pc::PlaneByte(pc::Ega(), p, offset) |
                                                          (0x80 >> (x % 8))));
                }
        }
}

// A whole sixel present of a new picture: planes read out, then encoded.
void SixelPresent(benchmark::State& state) {
    LoadPlanes(LogoPicture());
    ScreenPicture picture;
    size_t bytes = 0;
    for (auto _ : state) {
        CapturePicture(picture);
        std::string out;
        EncodeSixel(picture, 640, 480, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SixelPresent)->Unit(benchmark::kMillisecond);

// What an idle graphics screen costs a present: the comparison that finds
// nothing changed.
void UnchangedPictureCheck(benchmark::State& state) {
    LoadPlanes(LogoPicture());
    std::vector<uint8_t> snapshot;
    GraphicsChanged(snapshot);
    for (auto _ : state) benchmark::DoNotOptimize(GraphicsChanged(snapshot));
}
BENCHMARK(UnchangedPictureCheck)->Unit(benchmark::kMicrosecond);

// The same for an idle text screen: video memory and the cursors' facts
// compared with the last present's.
void UnchangedTextCheck(benchmark::State& state) {
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
    std::unique_ptr<pc::VideoState> browser = BrowserScreen();
    std::memcpy(pc::Video().text, browser->text, 80 * 25 * 2);
    ScreenWatch watch;
    StartScreenWatch(watch);
    TextChanged(watch);
    for (auto _ : state) benchmark::DoNotOptimize(TextChanged(watch));
}
BENCHMARK(UnchangedTextCheck)->Unit(benchmark::kMicrosecond);

void Blocks(benchmark::State& state) {
    ScreenPicture picture = LogoPicture();
    TermCaps caps;
    caps.trueColour = state.range(0) == 24;
    caps.colours = 256;
    int termCols = static_cast<int>(state.range(1)), termRows = static_cast<int>(state.range(2));
    int cols = 0, rows = 0;
    BlockFrameSize(termCols, termRows, cols, rows);
    size_t bytes = 0;
    for (auto _ : state) {
        TermFrame frame;
        BuildBlockFrame(picture, cols, rows, caps, frame);
        TermScreen screen;
        std::string out;
        RenderFrame(frame, termCols, termRows, screen, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Blocks)
    ->Args({24, 80, 25})
    ->Args({8, 80, 25})
    ->Args({24, 200, 60})
    ->Unit(benchmark::kMillisecond);

}  // namespace
