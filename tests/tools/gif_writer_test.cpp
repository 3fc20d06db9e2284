/*
 * Checks the GIF writer in two ways: giflib decodes its files and must return the same pixels, and
 * small hand-worked cases fix the exact bytes. The round trips build a picture, adjust the default
 * options, write the file and decode it. The byte tests cover the LZW packing, the order of the
 * blocks and the interlaced row order, where a decoder alone would not show which part went wrong.
 */
#include "tools/gif_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/tools/giflib_oracle.h"
#include "tools/sample_pictures.h"

namespace {

using tools::GifOptions;
using tools::IndexedPicture;

// The picture and options are given as functions, so a picture is built only when its test runs
// and each case changes a fresh GifOptions.
struct RoundTrip {
    const char* name;
    std::function<IndexedPicture()> picture;
    std::function<void(GifOptions&)> configure;
};

// The cases vary one part of the writer at a time. The last one has 640 * 400 = 256000 noisy
// pixels of 16 colours, about 4 bits each, which gives some 128000 bytes of data.
const RoundTrip RoundTrips[] = {
    {"TwoColoursCodeSize2", [] { return tools::NoisePicture(37, 11, 2, 2); }, [](GifOptions&) {}},
    {"FourColours", [] { return tools::NoisePicture(64, 40, 4, 4); }, [](GifOptions&) {}},
    {"SixteenColoursFlat", [] { return tools::FlatLogo(200, 90, 16); }, [](GifOptions&) {}},
    {"SixteenColoursCodeSize8", [] { return tools::FlatLogo(120, 60, 16); },
     [](GifOptions& o) { o.minCodeSize = 8; }},
    {"SmoothCodeSize8", [] { return tools::SmoothPicture(300, 200, 256); }, [](GifOptions&) {}},
    {"ClearEvery50Codes", [] { return tools::SmoothPicture(160, 100, 16); },
     [](GifOptions& o) { o.lzw.clearEvery = 50; }},
    {"FullTableWithoutClear", [] { return tools::NoisePicture(300, 200, 256, 200); },
     [](GifOptions& o) { o.lzw.clearWhenFull = false; }},
    {"Interlaced", [] { return tools::SmoothPicture(90, 37, 16); },
     [](GifOptions& o) { o.interlace = true; }},
    {"InterlacedThreeRows", [] { return tools::NoisePicture(9, 3, 16, 16); },
     [](GifOptions& o) { o.interlace = true; }},
    {"OddSubBlocks", [] { return tools::SmoothPicture(80, 50, 256); },
     [](GifOptions& o) {
         // A sub-block holds from 1 to 255 data bytes, as its length is one byte, so this list has
         // both limits in it.
         o.subBlockSizes = {1, 7, 255, 100};
     }},
    {"LocalTableAndComment", [] { return tools::FlatLogo(64, 64, 16); },
     [](GifOptions& o) {
         o.localTable = true;
         // A comment of 600 characters does not fit in one sub-block; it needs at least three, for
         // example 255 + 255 + 90.
         o.extensions = {tools::CommentExtension(std::string(600, 'c'))};
     }},
    {"OverOneHundredKilobytesOfData", [] { return tools::NoisePicture(640, 400, 16, 16); },
     [](GifOptions&) {}},
};

void PrintTo(const RoundTrip& trip, std::ostream* out) {
    *out << trip.name;
}

class GifWriterRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(GifWriterRoundTrip, GiflibReadsBackThePixels) {
    IndexedPicture picture = GetParam().picture();
    GifOptions options;
    GetParam().configure(options);
    auto decoded = oracle::DecodeWithGiflib(tools::WriteGif(picture, options));
    // The sizes and pixels mean something only after a successful decode, so a failure stops the
    // test here.
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
    EXPECT_EQ(decoded.pixels, picture.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifWriterRoundTrip, testing::ValuesIn(RoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The codes 4, 0, 6 and 0 take 3 bits each and the end code 5 takes 4, since the decoder's table
// reaches 8 entries just before it. Packed from the low bit up, that is 4 + (6 << 6) + (5 << 12) =
// 0x5184, stored low byte first.
TEST(EncodeLzw, PacksCodesLowBitFirstAndWidensWithTheDecodersCount) {
    // Clear 4; pixel 0; entry 6 ("00"); pixel 0, by then 4 bits wide; end 5.
    const uint8_t pixels[] = {0, 0, 0, 0};
    tools::LzwOptions options;
    options.minCodeSize = 2;
    EXPECT_EQ(tools::EncodeLzw(pixels, 4, options), (std::vector<uint8_t>{0x84, 0x51}));
}

TEST(EncodeLzw, CutStreamHasNoEndCode) {
    // The sum is 1 + 2 * 8 + 3 * 64 = 209 = 0xD1. Nine bits need a second byte, and the ninth is
    // zero, so that byte is 0x00.
    const uint8_t pixels[] = {1, 2, 3};
    tools::LzwOptions options;
    options.minCodeSize = 2;
    options.endCode = false;
    options.leadingClear = false;
    // Three codes of 3 bits: 1, 2, 3.
    EXPECT_EQ(tools::EncodeLzw(pixels, 3, options), (std::vector<uint8_t>{0xD1, 0x00}));
}

TEST(WriteGif, LayoutOfHeaderTablesAndBlocks) {
    IndexedPicture picture = tools::BlankPicture(3, 2, tools::EgaColours(), 5);
    GifOptions options;
    options.left = 7;
    options.background = 9;
    options.subBlockSizes = {1};
    options.interlace = true;
    auto bytes = tools::WriteGif(picture, options);
    // The 13 bytes are the signature and screen descriptor, 48 are 16 colours of three bytes, and
    // 11 are the image descriptor with its code size. The fixed positions read below depend on
    // this length.
    ASSERT_GT(bytes.size(), 13u + 48 + 11);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
    EXPECT_EQ(bytes[6], 3);
    EXPECT_EQ(bytes[10], 0x80 | 0x30 | 3);  // table, resolution, 4 bits per pixel
    EXPECT_EQ(bytes[11], 9);
    EXPECT_EQ(bytes[13 + 3 * 4], 0xAA);  // red of colour 4
    const size_t image = 13 + 48;
    EXPECT_EQ(bytes[image], ',');
    EXPECT_EQ(bytes[image + 1], 7);
    // Only the interlace bit is set, so there is no local colour table and the code size follows
    // at once.
    EXPECT_EQ(bytes[image + 9], 0x40);
    EXPECT_EQ(bytes[image + 10], 4);  // code size
    // One data byte a sub-block, then the terminator and the trailer.
    for (size_t i = image + 11; i + 2 < bytes.size(); i += 2) EXPECT_EQ(bytes[i], 1) << i;
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes.back(), ';');
}

// With no table after the 13 header bytes, the image separator comes directly at position 13.
TEST(WriteGif, NoColourTableLeavesTheFlagClear) {
    GifOptions options;
    options.globalTable = false;
    auto bytes = tools::WriteGif(tools::BlankPicture(4, 4, tools::GreyRamp(2), 1), options);
    EXPECT_EQ(bytes[10] & 0x80, 0);
    EXPECT_EQ(bytes[13], ',');
}

// The passes start at rows 0, 4, 2 and 1. Ten rows give 0 8, then 4, then 2 6, then the odd rows;
// with three rows the second pass is empty and must be skipped.
TEST(InterlaceOrder, PassesOfEightEightFourTwo) {
    EXPECT_EQ(tools::InterlaceOrder(3), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(tools::InterlaceOrder(10), (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
    EXPECT_TRUE(tools::InterlaceOrder(0).empty());
}

}  // namespace
