/*
 * Decodes every sample logo with giflib as an independent reader, then walks the text logo line by
 * line. Checks that each logo must pass sit inside the loop, while the flags and the set of colour
 * counts gather traits that only some logo has to show and are tested after it.
 */
#include "tools/sample_logos.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/tools/giflib_oracle.h"

namespace {

TEST(SampleLogos, EveryLogoIsAGif87aThatGiflibReads) {
    std::set<int> colourCounts;
    bool interlaced = false, fullScreen = false;
    for (const tools::SampleLogo& logo : tools::SampleLogos()) {
        SCOPED_TRACE(logo.fileName);
        std::vector<uint8_t> bytes = logo.make();
        ASSERT_GT(bytes.size(), 13u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
        auto image = oracle::DecodeWithGiflib(bytes);
        ASSERT_TRUE(image.ok);
        colourCounts.insert(image.colourCount);
        if (image.width == 640 && image.height == 350) fullScreen = true;
        // The colour table, 3 bytes an entry, follows the 13 bytes of signature and screen
        // descriptor: 16 colours put the image descriptor at 13 + 48 = 61. Bit 0x40 of its last
        // byte marks interlacing.
        size_t descriptor = 13 + 3 * static_cast<size_t>(image.colourCount);
        if (bytes[descriptor] == ',' && (bytes[descriptor + 9] & 0x40)) interlaced = true;
        std::string name = logo.fileName;
        // The second limit counts the dot, so the pair holds names to 8.3 form. A name without a
        // dot fails here, as npos is above 8.
        EXPECT_LE(name.find('.'), 8u);
        EXPECT_LE(name.size() - name.find('.'), 4u);
    }
    EXPECT_EQ(std::string(tools::SampleLogos().front().fileName), "LUMIVENT.GIF");
    EXPECT_GE(tools::SampleLogos().size(), 6u);
    EXPECT_TRUE(colourCounts.count(16) && colourCounts.count(256));
    EXPECT_TRUE(interlaced);
    EXPECT_TRUE(fullScreen);
}

TEST(SampleLogos, TextLogoIsBoxedCp437WithCrLfLines) {
    std::string text = tools::TextLogo();
    EXPECT_NE(text.find('\xC9'), std::string::npos);  // the box's top-left corner
    EXPECT_NE(text.find('\xDB'), std::string::npos);  // a full block
    EXPECT_EQ(text.find('\x1A'), std::string::npos);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF";
        EXPECT_LE(end - start, 80u);
        EXPECT_EQ(text.substr(start, end - start).find('\n'), std::string::npos);
        start = end + 2;
    }
}

}  // namespace
