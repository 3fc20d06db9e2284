// The viewer's decoder against giflib on the same in-memory files, side by
// side: this decoder into rows; this decoder drawing into the EGA planes;
// giflib's DGifOpen on memory and DGifSlurp. Figures in megapixels a second
// (of the pixels drawn: a row shows its first 640). The vs_giflib rows time
// decode + draw and giflib's slurp in turn within each iteration and give
// the ratio of the two (above 1: the viewer is faster).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "display/platform_start.h"
#include "logoview/gif_reader.h"
#include "logoview/logoshow_start.h"
#include "logoview/lzw_decoder.h"
#include "logoview/screen_output.h"
#include "pc/ega.h"
#include "pc/pc.h"
#include "pc/settings.h"
#include "pc/video.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

// A picture made on first use, so a filtered run makes only its own.
struct BenchFile {
    std::string name;
    int width, height;
    tools::IndexedPicture (*picture)(int width, int height);
    std::vector<uint8_t> bytes;

    const std::vector<uint8_t>& Bytes() {
        if (bytes.empty()) bytes = tools::WriteGif(picture(width, height));
        return bytes;
    }
};

tools::IndexedPicture Photo16(int w, int h) {
    return tools::SmoothPicture(w, h, 16, 11);
}
tools::IndexedPicture Photo256(int w, int h) {
    return tools::SmoothPicture(w, h, 256, 11);
}
tools::IndexedPicture Dithered16(int w, int h) {
    return tools::DitheredPhoto(w, h, 16, 11);
}
tools::IndexedPicture Dithered256(int w, int h) {
    return tools::DitheredPhoto(w, h, 256, 11);
}
tools::IndexedPicture Flat16(int w, int h) {
    return tools::FlatLogo(w, h, 16, 11);
}

std::vector<BenchFile>& Files() {
    static std::vector<BenchFile> files = [] {
        std::vector<BenchFile> list;
        auto add = [&](const char* kind, int w, int h, tools::IndexedPicture (*make)(int, int)) {
            list.push_back({std::string(kind) + "/" + std::to_string(w) + "x" + std::to_string(h),
                            w,
                            h,
                            make,
                            {}});
        };
        const int sizes[][2] = {{640, 350}, {640, 480}, {1600, 1200}};
        for (auto [w, h] : sizes) {
            add("photo16", w, h, Photo16);
            add("photo256", w, h, Photo256);
            add("dithered16", w, h, Dithered16);
            add("dithered256", w, h, Dithered256);
            add("flat16", w, h, Flat16);
        }
        // Small pictures, where what is paid once a picture counts.
        const int small[][2] = {{8, 8}, {32, 32}, {64, 64}, {200, 180}};
        for (auto [w, h] : small) {
            add("dithered16", w, h, Dithered16);
            add("dithered256", w, h, Dithered256);
            add("flat16", w, h, Flat16);
        }
        return list;
    }();
    return files;
}

void StartMachine() {
    static bool started = false;
    if (started) return;
    display::PlatformStart platform;
    platform.dos.reset();
    logoview::StartLogoshow(platform);
    started = true;
}

struct RowCount {
    long rows = 0;
};

bool CountRow(const uint8_t*, int, void* context) {
    ++static_cast<RowCount*>(context)->rows;
    return true;
}

bool DrawAndCountRow(const uint8_t* row, int width, void* context) {
    ++static_cast<RowCount*>(context)->rows;
    return logoview::DrawRow(row, width);
}

// The viewer's steps on a file in memory: buffers, headers, sub-blocks,
// then the decoding; the rows it produced.
long ViewerDecode(BenchFile& file, bool draw) {
    logoview::StartGifReader();
    logoview::GifReaderState& r = logoview::GifReader();
    logoview::AllocDataBuffer(r.codeBuffer);
    logoview::AllocDataBuffer(r.readBuffer);
    logoview::OpenGifMemory(file.Bytes().data(), file.Bytes().size());
    logoview::ReadNextRecord();
    for (int i = 0; i < 6; ++i) logoview::NextByte();
    logoview::ReadHeaders();
    logoview::SetUpDecoder();
    logoview::UnpackSubBlocks();
    logoview::FreeDataBuffer(r.readBuffer);
    RowCount count;
    if (draw) {
        logoview::StartGraphics();
        logoview::StartRows();
        logoview::DecodeRows(DrawAndCountRow, &count);
    } else {
        logoview::DecodeRows(CountRow, &count);
    }
    logoview::FreeSpills();
    logoview::FreeDataBuffer(r.codeBuffer);
    logoview::CloseGifFile();
    return count.rows;
}

void Report(benchmark::State& state, BenchFile& file, long pixelsPerRun) {
    state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(pixelsPerRun) / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(std::to_string(file.Bytes().size()) + " bytes");
}

void BM_ViewerDecode(benchmark::State& state, BenchFile* file) {
    StartMachine();
    long rows = 0;
    file->Bytes();
    for (auto _ : state) rows = ViewerDecode(*file, false);
    Report(state, *file, rows * file->width);
}

long DrawnWidth(const BenchFile& file) {
    return std::min(file.width, logoview::ScreenWidth);
}

void BM_ViewerDecodeAndDraw(benchmark::State& state, BenchFile* file) {
    StartMachine();
    long rows = 0;
    file->Bytes();
    // Every row is decoded and drawn, those from the 480th on over row 479.
    for (auto _ : state) rows = ViewerDecode(*file, true);
    Report(state, *file, rows * DrawnWidth(*file));
}

struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* m = static_cast<Memory*>(gif->UserData);
    size_t take = std::min(static_cast<size_t>(n), m->bytes->size() - m->pos);
    std::memcpy(out, m->bytes->data() + m->pos, take);
    m->pos += take;
    return static_cast<int>(take);
}

// giflib's whole decode of the bytes, from memory; false when it fails.
bool GiflibSlurp(const std::vector<uint8_t>& bytes) {
    Memory memory{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
    if (!gif) return false;
    bool slurped = DGifSlurp(gif) == GIF_OK;
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
    return slurped;
}

void BM_GiflibSlurp(benchmark::State& state, BenchFile* file) {
    const std::vector<uint8_t>& bytes = file->Bytes();
    for (auto _ : state) {
        if (!GiflibSlurp(bytes)) state.SkipWithError("giflib failed");
    }
    Report(state, *file, static_cast<long>(file->width) * file->height);
}

using Clock = std::chrono::steady_clock;

// Decode + draw and giflib's slurp of the same file, one after the other in
// every iteration, so both see the same machine; the ratio of their sums.
void BM_VersusGiflib(benchmark::State& state, BenchFile* file) {
    StartMachine();
    const std::vector<uint8_t>& bytes = file->Bytes();
    Clock::duration viewer{}, giflib{};
    long rows = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        rows = ViewerDecode(*file, true);
        const Clock::time_point middle = Clock::now();
        if (!GiflibSlurp(bytes)) state.SkipWithError("giflib failed");
        giflib += Clock::now() - middle;
        viewer += middle - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x_giflib"] = std::chrono::duration<double>(giflib).count() /
                                 std::chrono::duration<double>(viewer).count();
    state.counters["viewer_us"] = std::chrono::duration<double, std::micro>(viewer).count() / runs;
    state.counters["giflib_us"] = std::chrono::duration<double, std::micro>(giflib).count() / runs;
    state.SetLabel(std::to_string(bytes.size()) + " bytes, " +
                   std::to_string(rows * DrawnWidth(*file)) + " pixels drawn");
}

int RegisterAll() {
    for (BenchFile& f : Files()) {
        benchmark::RegisterBenchmark(("decode/" + f.name).c_str(), BM_ViewerDecode, &f);
        benchmark::RegisterBenchmark(("decode+draw/" + f.name).c_str(), BM_ViewerDecodeAndDraw, &f);
        benchmark::RegisterBenchmark(("giflib/" + f.name).c_str(), BM_GiflibSlurp, &f);
        benchmark::RegisterBenchmark(("vs_giflib/" + f.name).c_str(), BM_VersusGiflib, &f);
    }
    return 0;
}

[[maybe_unused]] const int registered = RegisterAll();

// The copy of the four planes the viewer keeps after drawing: a plane per
// Read Map Select, as the program's byte reads and as the block move; and
// a plain copy of the same bytes (Arg 1) and of the display memory the four
// planes' reads go through, four bytes a cell (Arg 4).
constexpr int PlaneCopyBytes = logoview::PlaneBufferSize;

void StartPlanes() {
    StartMachine();
    pc::BiosSetMode(0x10);
    uint32_t x = 12345;
    for (uint32_t& cell : pc::Ega().cells) cell = x = x * 1664525u + 1013904223u;
}

void BM_PlaneCopyByteLoop(benchmark::State& state) {
    StartPlanes();
    std::vector<uint8_t> copy(4 * PlaneCopyBytes);
    for (auto _ : state) {
        for (int p = 0; p < 4; ++p) {
            pc::OutWord(pc::GcIndexPort, static_cast<uint16_t>(pc::GcReadMapSelect | p << 8));
            for (int i = 0; i < PlaneCopyBytes; ++i)
                copy[p * PlaneCopyBytes + i] =
                    pc::PeekByte(pc::GraphicsSegment, static_cast<uint16_t>(i));
        }
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PlaneCopyByteLoop)->Unit(benchmark::kMicrosecond);

void BM_PlaneCopy(benchmark::State& state) {
    StartPlanes();
    std::vector<uint8_t> copy(4 * PlaneCopyBytes);
    for (auto _ : state) {
        for (int p = 0; p < 4; ++p) {
            pc::OutWord(pc::GcIndexPort, static_cast<uint16_t>(pc::GcReadMapSelect | p << 8));
            pc::MoveFromMemory(pc::GraphicsSegment, 0, copy.data() + p * PlaneCopyBytes,
                               PlaneCopyBytes);
        }
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PlaneCopy)->Unit(benchmark::kMicrosecond);

void BM_PlainCopy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(state.range(0)) * 4 * PlaneCopyBytes, 0x5A);
    std::vector<uint8_t> copy(from.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(copy.data(), from.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
