// The viewer's decoder against giflib on the same in-memory files, side by
// side: this decoder into rows; this decoder drawing into the EGA planes;
// giflib's DGifOpen on memory and DGifSlurp. Figures in megapixels a second.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/backend.h"
#include "logoview/gif_reader.h"
#include "logoview/logoshow_start.h"
#include "logoview/lzw_decoder.h"
#include "logoview/screen_output.h"
#include "pc/pc.h"
#include "pc/settings.h"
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
tools::IndexedPicture Flat16(int w, int h) {
    return tools::FlatLogo(w, h, 16, 11);
}

std::vector<BenchFile>& Files() {
    static std::vector<BenchFile> files = [] {
        std::vector<BenchFile> list;
        const int sizes[][2] = {{640, 350}, {640, 480}, {1600, 1200}};
        for (auto [w, h] : sizes) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            list.push_back({"photo16/" + size, w, h, Photo16, {}});
            list.push_back({"photo256/" + size, w, h, Photo256, {}});
            list.push_back({"flat16/" + size, w, h, Flat16, {}});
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

void BM_ViewerDecodeAndDraw(benchmark::State& state, BenchFile* file) {
    StartMachine();
    long rows = 0;
    file->Bytes();
    // Every row is decoded and drawn, those from the 480th on over row 479.
    for (auto _ : state) rows = ViewerDecode(*file, true);
    Report(state, *file, rows * file->width);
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

void BM_GiflibSlurp(benchmark::State& state, BenchFile* file) {
    const std::vector<uint8_t>& bytes = file->Bytes();
    for (auto _ : state) {
        Memory memory{&bytes, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &error);
    }
    Report(state, *file, static_cast<long>(file->width) * file->height);
}

int RegisterAll() {
    for (BenchFile& f : Files()) {
        benchmark::RegisterBenchmark(("decode/" + f.name).c_str(), BM_ViewerDecode, &f);
        benchmark::RegisterBenchmark(("decode+draw/" + f.name).c_str(), BM_ViewerDecodeAndDraw, &f);
        benchmark::RegisterBenchmark(("giflib/" + f.name).c_str(), BM_GiflibSlurp, &f);
    }
    return 0;
}

[[maybe_unused]] const int registered = RegisterAll();

}  // namespace
