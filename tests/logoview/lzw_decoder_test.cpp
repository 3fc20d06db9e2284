/*
 * Feeds the viewer's LZW decoder with code streams and checks the rows it delivers and the reason
 * it gives for stopping. Short streams are packed by hand, code by code; a large solid picture and
 * pseudo-random bytes test the full table and arbitrary input. The decoder takes its input from
 * the shared GifReader state, so a test resets that state, fills in the buffer and sizes, calls
 * SetUpDecoder and then DecodeRows, which passes finished rows to a callback. The buffer belongs
 * to the test, so the reader's pointer to it is cleared afterwards. The last test looks at the
 * decoder's own memory after a start.
 */
#include "logoview/lzw_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "logoview/gif_reader.h"
#include "tests/logoview/viewer_harness.h"
#include "tools/gif_writer.h"

namespace {

using logoview::DecodeEnd;

struct Decoded {
    DecodeEnd end;
    std::vector<std::vector<uint8_t>> rows;
};

// Copies the pixels, so the collected rows do not depend on the decoder's row buffer. It returns
// true for each row, so a stream here is not stopped by the callback.
bool Collect(const uint8_t* row, int width, void* context) {
    static_cast<Decoded*>(context)->rows.emplace_back(row, row + width);
    return true;
}

// Decodes data as the reader would hold it, without drawing.
Decoded Decode(std::vector<uint8_t> data, int minCodeSize, int colours, int width) {
    harness::StartAfresh();
    auto& r = logoview::GifReader();
    // The reader borrows the parameter's memory, which is gone when this function returns; hence
    // the reset to null at the end.
    r.codeBuffer = data.data();
    r.codeLength = static_cast<int>(data.size());
    r.minCodeSize = static_cast<uint8_t>(minCodeSize);
    r.colourCount = static_cast<uint16_t>(colours);
    // Colours minus one works as a bit mask because the counts used here are powers of two: 4
    // gives 3, binary 11.
    r.colourMask = static_cast<uint16_t>(colours - 1);
    r.imageWidth = static_cast<uint16_t>(width);
    // Has to follow the assignments above, since it prepares the decoder from the reader's fields.
    logoview::SetUpDecoder();
    Decoded d;
    d.end = logoview::DecodeRows(Collect, &d);
    r.codeBuffer = nullptr;
    return d;
}

using Row = std::vector<uint8_t>;

struct StreamCase {
    const char* name;
    int minCodeSize, colours, width;
    // Each pair is a code and its width in bits, written out by hand so the stream does not rely
    // on the decoder's idea of the width. In the first case 4 clears, 1 and 2 are pixels, and the
    // 2 adds entry 6 as the string 1, 2. Code 6 then repeats that string and adds entry 7, so the
    // end code 5 is already four bits wide.
    std::vector<std::pair<int, int>> codes;
    DecodeEnd end;
    std::vector<Row> rows;
};

// Code size 2: clear 4, end 5, first entry 6, three bits wide until entry 7 is added.
const StreamCase StreamCases[] = {
    {"pixel after a clear adds no entry",
     2,
     4,
     2,
     {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}},
     DecodeEnd::EndCode,
     {{1, 2}, {1, 2}}},
    {"code equal to NextCode: previous string and its first pixel",
     2,
     4,
     3,
     {{4, 3}, {1, 3}, {6, 3}, {5, 3}},
     DecodeEnd::EndCode,
     {{1, 1, 1}}},
    {"no leading clear: OldCode and FirstChar start at 0",
     2,
     4,
     3,
     {{6, 3}, {1, 3}, {5, 4}},
     DecodeEnd::EndCode,
     {{0, 0, 1}}},
    {"width grows when NextCode reaches the limit",
     2,
     4,
     1,
     {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {7, 4}, {5, 4}},
     DecodeEnd::EndCode,
     {{3}, {2}, {1}, {2}, {1}}},
    {"string across rows",
     2,
     4,
     2,
     {{4, 3}, {2, 3}, {6, 3}, {7, 3}, {5, 4}},
     DecodeEnd::EndCode,
     {{2, 2}, {2, 2}, {2, 2}}},
    {"clear mid-stream restarts the width",
     2,
     4,
     1,
     {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {4, 4}, {0, 3}, {5, 3}},
     DecodeEnd::EndCode,
     {{3}, {2}, {1}, {0}}},
    {"code beyond NextCode ends, rows drawn stay",
     2,
     4,
     1,
     {{4, 3}, {1, 3}, {7, 3}, {5, 3}},
     DecodeEnd::BadCode,
     {{1}}},
    {"unwritten code between the colours and the clear code",
     2,
     2,
     1,
     {{4, 3}, {0, 3}, {2, 3}},
     DecodeEnd::BadCode,
     {{0}}},
    {"colour beyond the table right after a clear",
     2,
     2,
     1,
     {{4, 3}, {2, 3}, {6, 3}, {5, 3}},
     DecodeEnd::BadCode,
     {}},
    {"table code right after a clear",
     2,
     4,
     1,
     {{4, 3}, {0, 3}, {1, 3}, {4, 3}, {6, 3}},
     DecodeEnd::BadCode,
     {{0}, {1}}},
    {"end right after a clear", 2, 4, 1, {{4, 3}, {5, 3}}, DecodeEnd::ClearThenStop, {}},
    {"clear right after a clear", 2, 4, 1, {{4, 3}, {4, 3}, {1, 3}}, DecodeEnd::ClearThenStop, {}},
    {"data ends without an end code, the row begun is not drawn",
     2,
     4,
     3,
     {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}},
     DecodeEnd::DataEnded,
     {{1, 2, 3}}},
    {"code size 0", 0, 4, 1, {{1, 1}, {2, 2}}, DecodeEnd::BadCodeSize, {}},
    {"code size 9", 9, 4, 1, {{512, 10}, {1, 10}}, DecodeEnd::BadCodeSize, {}},
    {"width 0 draws nothing", 2, 4, 0, {{4, 3}, {1, 3}, {5, 3}}, DecodeEnd::NoWidth, {}},
};

class DecoderStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(DecoderStreams, RowsAndEnd) {
    const StreamCase& c = GetParam();
    Decoded d = Decode(harness::PackCodes(c.codes), c.minCodeSize, c.colours, c.width);
    EXPECT_EQ(d.end, c.end);
    // Rows are delivered when full: in the case whose data ends early, the pixels 1, 2, 3, 1 at
    // width 3 give one row, and the last pixel is not reported.
    EXPECT_EQ(d.rows, c.rows);
}

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Streams, DecoderStreams, testing::ValuesIn(StreamCases),
                         [](const auto& info) {
                             // Turns the description into a name googletest accepts, so "code size
                             // 0" becomes CodeSize0. Descriptions must still differ once spaces
                             // and punctuation are dropped.
                             std::string name;
                             bool capital = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += capital ? static_cast<char>(std::toupper(*p)) : *p;
                                     capital = false;
                                 } else {
                                     capital = true;
                                 }
                             }
                             return name;
                         });

TEST(DecodeRows, FullTableWithoutClearStopsAddingAt4096) {
    // A solid picture of nine million pixels: strings grow to thousands of
    // pixels and the table fills; without a clear, codes stay 12 bits.
    const int width = 1000, height = 9000;
    // A solid picture yields strings of 1, 2, 3 and so on pixels. With clear 16, end 17 and first
    // entry 18, entry 4095 is added at the 4079th code, after 4079 x 4080 / 2 = 8321160 pixels, so
    // nine million are enough to fill the table.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 7);
    tools::LzwOptions options;
    options.minCodeSize = 4;
    options.clearWhenFull = false;
    std::vector<uint8_t> data = tools::EncodeLzw(pixels.data(), pixels.size(), options);
    // Counts and checks the rows as they come instead of keeping nine million pixels.
    struct Count {
        int rows = 0;
        bool allSeven = true;
    } count;
    harness::StartAfresh();
    auto& r = logoview::GifReader();
    r.codeBuffer = data.data();
    r.codeLength = static_cast<int>(data.size());
    r.minCodeSize = 4;
    r.colourCount = 16;
    r.imageWidth = width;
    logoview::SetUpDecoder();
    DecodeEnd end = logoview::DecodeRows(
        [](const uint8_t* row, int w, void* context) {
            auto* c = static_cast<Count*>(context);
            ++c->rows;
            for (int x = 0; x < w; ++x) c->allSeven = c->allSeven && row[x] == 7;
            return true;
        },
        &count);
    r.codeBuffer = nullptr;
    EXPECT_EQ(end, DecodeEnd::EndCode);
    EXPECT_EQ(count.rows, height);
    EXPECT_TRUE(count.allSeven);
    const auto& d = logoview::Decoder();
    // NextCode has to stop at one past the last entry and the width at 12 bits, the largest GIF
    // allows; counting on would run past the table or ask for 13 bits.
    EXPECT_EQ(d.nextCode, 4096);
    EXPECT_EQ(d.codeWidth, 12);
    EXPECT_GT(d.table[4095].length, 2000);
}

TEST(DecodeRows, RandomStreamsStayInBoundsAndEnd) {
    // Arbitrary bytes as code data for every code size: the decoder ends by
    // itself, whatever the codes say (the sanitizers watch the buffers).
    uint32_t state = 12345;
    // 320 streams of 1 to 3784 bytes, with 2 to 256 colours and rows of 1 to 7 pixels. The fixed
    // seed makes them the same on each run.
    for (int size = 1; size <= 8; ++size) {
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> data(1 + round * 97);
            for (uint8_t& b : data) {
                state = state * 1103515245u + 12345u;
                // Uses the top byte, since the low bits of this kind of generator repeat after
                // short periods.
                b = static_cast<uint8_t>(state >> 24);
            }
            Decoded d = Decode(data, size, 1 << size, 1 + round % 7);
            // Any other reason for stopping is acceptable for random data. This one cannot apply,
            // as the width is at least 1.
            EXPECT_NE(d.end, DecodeEnd::NoWidth);
        }
    }
}

}  // namespace

// A start hands the table's and the row's pages back instead of clearing
// them: every byte, in them and around them, reads as zero afterwards.
TEST(StartDecoder, LeavesEveryByteOfTheStateZero) {
    logoview::LzwDecoderState& d = logoview::Decoder();
    auto* bytes = reinterpret_cast<unsigned char*>(&d);
    // Writing a non-zero value everywhere touches each page first, so a byte that reads zero
    // afterwards was reset by the start and not simply unused.
    std::fill(bytes, bytes + sizeof d, static_cast<unsigned char>(0xA5));
    logoview::StartDecoder();
    // Counting gives one failure with a total instead of one for each byte.
    size_t nonZero = 0;
    for (size_t i = 0; i < sizeof d; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
}
