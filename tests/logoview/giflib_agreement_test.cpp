// Pixel-exact agreement with giflib: each fixture is decoded by giflib, its
// indices mapped through the viewer's palette reduction, and compared with
// the four planes of the emulated EGA after the viewer drew it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "pc/heap.h"
#include "pc/video.h"
#include "tests/logoview/viewer_harness.h"
#include "tests/tools/giflib_oracle.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

using tools::GifOptions;
using tools::IndexedPicture;

// Flat areas (long strings, codes equal to NextCode) with a band of noise,
// in a table of `count` colours.
IndexedPicture Mixed(int width, int height, int count, uint32_t seed = 5) {
    // Both pictures have the same size, so one index walks them together. Rows 0 to 4 of each
    // block of 16 come from the noise and the other eleven from the logo, which means a picture of
    // five rows or fewer is all noise.
    IndexedPicture p = tools::FlatLogo(width, height, 256, seed);
    IndexedPicture noise = tools::NoisePicture(width, height, 256, count, seed);
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        // The lower bound of 1 on the divisor keeps a width of 0 from dividing by zero.
        size_t y = i / std::max(width, 1);
        // The logo is drawn with 256 colours and folded into the table by the remainder. With 16
        // colours, index 37 becomes 5.
        p.pixels[i] = static_cast<uint8_t>(y % 16 < 5 ? noise.pixels[i] : p.pixels[i] % count);
    }
    // The table has to shrink along with the indices, because the file's colour count is part of
    // what the fixture sets.
    p.colours.resize(count);
    return p;
}

// One row of the test table. The file is built by a function, so that nothing is encoded until the
// test that uses it runs.
struct Fixture {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    // 0 leaves the size check out.
    size_t minimumDataBytes = 0;  // the fixture is only worth its name above this
};

// Starts from the writer's default options and lets the callback change just the ones a fixture is
// about. An empty function tests as false and is skipped, so plain fixtures need not pass one.
std::vector<uint8_t> Gif(const IndexedPicture& p, std::function<void(GifOptions&)> configure = {}) {
    GifOptions options;
    if (configure) configure(options);
    return tools::WriteGif(p, options);
}

// The names become parts of googletest test names, so they must be unique and hold just letters,
// digits and underscores.
const Fixture Fixtures[] = {
    {"TwoColoursCodeSize2", [] { return Gif(Mixed(123, 45, 2)); }},
    {"EightColoursCodeSize3", [] { return Gif(Mixed(77, 60, 8)); }},
    {"SixteenColoursCodeSize4", [] { return Gif(tools::FlatLogo(320, 200, 16)); }},
    {"ThirtyTwoColoursCodeSize5", [] { return Gif(Mixed(200, 100, 32)); }},
    {"SixtyFourColoursCodeSize6", [] { return Gif(Mixed(200, 100, 64)); }},
    {"HundredTwentyEightColoursCodeSize7", [] { return Gif(Mixed(200, 100, 128)); }},
    {"TwoHundredFiftySixColoursCodeSize8", [] { return Gif(tools::SmoothPicture(320, 240, 256)); }},
    {"SixteenColoursCodeSize8",
     [] { return Gif(Mixed(150, 90, 16), [](GifOptions& o) { o.minCodeSize = 8; }); }},
    {"FourColoursCodeSize5",
     [] { return Gif(Mixed(64, 64, 4), [](GifOptions& o) { o.minCodeSize = 5; }); }},
    {"Interlaced350Rows",
     [] {
         return Gif(tools::SmoothPicture(640, 350, 16), [](GifOptions& o) { o.interlace = true; });
     }},
    {"InterlacedThreeRows",
     [] { return Gif(Mixed(40, 3, 16), [](GifOptions& o) { o.interlace = true; }); }},
    {"InterlacedFiveRows",
     [] { return Gif(Mixed(17, 5, 16), [](GifOptions& o) { o.interlace = true; }); }},
    {"ClearEvery100Codes",
     [] {
         return Gif(tools::SmoothPicture(300, 200, 256),
                    [](GifOptions& o) { o.lzw.clearEvery = 100; });
     }},
    {"ClearAfterEveryCode",
     [] { return Gif(Mixed(50, 20, 16), [](GifOptions& o) { o.lzw.clearEvery = 1; }); }},
    {"SolidColourRuns", [] { return Gif(tools::BlankPicture(640, 350, tools::EgaColours(), 9)); }},
    {"FullTableWithoutClear",
     [] {
         // 120000 random pixels over 256 colours need far more strings than the 4096 entries of a
         // GIF table, so most of the data is coded with the table full.
         return Gif(tools::NoisePicture(400, 300, 256, 256),
                    [](GifOptions& o) { o.lzw.clearWhenFull = false; });
     }},
    {"DataOver64000Bytes", [] { return Gif(tools::NoisePicture(400, 300, 16, 16)); }, 64000},
    {"DataOver128000BytesAt640x480", [] { return Gif(tools::NoisePicture(640, 480, 256, 256)); },
     128000},
    {"Photo640x480", [] { return Gif(tools::SmoothPicture(640, 480, 256)); }},
    {"Width100LeavesHalfAByte", [] { return Gif(Mixed(100, 80, 16)); }},
    {"Width3", [] { return Gif(Mixed(3, 70, 16)); }},
    {"Width1StringsSpanManyRows",
     [] { return Gif(tools::BlankPicture(1, 470, tools::EgaColours(), 12)); }},
    {"WiderThanTheScreen", [] { return Gif(Mixed(1000, 30, 16)); }},
    {"TallerThanTheRowTable", [] { return Gif(Mixed(64, 600, 16)); }},
    {"InterlacedTallerThanTheRowTable",
     [] { return Gif(Mixed(64, 600, 16), [](GifOptions& o) { o.interlace = true; }); }},
    {"OneByteSubBlocks",
     [] { return Gif(Mixed(90, 40, 256), [](GifOptions& o) { o.subBlockSizes = {1}; }); }},
    {"MixedSubBlockSizes",
     [] {
         return Gif(tools::SmoothPicture(200, 100, 256), [](GifOptions& o) {
             o.subBlockSizes = {254, 3, 128, 1};
         });
     }},
    {"LocalColourTable",
     [] {
         return Gif(Mixed(80, 50, 256), [](GifOptions& o) {
             o.localTable = true;
             o.localColours = tools::ColourCube256();
             // The reversal makes the table's order differ from the plain cube. The palette check
             // at the end of the test sees the order, not just the set of colours.
             std::reverse(o.localColours.begin(), o.localColours.end());
         });
     }},
    {"LocalColourTableWithoutAGlobalOne",
     [] {
         return Gif(Mixed(80, 50, 16), [](GifOptions& o) {
             o.globalTable = false;
             o.localTable = true;
             o.localColours = tools::EgaColours();
             std::reverse(o.localColours.begin(), o.localColours.end());
         });
     }},
    {"ExtensionBlocksBeforeTheImage",
     [] {
         return Gif(Mixed(80, 50, 16), [](GifOptions& o) {
             // A GIF sub-block holds at most 255 bytes, so the 700 characters need at least three
             // (255 + 255 + 190). Reaching the image means following the chain to its end.
             o.extensions = {tools::CommentExtension("made for a test"),
                             tools::CommentExtension(std::string(700, '!'))};
         });
     }},
    {"NoColourTable",
     [] { return Gif(Mixed(80, 50, 16), [](GifOptions& o) { o.globalTable = false; }); }},
};

// googletest finds this overload through the namespace of Fixture and prints the name where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

class GiflibAgreement : public testing::TestWithParam<Fixture> {};

// Both decoders get the same bytes. The viewer has to run before the comparison, since the screen,
// the palette registers and the reader's interlaced flag are all state that its run leaves behind.
TEST_P(GiflibAgreement, PlanesShowGiflibsPixels) {
    const std::vector<uint8_t> file = GetParam().file();
    const oracle::GiflibImage expected = oracle::DecodeWithGiflib(file);
    ASSERT_TRUE(expected.ok);
    // Guards the fixture itself: if the encoder came to pack the noise more tightly, the file
    // might no longer reach the buffer limit it is meant to cross.
    if (GetParam().minimumDataBytes) {
        ASSERT_GT(file.size(), GetParam().minimumDataBytes);
    }

    // Every picture decodes to its end code, however tall.
    ASSERT_EQ(harness::ShowInMemory(file), logoview::DecodeEnd::EndCode);
    // A picture 1000 pixels wide is compared in its first 640 columns; a narrower one has colour 0
    // expected to its right.
    const int shownWidth = std::min(expected.width, 640);
    // For each screen row, the picture row that should appear there, or a negative number where
    // there is none and the row must be colour 0.
    const std::vector<int> source =
        harness::ScreenRowSources(expected.height, logoview::GifReader().interlaced);
    // Both loops stop at five differences, as a wrong picture could otherwise log a failure for
    // each pixel of the screen.
    int mismatches = 0;
    for (int y = 0; y < logoview::RowTableSize && mismatches < 5; ++y) {
        for (int x = 0; x < 640 && mismatches < 5; ++x) {
            uint8_t want = 0;
            if (x < shownWidth && source[y] >= 0)
                want = harness::ShownColour(
                    expected.pixels[static_cast<size_t>(source[y]) * expected.width + x]);
            uint8_t got = pc::EgaPixel(x, y);
            if (got != want) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got) << " not "
                              << int(want);
            }
        }
    }
    // The palette registers hold the colours of the table the image uses.
    for (int i = 0; i < std::min(expected.colourCount, 16); ++i) {
        // The EGA has sixteen palette registers, so a larger table is compared in its first
        // sixteen entries and a smaller one as far as it goes. Each entry takes three bytes.
        const uint8_t* rgb = &expected.rgb[static_cast<size_t>(i) * 3];
        EXPECT_EQ(pc::Video().palette[i], logoview::PaletteByte(rgb[0], rgb[1], rgb[2])) << i;
    }
    // The heap is back to nothing but what the test left.
    EXPECT_EQ(pc::HeapUsed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GiflibAgreement, testing::ValuesIn(Fixtures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
