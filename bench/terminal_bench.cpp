// The terminal backend's costs: bytes a present sends for typical screen
// changes (lumidir's bar moved among them), and the size and time of one
// full present of a 640 x 350 picture in each picture format, ours against
// libchafa's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/screen_picture.h"
#include "display/screen_watch.h"
#include "display/terminal/chafa_picture.h"
#include "display/terminal/picture_output.h"
#include "display/terminal/render.h"
#include "display/terminal/sixel.h"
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

// A terminal of 16 colours, or one with 24-bit colour (text in the
// adapter's own colours).
TermCaps TextCaps(bool trueColour) {
    TermCaps caps;
    caps.colours = trueColour ? 256 : 16;
    caps.trueColour = trueColour;
    return caps;
}

size_t RenderBytes(const pc::VideoState& video, TermScreen& screen, bool trueColour = false,
                   int termCols = 80, int termRows = 25) {
    pc::MouseState mouse;
    TermFrame frame;
    BuildTextFrame(video, mouse, false, termCols, termRows, TextCaps(trueColour), frame);
    std::string out;
    RenderFrame(frame, termCols, termRows, screen, out);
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

void FullRedraw(benchmark::State& state, std::unique_ptr<pc::VideoState> (*make)(),
                bool trueColour) {
    auto video = make();
    size_t bytes = 0;
    for (auto _ : state) {
        TermScreen screen;
        bytes = RenderBytes(*video, screen, trueColour);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(FullRedraw, browser_screen, BrowserScreen, false);
BENCHMARK_CAPTURE(FullRedraw, every_cell_its_own_colours, NoisyScreen, false);
BENCHMARK_CAPTURE(FullRedraw, browser_screen_24bit, BrowserScreen, true);
BENCHMARK_CAPTURE(FullRedraw, every_cell_its_own_colours_24bit, NoisyScreen, true);

// The browser's screen centred in a 100 x 30 terminal, its border drawn too.
void FullRedrawLarger(benchmark::State& state) {
    auto video = BrowserScreen();
    size_t bytes = 0;
    for (auto _ : state) {
        TermScreen screen;
        bytes = RenderBytes(*video, screen, false, 100, 30);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(FullRedrawLarger);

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

// lumidir's box on C:\LUMIVENT as its screen dumps show it: the short
// display (names in a box at column 65) or the detailed one (size, date,
// time, attributes at column 26); entries black on grey, folders yellow on
// grey, the bar bright white on black, the cursor hidden.
const char* const ShortEntries[] = {
    " ..           ", " TILES.GIF    ", " RINGS.GIF    ", " SUNSET.GIF   ", " LOGO.LGO     ",
    " BADGE.GIF    ", " MONO.GIF     ", " LUMIVENT.GIF ", " PLASMA.GIF   ",
};
const char* const DetailedEntries[] = {
    " ..             <DIR>    Dec 23,2026     3:25p       ",
    " TILES.GIF       1391    Dec 23,2026     3:18p     A ",
    " RINGS.GIF       3282    Dec 23,2026     3:18p     A ",
    " SUNSET.GIF    110718    Dec 23,2026     3:18p     A ",
    " LOGO.LGO         533    Dec 23,2026     3:18p     A ",
    " BADGE.GIF       1029    Dec 23,2026     3:18p     A ",
    " MONO.GIF        3124    Dec 23,2026     3:18p     A ",
    " LUMIVENT.GIF    3476    Dec 23,2026     3:18p     A ",
    " PLASMA.GIF     61436    Dec 23,2026     3:18p     A ",
};

void LumidirEntry(pc::VideoState& v, bool detailed, int entry, bool bar) {
    const char* text = detailed ? DetailedEntries[entry] : ShortEntries[entry];
    uint8_t attr = bar ? 0x0F : entry == 0 ? 0x7E : 0x70;
    Put(v, detailed ? 26 : 65, 5 + entry, text, attr);
}

std::unique_ptr<pc::VideoState> LumidirScreen(bool detailed, int barEntry) {
    auto video = std::make_unique<pc::VideoState>();
    for (int i = 0; i < 80 * 25; ++i) video->text[i * 2] = ' ', video->text[i * 2 + 1] = 0x07;
    int left = detailed ? 25 : 64;
    for (int r = 0; r < 16; ++r) {
        for (int c = left; c < 80; ++c) {
            bool edge = c == left || c == 79;
            uint8_t ch = ' ';
            if (r == 0 || r == 4 || r == 15)
                ch = !edge    ? 0xC4
                     : r == 0 ? (c == left ? 0xDA : 0xBF)
                     : r == 4 ? (c == left ? 0xC3 : 0xB4)
                              : (c == left ? 0xC0 : 0xD9);
            else if (edge)
                ch = 0xB3;
            size_t at = (static_cast<size_t>(r) * 80 + c) * 2;
            video->text[at] = ch;
            video->text[at + 1] = 0x17;
        }
    }
    if (detailed) {
        Put(*video, 27, 1, "F2 Help             LUMIDIR              TAB Toggle", 0x17);
        Put(*video, 27, 2, "C:\\LUMIVENT\\*.*                       10:15:07 a.m.", 0x17);
        Put(*video, 27, 3, "Matching files: 8                Byte Count: 184989", 0x17);
        Put(*video, 65, 2, "10:15:07 a.m.", 0x1F);
        Put(*video, 27, 1, "F2", 0x1E);
        Put(*video, 68, 1, "TAB", 0x1E);
    } else {
        Put(*video, 66, 1, "F2 - HELP", 0x17);
        Put(*video, 66, 2, "\x11UMIVENT\\*.*", 0x17);
        Put(*video, 66, 3, "Files: 8", 0x17);
        Put(*video, 66, 1, "F2", 0x1E);
    }
    for (int entry = 0; entry < 9; ++entry)
        LumidirEntry(*video, detailed, entry, entry == barEntry);
    Put(*video, detailed ? 26 : 65, 14, detailed ? std::string(53, ' ').c_str() : "              ",
        0x70);
    video->cursorStart = 14;  // hidden
    video->cursorEnd = 0;
    return video;
}

// The bar one entry down, then up again, as the arrow keys move it: the old
// bar's cells get the entry's colours back, the new bar's its own. The
// time is that of a text present (the frame built and compared).
void BarMove(benchmark::State& state, bool detailed, bool trueColour) {
    auto video = LumidirScreen(detailed, 1);
    TermScreen screen;
    RenderBytes(*video, screen, trueColour);
    double bytes = 0;
    int bar = 1;
    for (auto _ : state) {
        LumidirEntry(*video, detailed, bar, false);
        bar = bar == 1 ? 2 : 1;
        LumidirEntry(*video, detailed, bar, true);
        size_t sent = RenderBytes(*video, screen, trueColour);
        benchmark::DoNotOptimize(sent);
        bytes += static_cast<double>(sent);
    }
    state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BarMove, lumidir_short_display, false, false);
BENCHMARK_CAPTURE(BarMove, lumidir_detailed_display, true, false);
BENCHMARK_CAPTURE(BarMove, lumidir_short_display_24bit, false, true);
BENCHMARK_CAPTURE(BarMove, lumidir_detailed_display_24bit, true, true);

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

}  // namespace

namespace {

// One full present of a new 640 x 350 picture in each format, shown at
// 640 x 480 (a window of 81 x 31 cells of 8 x 16 pixels, the images above
// its last row): the planes read out, then the format's bytes.
constexpr WindowSize PresentWindow{81, 31, 648, 496};

void FormatPresent(benchmark::State& state, PictureFormat format, int colours) {
    LoadPlanes(LogoPicture());
    TermCaps caps;
    caps.trueColour = colours == 24;
    caps.colours = colours == 24 ? 256 : colours;
    PicturePlace place = PlacePicture(format, PresentWindow);
    // Without libchafa the symbols row would time the blocks standing in for them.
    std::vector<ChafaCell> none;
    if (format == PictureFormat::Symbols &&
        !ChafaSymbolCells(ChafaSymbols::All, false, {}, 0, 0, 0, 0, 8, 16, none)) {
        state.SkipWithError("libchafa cannot be loaded");
        return;
    }
    ScreenPicture picture;
    size_t bytes = 0;
    for (auto _ : state) {
        CapturePicture(picture);
        std::string out;
        if (format == PictureFormat::Kitty || format == PictureFormat::Iterm ||
            format == PictureFormat::Sixel) {
            EncodeImage(format, picture, place, out);
        } else {
            TermFrame frame;
            BuildPictureFrame(format, picture, place, PresentWindow.cols, PresentWindow.rows, caps,
                              frame);
            TermScreen screen;
            RenderFrame(frame, PresentWindow.cols, PresentWindow.rows, screen, out);
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(FormatPresent, kitty, PictureFormat::Kitty, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, iterm, PictureFormat::Iterm, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, sixel, PictureFormat::Sixel, 24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, symbols_24bit, PictureFormat::Symbols, 24)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, symbols_256, PictureFormat::Symbols, 256)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, symbols_16, PictureFormat::Symbols, 16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPresent, blocks_24bit, PictureFormat::Blocks, 24)
    ->Unit(benchmark::kMillisecond);

// libchafa's writers at the same size, for the comparison that chose ours
// above: its kitty and iTerm2 images (RGBA and TIFF, not PNG), its sixel
// and its half blocks.
void ChafaImagePresent(benchmark::State& state, PictureFormat format) {
    LoadPlanes(LogoPicture());
    PicturePlace place = PlacePicture(format, PresentWindow);
    ChafaImage kind = format == PictureFormat::Kitty   ? ChafaImage::Kitty
                      : format == PictureFormat::Iterm ? ChafaImage::Iterm
                                                       : ChafaImage::Sixel;
    ScreenPicture picture;
    std::vector<uint8_t> rgb;
    size_t bytes = 0;
    for (auto _ : state) {
        CapturePicture(picture);
        rgb.resize(static_cast<size_t>(place.width) * place.height * 3);
        for (int y = 0; y < place.height; ++y)
            for (int x = 0; x < place.width; ++x) {
                uint32_t c =
                    picture.rgb[picture.pixels[static_cast<size_t>(y * 350 / place.height) * 640 +
                                               x * 640 / place.width]];
                uint8_t* p = &rgb[(static_cast<size_t>(y) * place.width + x) * 3];
                p[0] = static_cast<uint8_t>(c >> 16);
                p[1] = static_cast<uint8_t>(c >> 8);
                p[2] = static_cast<uint8_t>(c);
            }
        std::string out;
        if (!ChafaImageBytes(kind, rgb, place.width, place.height, place.cols, place.rows,
                             place.cellWidth, place.cellHeight, out)) {
            state.SkipWithError("libchafa cannot be loaded");
            break;
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(ChafaImagePresent, kitty, PictureFormat::Kitty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChafaImagePresent, iterm, PictureFormat::Iterm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChafaImagePresent, sixel, PictureFormat::Sixel)->Unit(benchmark::kMillisecond);

void ChafaHalfBlocksPresent(benchmark::State& state) {
    LoadPlanes(LogoPicture());
    PicturePlace place = PlacePicture(PictureFormat::Blocks, PresentWindow);
    ScreenPicture picture;
    std::vector<uint8_t> rgb(640 * 350 * 3);
    std::vector<ChafaCell> cells;
    size_t bytes = 0;
    for (auto _ : state) {
        CapturePicture(picture);
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            uint32_t c = picture.rgb[picture.pixels[i]];
            rgb[i * 3] = static_cast<uint8_t>(c >> 16);
            rgb[i * 3 + 1] = static_cast<uint8_t>(c >> 8);
            rgb[i * 3 + 2] = static_cast<uint8_t>(c);
        }
        if (!ChafaSymbolCells(ChafaSymbols::HalfBlocks, false, rgb, 640, 350, place.cols,
                              place.rows, place.cellWidth, place.cellHeight, cells)) {
            state.SkipWithError("libchafa cannot be loaded");
            break;
        }
        TermFrame frame;
        frame.Resize(PresentWindow.cols, PresentWindow.rows);
        for (int r = 0; r < place.rows; ++r)
            for (int c = 0; c < place.cols; ++c) {
                const ChafaCell& from = cells[static_cast<size_t>(r) * place.cols + c];
                TermCell& cell = frame.At(place.col + c, place.row + r);
                cell.ch = from.ch;
                cell.fg = RgbColour | from.fg;
                cell.bg = RgbColour | from.bg;
            }
        TermScreen screen;
        std::string out;
        RenderFrame(frame, PresentWindow.cols, PresentWindow.rows, screen, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ChafaHalfBlocksPresent)->Unit(benchmark::kMillisecond);

}  // namespace
