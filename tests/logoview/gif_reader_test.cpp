/*
 * Checks the GIF reader stage by stage: turning colours into EGA palette bytes, reducing the
 * palette to sixteen entries, reading the headers, unpacking the data sub-blocks into 64000-byte
 * buffers, and merging the spill buffers back. The stages share one reader object, reached through
 * GifReader(), and one emulated heap, so the tests call StartAfresh before they touch either.
 * Unpacking needs the headers read first, so those tests go through ReadHeadersOf and then
 * UnpackSubBlocks. MergeSpillTest skips both and fills the buffers by hand.
 */
#include "logoview/gif_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pc/heap.h"
#include "pc/video.h"
#include "tests/logoview/viewer_harness.h"
#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

using logoview::GifReader;

struct LevelCase {
    uint8_t component;
    uint8_t code;
};

// The two top bits split 0 to 255 into four steps of 64. Steps 0 and 3 keep their number, while 64
// (step 1) gives code 2 and 128 (step 2) gives code 1. The cases are both ends of each step.
TEST(ComponentLevel, TopTwoBitsWithOneAndTwoExchanged) {
    const LevelCase cases[] = {{0, 0},   {63, 0},  {64, 2},  {127, 2},
                               {128, 1}, {191, 1}, {192, 3}, {255, 3}};
    for (const LevelCase& c : cases)
        EXPECT_EQ(logoview::ComponentLevel(c.component), c.code) << int(c.component);
}

struct PaletteCase {
    const char* name;
    tools::Rgb colour;
    uint8_t value;
};

TEST(PaletteByte, ChannelsToRgbRGB) {
    // The high bit of each channel's code goes to bits 5 to 3 for red, green and blue, the low bit
    // to bits 2 to 0. In the first case red has code 3 (32 + 4), green 128 has code 1 (2) and blue
    // 64 has code 2 (8), which adds up to 46.
    const PaletteCase cases[] = {
        {"red full, green two-thirds, blue one-third", {255, 128, 64}, 46},
        {"black", {0, 0, 0}, 0},
        {"white", {255, 255, 255}, 63},
        {"two-thirds blue only", {0, 0, 170}, 1},
        {"one-third red only", {85, 0, 0}, 32},
    };
    for (const PaletteCase& c : cases)
        EXPECT_EQ(logoview::PaletteByte(c.colour.red, c.colour.green, c.colour.blue), c.value)
            << c.name;
    // The EGA's own sixteen colours come out as its default palette.
    const std::vector<tools::Rgb> ega = tools::EgaColours();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(logoview::PaletteByte(ega[i].red, ega[i].green, ega[i].blue),
                  pc::DefaultEgaPalette[i])
            << i;
}

struct ReduceCase {
    const char* name;
    std::vector<uint8_t> first16;
    std::vector<uint8_t> above;     // entries 16, 17, ... before reduction
    std::vector<uint8_t> expected;  // and after
};

TEST(ReducePalette, NearestByteValueLowestEntryOnTies) {
    std::vector<uint8_t> ramp;
    // The ramp is 0, 4, 8 up to 60, so entry j holds j * 4. The value 10 lies 2 from both 8 and 12
    // and takes entry 2, the lower one; 63 is nearest to 60, entry 15.
    for (int i = 0; i < 16; ++i) ramp.push_back(static_cast<uint8_t>(i * 4));
    const ReduceCase cases[] = {
        {"exact and nearest", ramp, {8, 9, 10, 63, 0}, {2, 2, 2, 15, 0}},
        {"equal distance takes the lower entry", ramp, {6, 14}, {1, 3}},
        {"nothing closer than 63: entry 16 takes 0, the next keeps it",
         std::vector<uint8_t>(16, 63),
         {0, 0},
         {0, 0}},
        {"all first entries equal: the first of them",
         std::vector<uint8_t>(16, 20),
         {40, 5},
         {0, 0}},
    };
    for (const ReduceCase& c : cases) {
        harness::StartAfresh();
        // This refers to the reader's shared state, so the palette is set up in place and the
        // result is read back from the same array.
        auto& r = GifReader();
        r.colourCount = static_cast<uint16_t>(16 + c.above.size());
        std::copy(c.first16.begin(), c.first16.end(), r.palette);
        std::copy(c.above.begin(), c.above.end(), r.palette + 16);
        logoview::ReducePalette();
        EXPECT_EQ(std::vector<uint8_t>(r.palette + 16, r.palette + r.colourCount), c.expected)
            << c.name;
        // Entries from 16 on turn from colour bytes into entry numbers below 16. The first sixteen
        // are what those numbers refer to and must stay as they were.
        EXPECT_EQ(std::vector<uint8_t>(r.palette, r.palette + 16), c.first16) << c.name;
    }
}

// The reduction as first written: every entry searched on its own.
std::vector<uint8_t> ReducedOneByOne(std::vector<uint8_t> palette) {
    for (size_t i = 16; i < palette.size(); ++i) {
        // The entry before has been replaced already, so this is the number chosen for it and not
        // its colour. Entry 16 has no reduced entry before it and begins with 0.
        uint8_t chosen = i == 16 ? 0 : palette[i - 1];
        // Starting at 63 with a strict comparison means that a distance of 63 or more is not
        // taken, and that of equal distances the lowest j wins.
        int best = 63;
        for (int j = 0; j < 16; ++j) {
            const int distance = std::abs(palette[i] - palette[j]);
            if (distance < best) {
                best = distance;
                chosen = static_cast<uint8_t>(j);
            }
        }
        palette[i] = chosen;
    }
    return palette;
}

TEST(ReducePalette, SameAsSearchingEveryEntryOnItsOwn) {
    // The fixed seed makes each run check the same palettes, so a failing round number can be
    // repeated. The upper half of the state is used because the low bits of such a generator
    // repeat after few steps.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 200; ++round) {
        harness::StartAfresh();
        auto& r = GifReader();
        // The count goes through 32, 64, 128 and 256 in turn.
        r.colourCount = static_cast<uint16_t>(32 << (round % 4));
        // Bytes of the palette registers' range from a narrow or a wide set;
        // now and then the first sixteen high and the rest any byte, so some
        // have nothing closer than 63 and keep the number before theirs.
        const bool far = round % 5 == 0;
        // Each fifth round is a far one, with the first sixteen from 192 to 255 and the rest from
        // 0 to 255. Of the others, rounds divisible by 3 use only the values 0 to 3, which gives
        // many ties and repeated colours.
        const int spread = far ? 256 : round % 3 == 0 ? 4 : 64;
        for (int i = 0; i < r.colourCount; ++i)
            r.palette[i] =
                static_cast<uint8_t>(far && i < 16 ? 192 + next() % 64 : next() % spread);
        // The expected result must be worked out from a copy before ReducePalette overwrites the
        // palette.
        const std::vector<uint8_t> expected =
            ReducedOneByOne(std::vector<uint8_t>(r.palette, r.palette + r.colourCount));
        logoview::ReducePalette();
        ASSERT_EQ(std::vector<uint8_t>(r.palette, r.palette + r.colourCount), expected)
            << "round " << round;
    }
}

tools::IndexedPicture Small(int colours) {
    tools::IndexedPicture p = tools::NoisePicture(20, 10, 256, colours);
    // The colour list is cut to the same count as the pixels use, so Small(2) is read back with a
    // colourCount of 2.
    p.colours.resize(colours);
    return p;
}

struct HeaderCase {
    const char* name;
    tools::IndexedPicture picture;
    tools::GifOptions options;
    bool globalTable;
    uint16_t colourCount;
    bool interlaced;
    uint8_t minCodeSize;
};

// The parameter is a plain function pointer, so a lambda passed here cannot capture anything.
tools::GifOptions With(void (*configure)(tools::GifOptions&)) {
    tools::GifOptions o;
    configure(o);
    return o;
}

TEST(ReadHeaders, FieldsOfTheScreenAndImageDescriptors) {
    // Two colours still give a minCodeSize of 2, the smallest that GIF allows. With no table in
    // the file, the count of 16 must come from the size bits in the flags.
    const HeaderCase cases[] = {
        {"two colours", Small(2), With([](tools::GifOptions& o) { o.background = 1; }), true, 2,
         false, 2},
        {"sixteen, interlaced", Small(16), With([](tools::GifOptions& o) { o.interlace = true; }),
         true, 16, true, 4},
        {"256 colours", Small(256), {}, true, 256, false, 8},
        {"no table: the count from the flags", Small(16),
         With([](tools::GifOptions& o) { o.globalTable = false; }), false, 16, false, 4},
        {"a local table's size wins", Small(16), With([](tools::GifOptions& o) {
             // The local table has 256 entries against 16 in the global one, so colourCount
             // becomes 256. The code size stays 4, as it comes from the image data and not from
             // either table.
             o.localTable = true;
             o.localColours = tools::GreyRamp(256);
         }),
         true, 256, false, 4},
        {"extension blocks passed over", Small(4), With([](tools::GifOptions& o) {
             // The second extension has no data, since its first count byte is already the closing
             // zero. The comment of 300 characters is longer than the 255 bytes a sub-block can
             // hold, so more than one block has to be skipped.
             o.extensions = {tools::CommentExtension("a"),
                             {0x21, 0x01, 0x00},
                             tools::CommentExtension(std::string(300, 'x'))};
         }),
         true, 4, false, 2},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        tools::GifOptions options = c.options;
        // The position stands just before the width and height in the image descriptor. With
        // values other than zero, fields read from the wrong offset would not pass for 20 and 10.
        options.left = 100;
        options.top = 50;
        std::vector<uint8_t> file = tools::WriteGif(c.picture, options);
        harness::StartAfresh();
        harness::ReadHeadersOf(file);
        const auto& r = GifReader();
        EXPECT_EQ(r.globalTable, c.globalTable);
        EXPECT_EQ(r.colourCount, c.colourCount);
        // The counts are powers of two, so one less is a mask of all index bits: 16 gives 15.
        EXPECT_EQ(r.colourMask, c.colourCount - 1);
        EXPECT_EQ(r.backgroundIndex, options.background);
        EXPECT_EQ(r.imageWidth, 20);
        EXPECT_EQ(r.imageHeight, 10);
        EXPECT_EQ(r.interlaced, c.interlaced);
        EXPECT_EQ(r.minCodeSize, c.minCodeSize);
        EXPECT_FALSE(r.pastEnd);
    }
}

TEST(ReadHeaders, LocalTableReplacesTheGlobalColours) {
    tools::GifOptions options;
    options.localTable = true;
    options.localColours = tools::EgaColours();
    // In reverse order, entry 0 must come out as the default palette's entry 15. That shows both
    // that the local table was used and that its order was kept.
    std::reverse(options.localColours.begin(), options.localColours.end());
    harness::StartAfresh();
    harness::ReadHeadersOf(tools::WriteGif(Small(16), options));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GifReader().palette[i], pc::DefaultEgaPalette[15 - i]) << i;
}

TEST(ReadHeaders, FileEndingInsideTheHeaderReadsZeros) {
    std::vector<uint8_t> file = tools::WriteGif(Small(16));
    // The header and screen descriptor take 13 bytes and sixteen colours 48. The last 3 are the
    // image separator and the left position, so the width and all that follows lie past the end.
    file.resize(13 + 48 + 3);  // into the image descriptor
    harness::StartAfresh();
    harness::ReadHeadersOf(file);
    EXPECT_TRUE(GifReader().pastEnd);
    EXPECT_EQ(GifReader().imageWidth, 0);
    EXPECT_EQ(GifReader().minCodeSize, 0);
}

// The bytes of the CodeBuffer and the spill chain, in order.
std::vector<uint8_t> GatheredData() {
    const auto& r = GifReader();
    std::vector<uint8_t> data(r.codeBuffer, r.codeBuffer + r.codeLength);
    for (size_t i = 0; i < r.spills.size(); ++i) {
        // Only the last spill can be filled in part, and spillFill gives its length; those before
        // it are full.
        int n = i + 1 == r.spills.size() ? r.spillFill : logoview::DataBufferSize;
        data.insert(data.end(), r.spills[i], r.spills[i] + n);
    }
    return data;
}

// A file whose sub-block count byte (or a data byte) sits at the last byte
// of the first 64000-byte record, found by padding a comment before the image.
std::vector<uint8_t> FileWithByteAtRecordEnd(const tools::IndexedPicture& p, bool countByte,
                                             std::vector<uint8_t>& codes) {
    tools::LzwOptions lzw;
    lzw.minCodeSize = 4;
    // The codes are encoded separately with the same code size, to be compared with what the
    // reader unpacks from the file.
    codes = tools::EncodeLzw(p.pixels.data(), p.pixels.size(), lzw);
    for (int padding = 1; padding < 600; ++padding) {
        tools::GifOptions options;
        options.extensions = {tools::CommentExtension(std::string(padding, '.'))};
        std::vector<uint8_t> file = tools::WriteGif(p, options);
        // This is the offset of the first count byte: header and screen descriptor, colour table,
        // comment, then 10 bytes of image descriptor and 1 for the code size.
        const size_t blocks = 13 + 48 + options.extensions[0].size() + 11;
        // Full sub-blocks take 256 bytes, a count and 255 data bytes. The record's last byte is at
        // 63999, so a distance from the first count byte that divides by 256 puts a count byte
        // there; any other distance puts a data byte there.
        const size_t offset = 63999 - blocks;
        if ((offset % 256 == 0) == countByte) return file;
    }
    return {};
}

TEST(UnpackSubBlocks, CountByteAndDataByteAtTheEndOfARecord) {
    const tools::IndexedPicture p = tools::NoisePicture(320, 400, 16, 16);
    for (bool countByte : {true, false}) {
        SCOPED_TRACE(countByte ? "count byte" : "data byte");
        std::vector<uint8_t> codes;
        std::vector<uint8_t> file = FileWithByteAtRecordEnd(p, countByte, codes);
        ASSERT_FALSE(file.empty());
        // The data must outgrow the CodeBuffer as well, so that the one spill expected below comes
        // into use.
        ASSERT_GT(codes.size(), 64000u);
        harness::StartAfresh();
        harness::ReadHeadersOf(file);
        logoview::UnpackSubBlocks();
        EXPECT_EQ(GatheredData(), codes);
        EXPECT_EQ(GifReader().spillCount, 1);
    }
}

TEST(UnpackSubBlocks, SpillBuffersChainBeyondOneSpill) {
    const tools::IndexedPicture p = tools::NoisePicture(640, 480, 256, 256);
    std::vector<uint8_t> file = tools::WriteGif(p);
    // The default options here must give the same codes as WriteGif does by default, or the
    // comparison below would fail.
    const std::vector<uint8_t> codes = tools::EncodeLzw(p.pixels.data(), p.pixels.size(), {});
    ASSERT_GT(codes.size(), 3u * 64000);
    harness::StartAfresh();
    harness::ReadHeadersOf(file);
    logoview::UnpackSubBlocks();
    EXPECT_EQ(GatheredData(), codes);
    const int spills = GifReader().spillCount;
    // The CodeBuffer takes the first 64000 bytes and the spills the rest: 200000 bytes would need
    // 3 spills. The formula fits sizes that are not a multiple of 64000; at an exact multiple the
    // reader already holds one spill more.
    EXPECT_EQ(spills, static_cast<int>((codes.size() - 1) / 64000));
    // Besides the spills, two buffers of 64000 bytes are in use at this point, the CodeBuffer
    // among them.
    EXPECT_EQ(pc::HeapUsed(), 64000 * (2 + spills));
}

TEST(UnpackSubBlocks, TruncatedFileStopsAtItsEnd) {
    std::vector<uint8_t> file = tools::WriteGif(tools::SmoothPicture(100, 100, 256));
    // After the 13 bytes come 256 colours of 3 bytes each, the image descriptor of 10 bytes and
    // the code size.
    const size_t dataStart = 13 + 768 + 11;
    file.resize(dataStart + 1 + 100);  // a count byte of 255, then only 100 of its bytes
    harness::StartAfresh();
    harness::ReadHeadersOf(file);
    logoview::UnpackSubBlocks();
    EXPECT_EQ(GifReader().codeLength, 100);
    EXPECT_TRUE(GifReader().pastEnd);
}

TEST(UnpackSubBlocks, DosFiguresHoldWithTheOldBudget) {
    // Data over one buffer: the heap holds three 64000-byte buffers.
    pc::PcSettings settings;
    settings.heapBytes = 256000;
    const tools::IndexedPicture p = tools::NoisePicture(400, 300, 16, 16);
    std::vector<uint8_t> file = tools::WriteGif(p);
    harness::StartAfresh(settings);
    harness::ReadHeadersOf(file);
    logoview::UnpackSubBlocks();
    EXPECT_EQ(GifReader().spillCount, 1);
    EXPECT_EQ(pc::HeapUsed(), 192000);
}

struct SpillBoundaryCase {
    const char* name;
    int dataBytes;
    int64_t heapBytes;
    bool fits;   // false: the memory message and exit code 0
    int spills;  // spill buffers allocated when it fits
};

// The spill buffer comes when the write index reaches 64000, not with the
// byte after it: 64000 bytes of data need the three buffers of 192000.
TEST(UnpackSubBlocks, SpillBufferComesWhenTheCodeBufferIsFull) {
    // A budget of 153600 holds two buffers but not three, and 191999 is one byte short of three.
    // At 128000 bytes the first spill has just become full, so a second one is allocated though it
    // holds no data yet.
    const SpillBoundaryCase cases[] = {
        {"63999 bytes in the lowest budget", 63999, 153600, true, 0},
        {"63999 bytes just below three buffers", 63999, 191999, true, 0},
        {"64000 bytes in the lowest budget", 64000, 153600, false, 0},
        {"64000 bytes just below three buffers", 64000, 191999, false, 0},
        {"64000 bytes with three buffers", 64000, 192000, true, 1},
        {"64001 bytes just below three buffers", 64001, 191999, false, 0},
        {"64001 bytes with three buffers", 64001, 192000, true, 1},
        {"128000 bytes: a second spill", 128000, 256000, true, 2},
    };
    for (const SpillBoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = harness::FileWithDataBytes(c.dataBytes);
        pc::PcSettings settings;
        settings.heapBytes = c.heapBytes;
        harness::StartAfresh(settings);
        harness::ReadHeadersOf(file);
        if (!c.fits) {
            // The message goes to the screen (the program tests read it there).
            EXPECT_EXIT(logoview::UnpackSubBlocks(), testing::ExitedWithCode(0), "");
            continue;
        }
        logoview::UnpackSubBlocks();
        EXPECT_EQ(GifReader().spillCount, c.spills);
        EXPECT_EQ(pc::HeapUsed(), 64000 * (2 + c.spills));
        EXPECT_EQ(static_cast<int>(GatheredData().size()), c.dataBytes);
        logoview::FreeSpills();
    }
}

TEST(AllocDataBuffer, TooLittleHeapWritesTheMessageAndEndsWithZero) {
    pc::PcSettings settings;
    // One buffer of 64000 fits into 100000 bytes, but two would need 128000.
    settings.heapBytes = 100000;
    harness::StartAfresh(settings);
    uint8_t* first = nullptr;
    logoview::AllocDataBuffer(first);
    uint8_t* second = nullptr;
    EXPECT_EXIT(logoview::AllocDataBuffer(second), testing::ExitedWithCode(0), "");
}

// MergeSpill with the CodeBuffer full and known bytes in two spills.
class MergeSpillTest : public testing::Test {
  protected:
    void SetUp() override {
        // The state is that of a finished unpacking of 133000 bytes: a full CodeBuffer, a full
        // spill and one with 5000 bytes. Each buffer continues the stream where the one before it
        // ends.
        harness::StartAfresh();
        auto& r = GifReader();
        logoview::AllocDataBuffer(r.codeBuffer);
        for (int i = 0; i < 64000; ++i) r.codeBuffer[i] = Byte(i);
        r.codeLength = 64000;
        for (int s = 0; s < 2; ++s) {
            uint8_t* spill = nullptr;
            logoview::AllocDataBuffer(spill);
            for (int i = 0; i < 64000; ++i) spill[i] = Byte(64000 * (s + 1) + i);
            r.spills.push_back(spill);
        }
        r.spillCount = 2;
        r.spillFill = 5000;  // the second spill is filled in part
    }
    static uint8_t Byte(int streamPos) {
        // The second term keeps the pattern from repeating every 256 bytes. Without it, data moved
        // by 256 or by 64000 bytes, which is 250 * 256, would look the same and a wrong copy would
        // pass.
        return static_cast<uint8_t>(streamPos * 7 + streamPos / 251);
    }
    // The CodeBuffer holds the stream from `from` on.
    void ExpectStreamFrom(int from) {
        const auto& r = GifReader();
        for (int i = 0; i < r.codeLength; ++i) ASSERT_EQ(r.codeBuffer[i], Byte(from + i)) << i;
    }
};

TEST_F(MergeSpillTest, BelowByte63000NothingIsWrittenPastTheBuffer) {
    // The decoder has used 62980 whole bytes and 5 bits of the next. The 1020 bytes left move to
    // the front and 62980 from the first spill fill the buffer up again, so only the 5 bits remain
    // in bitPos.
    uint32_t bitPos = 62980u * 8 + 5;
    logoview::MergeSpill(bitPos);
    EXPECT_EQ(bitPos, 5u);
    EXPECT_EQ(GifReader().codeLength, 64000);
    ExpectStreamFrom(62980);
    EXPECT_EQ(GifReader().spillCount, 2);  // 1020 bytes of the first spill wait
    EXPECT_EQ(GifReader().spillTaken, 62980);
}

TEST_F(MergeSpillTest, EachSpillMergesInTurnUntilTheChainIsEmpty) {
    int streamStart = 0;
    uint32_t bitPos = 63100u * 8 + 3;
    const int total = 64000 * 2 + 5000;
    while (GifReader().spillCount > 0) {
        // The whole bytes must be added before the merge, which takes them out of bitPos. The
        // first round starts at 63100 and the second at 126200, where the last 6800 bytes complete
        // the 133000.
        streamStart += static_cast<int>(bitPos / 8);
        logoview::MergeSpill(bitPos);
        ExpectStreamFrom(streamStart);
        // This stands for a decoder that has again read up to byte 63100 of the refilled buffer.
        bitPos = 63100u * 8 + 3;
    }
    EXPECT_EQ(streamStart + GifReader().codeLength, total);
    // Both spills have been given back to the heap and only the CodeBuffer is left.
    EXPECT_EQ(pc::HeapUsed(), 64000);
}

}  // namespace
