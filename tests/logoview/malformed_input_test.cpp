// Files no encoder would write: every one ends the decoding by itself,
// inside its buffers (the sanitizer build watches them), the heap given back,
// and draws only what its data says: the rows decoded before the fault,
// nothing right of the picture's width, no colour beyond its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "pc/ega.h"
#include "pc/heap.h"
#include "tests/logoview/viewer_harness.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

// A linear congruential generator with a seed chosen by the test, so failures repeat. Unsigned
// overflow wraps by definition, and the top byte is taken because the low bits of such a sequence
// repeat quickly.
struct Random {
    uint32_t state;
    uint8_t Byte() {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    }
};

constexpr int RowBytes = 80;
constexpr int ShownBytes = RowBytes * logoview::RowTableSize;

// The planes' bytes of the 480 rows the viewer addresses, four planes a word.
using Planes = std::vector<uint32_t>;

Planes DrawnPlanes() {
    return Planes(pc::Ega().cells, pc::Ega().cells + ShownBytes);
}

// What any file may draw: nothing right of its width or below the row
// table, and with a table of 2, 4 or 8 colours nothing in the planes of the
// colours it has not.
void ExpectDrawnWithinThePicture() {
    const logoview::GifReaderState& r = logoview::GifReader();
    const int width = std::min<int>(r.imageWidth, logoview::ScreenWidth);
    uint32_t used = 0;
    for (int offset = 0; offset < pc::PlaneBytes; ++offset) {
        const uint32_t cell = pc::Ega().cells[offset];
        used |= cell;
        const int inside = width - offset % RowBytes * 8;  // pixels of this byte inside
        const uint8_t beyond = offset >= ShownBytes ? 0xFF
                               : inside >= 8        ? 0x00
                               : inside <= 0        ? 0xFF
                                                    : static_cast<uint8_t>(0xFF >> inside);
        ASSERT_EQ(cell & (beyond * 0x01010101u), 0u)
            << "drawn outside the picture at byte " << offset << ", width " << r.imageWidth;
    }
    if (r.colourCount < 16) {
        const uint32_t planesOfTheTable = (1u << (8 * r.bitsPerPixel)) - 1;
        EXPECT_EQ(used & ~planesOfTheTable, 0u)
            << "a colour beyond the " << r.colourCount << " of the table";
    }
}

void ShowAndCheck(const std::vector<uint8_t>& file) {
    harness::ShowInMemory(file);
    ASSERT_EQ(pc::HeapUsed(), 0);
    ExpectDrawnWithinThePicture();
}

// Every row of `planes` blank or as `whole` has it.
void ExpectRowsOf(const Planes& planes, const Planes& whole) {
    for (int y = 0; y < logoview::RowTableSize; ++y) {
        const auto row = planes.begin() + y * RowBytes;
        const bool blank = std::all_of(row, row + RowBytes, [](uint32_t c) { return c == 0; });
        ASSERT_TRUE(blank || std::equal(row, row + RowBytes, whole.begin() + y * RowBytes))
            << "row " << y;
    }
}

TEST(MalformedInput, EveryTruncationOfAPicture) {
    tools::GifOptions options;
    options.interlace = true;
    options.extensions = {tools::CommentExtension("cut anywhere")};
    const std::vector<uint8_t> file = tools::WriteGif(tools::SmoothPicture(60, 40, 256), options);
    harness::ShowInMemory(file);
    const Planes whole = DrawnPlanes();
    for (size_t n = 0; n <= file.size(); n += 1 + n / 64) {
        SCOPED_TRACE(n);
        ShowAndCheck(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(n)));
        // The rows decoded before the cut, each whole; the row it cut, none.
        ExpectRowsOf(DrawnPlanes(), whole);
    }
}

TEST(MalformedInput, GarbageAfterTheHeader) {
    const std::vector<uint8_t> good = tools::WriteGif(tools::FlatLogo(64, 48, 16));
    Random random{7};
    // The kept part ends after the signature, the screen descriptor, the 48 palette bytes, the
    // image descriptor, the code size and the first block's length byte, in that order.
    for (size_t keep : {6, 13, 13 + 48, 13 + 48 + 10, 13 + 48 + 11, 13 + 48 + 12}) {
        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE(keep);
            std::vector<uint8_t> file(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep));
            for (int i = 0; i < 400 * (round + 1); ++i) file.push_back(random.Byte());
            ShowAndCheck(file);
        }
    }
}

TEST(MalformedInput, FlippedBitsInTheCodeStream) {
    const std::vector<uint8_t> good = tools::WriteGif(tools::SmoothPicture(120, 80, 16));
    Random random{99};
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> file = good;
        size_t first = file.size();
        for (int k = 0; k < 1 + round % 5; ++k) {
            size_t at = 13 + 48 + 11 + random.Byte() * 7 % (file.size() - 13 - 48 - 11);
            file[at] ^= static_cast<uint8_t>(1u << (random.Byte() & 7));
            first = std::min(first, at);
        }
        // The rows the file holds before its first flipped bit are drawn as
        // they are; after them anything may come.
        harness::ShowInMemory(
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(first)));
        const Planes before = DrawnPlanes();
        ShowAndCheck(file);
        ExpectRowsOf(before, DrawnPlanes());
    }
}

TEST(MalformedInput, ExtensionIntroducersToTheEnd) {
    std::vector<uint8_t> file = tools::WriteGif(tools::FlatLogo(8, 8, 16));
    file.resize(13 + 48);
    file.insert(file.end(), 3000, '!');
    ShowAndCheck(file);
    EXPECT_EQ(DrawnPlanes(), Planes(ShownBytes, 0));  // no image ever came
}

// A 2-colour file of code size 2 has codes 2 and 3 for no colour: one of them
// ends the decoding where it stands, after a clear too, and the rows before
// it stay as drawn.
TEST(MalformedInput, ColourCodesBeyondASmallTable) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> codes;  // clear 4, end 5, first entry 6
        std::vector<std::vector<uint8_t>> rows;  // of two pixels
    } cases[] = {
        {"colour 2 right after the leading clear", {{4, 3}, {2, 3}, {6, 3}, {6, 3}, {5, 3}}, {}},
        {"colour 3 right after a clear between rows",
         {{4, 3}, {1, 3}, {0, 3}, {4, 3}, {3, 3}, {6, 3}, {5, 3}},
         {{1, 0}}},
        {"colour 2 after a pixel", {{4, 3}, {1, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 3}}, {{1, 1}}},
        {"the stream as an encoder writes it",
         {{4, 3}, {1, 3}, {0, 3}, {6, 3}, {5, 4}},
         {{1, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools::GifOptions options;
        options.minCodeSize = 2;
        const std::vector<uint8_t> plain =
            tools::WriteGif(tools::BlankPicture(2, 4, {{0, 0, 0}, {255, 255, 255}}), options);
        const size_t dataStart = 13 + 2 * 3 + 10 + 1;  // after the minimum code size
        std::vector<uint8_t> file(plain.begin(), plain.begin() + dataStart);
        const std::vector<uint8_t> data = harness::PackCodes(c.codes);
        file.push_back(static_cast<uint8_t>(data.size()));
        file.insert(file.end(), data.begin(), data.end());
        file.push_back(0);
        file.push_back(';');
        ShowAndCheck(file);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 3; ++x) {
                const bool inside = x < 2 && y < static_cast<int>(c.rows.size());
                EXPECT_EQ(pc::EgaPixel(x, y), inside ? c.rows[y][x] : 0) << x << "," << y;
            }
    }
}

// The fuzz target's seeds and every input it has found a fault with, kept
// in fuzz/corpus, run through the same steps in both test builds.
TEST(MalformedInput, FuzzCorpusFiles) {
    const std::filesystem::path corpus = std::filesystem::path(LUMI_SOURCE_DIR) / "fuzz" / "corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        ShowAndCheck(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        ++files;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(files, 0);
}

}  // namespace
