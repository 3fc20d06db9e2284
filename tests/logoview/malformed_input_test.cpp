// Files no encoder would write: every one ends the decoding by itself,
// inside its buffers (the sanitizer build watches them), the heap given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

// A failed check returns from this helper alone, so the caller's loop goes on to its next input.
void ShowAndCheck(const std::vector<uint8_t>& file) {
    harness::ShowInMemory(file);
    ASSERT_EQ(pc::HeapUsed(), 0);
}

TEST(MalformedInput, EveryTruncationOfAPicture) {
    tools::GifOptions options;
    options.interlace = true;
    options.extensions = {tools::CommentExtension("cut anywhere")};
    const std::vector<uint8_t> file = tools::WriteGif(tools::SmoothPicture(60, 40, 256), options);
    // Cuts at each length up to 64, then in steps of 2, from 128 in steps of 3 and so on: dense
    // over the headers, sparser in the long code data.
    for (size_t n = 0; n <= file.size(); n += 1 + n / 64) {
        SCOPED_TRACE(n);
        ShowAndCheck(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(n)));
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
        for (int k = 0; k < 1 + round % 5; ++k) {
            // The product is formed before the remainder. Offsets start at 72, the first block's
            // length byte, so block lengths can be damaged as well as codes.
            size_t at = 13 + 48 + 11 + random.Byte() * 7 % (file.size() - 13 - 48 - 11);
            file[at] ^= static_cast<uint8_t>(1u << (random.Byte() & 7));
        }
        ShowAndCheck(file);
    }
}

TEST(MalformedInput, ExtensionIntroducersToTheEnd) {
    std::vector<uint8_t> file = tools::WriteGif(tools::FlatLogo(8, 8, 16));
    file.resize(13 + 48);
    // After the first '!', the next reads as a label and the one after as a block length of 33; no
    // zero length comes to end the blocks.
    file.insert(file.end(), 3000, '!');
    ShowAndCheck(file);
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
