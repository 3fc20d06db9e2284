// Sixel images decoded back (by a small reader of the format written here,
// from DEC's rules) and compared with the picture pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/terminal/sixel.h"

namespace display {
namespace {

// Filled by DecodeSixel from the encoder's bytes, then compared with the source picture by way of
// PercentOf. ok turns true only at a proper end of the string, so each early return leaves it
// false.
struct DecodedSixel {
    bool ok = false;
    int width = 0, height = 0;                               // from the raster attributes
    int bands = 0;                                           // of six rows, by the separators
    // A register never defined stays -1, which PercentOf cannot return, so a pixel painted with it
    // fails the comparison.
    std::vector<int> registers = std::vector<int>(256, -1);  // 0xRRGGBB in percent steps
    std::vector<int> pixels;                                 // register per pixel, -1 unpainted
};

// Leaves i on the first character that is not a digit; without digits it returns 0 and i stays
// put.
int ReadNumber(const std::string& s, size_t& i) {
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
    return n;
}

DecodedSixel DecodeSixel(const std::string& s) {
    DecodedSixel d;
    size_t i = s.find("\x1bP");
    if (i == std::string::npos) return d;
    i = s.find('q', i);
    if (i == std::string::npos) return d;
    ++i;
    int x = 0, band = 0, colour = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\x1b') {
            d.ok = i + 1 < s.size() && s[i + 1] == '\\';
            d.bands = band + 1;
            return d;
        }
        // Four numbers parted by semicolons; the first two, the pixel aspect, are dropped. Until
        // this has sized the pixels, width and height are 0 and the bounds check below discards
        // all painting.
        if (c == '"') {
            ++i;
            ReadNumber(s, i), ++i;
            ReadNumber(s, i), ++i;
            d.width = ReadNumber(s, i), ++i;
            d.height = ReadNumber(s, i);
            d.pixels.assign(static_cast<size_t>(d.width) * d.height, -1);
            continue;
        }
        if (c == '#') {
            ++i;
            colour = ReadNumber(s, i);
            // "#5" only selects register 5; "#5;2;100;0;0" also defines it, as pure red in
            // percent.
            if (i < s.size() && s[i] == ';') {
                ++i;
                int kind = ReadNumber(s, i);
                ++i;
                int r = ReadNumber(s, i);
                ++i;
                int g = ReadNumber(s, i);
                ++i;
                int b = ReadNumber(s, i);
                if (kind != 2) return d;
                d.registers[colour] = r << 16 | g << 8 | b;
            }
            continue;
        }
        // Back to the left edge of the same band, so that another colour can paint over the same
        // six rows.
        if (c == '$') {
            x = 0;
            ++i;
            continue;
        }
        if (c == '-') {
            x = 0;
            ++band;
            ++i;
            continue;
        }
        int repeat = 1;
        if (c == '!') {
            ++i;
            repeat = ReadNumber(s, i);
            // The count applies to the data character after it: "!12~" paints twelve full columns.
            // If the string ends here, s[i] is a null character and the range check below rejects
            // it.
            c = s[i];
        }
        if (c < 63 || c > 126) return d;
        // The lowest bit is the top row: '?' gives 0 and paints nothing, 'A' gives 2, the second
        // row only, '~' gives 63, all six.
        int bits = c - 63;
        for (int n = 0; n < repeat; ++n, ++x)
            for (int k = 0; k < 6; ++k) {
                int y = band * 6 + k;
                // The last band may reach below the picture: 13 rows need 3 bands, which cover 18,
                // and rows 13 to 17 are dropped.
                if ((bits >> k & 1) && x < d.width && y < d.height)
                    d.pixels[static_cast<size_t>(y) * d.width + x] = colour;
            }
        ++i;
    }
    return d;
}

int PercentOf(uint32_t rgb) {
    // Rounds to the nearest percent: 0xAA is (17000 + 127) / 255 = 67, 0x55 gives 33.
    auto p = [](uint32_t v) { return static_cast<int>((v * 100 + 127) / 255); };
    return p(rgb >> 16 & 0xFF) << 16 | p(rgb >> 8 & 0xFF) << 8 | p(rgb & 0xFF);
}

ScreenPicture TestPicture(int width, int height) {
    ScreenPicture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>((x / 7 + y / 3 + (x * y) % 5) & 15);
    // Sixteen different codes spread over the 64 EGA colours: 5 gives 21, 15 gives 63.
    for (int i = 0; i < 16; ++i) p.rgb[i] = EgaColourRgb(static_cast<uint8_t>(i * 4 + (i & 3)));
    return p;
}

struct SizeCase {
    const char* name;
    int srcW, srcH, outW, outH;
};

const SizeCase SizeCases[] = {
    {"native 640x350", 640, 350, 640, 350},
    {"monitor shape 640x480", 640, 350, 640, 480},
    {"half size", 640, 350, 320, 240},
    {"height not a multiple of six", 37, 13, 37, 13},
    {"one pixel", 1, 1, 1, 1},
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class SixelImage : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SixelImage, DecodesToThePicture) {
    const SizeCase& c = GetParam();
    ScreenPicture picture = TestPicture(c.srcW, c.srcH);
    std::string out;
    EncodeSixel(picture, c.outW, c.outH, out);
    DecodedSixel d = DecodeSixel(out);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, c.outW);
    ASSERT_EQ(d.height, c.outH);
    // A separator between bands, none after the last: it would move the
    // terminal's cursor a band further down.
    EXPECT_EQ(d.bands, (c.outH + 5) / 6);
    // The size checks above must abort on failure, since this loop indexes the decoded pixels by
    // the wanted size.
    for (int y = 0; y < c.outH; ++y) {
        for (int x = 0; x < c.outW; ++x) {
            int reg = d.pixels[static_cast<size_t>(y) * c.outW + x];
            ASSERT_GE(reg, 0) << "unpainted at " << x << "," << y;
            // Nearest source pixel, rounded down: at 640x350 to 640x480, row 479 comes from 479 *
            // 350 / 480 = 349.
            int sx = x * c.srcW / c.outW, sy = y * c.srcH / c.outH;
            uint8_t index = picture.pixels[static_cast<size_t>(sy) * c.srcW + sx];
            ASSERT_EQ(d.registers[reg], PercentOf(picture.rgb[index])) << x << "," << y;
        }
    }
}

// Named by index, because the case names hold spaces, which GoogleTest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(Sizes, SixelImage, ::testing::ValuesIn(SizeCases),
                         [](const auto& info) { return "size" + std::to_string(info.index); });

// Runs are compressed: a plain screen is small, whatever its size.
TEST(SixelImage, PlainScreenIsSmall) {
    ScreenPicture picture = TestPicture(640, 350);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 1);
    std::string out;
    EncodeSixel(picture, 640, 480, out);
    // 480 rows make 80 bands, so this leaves under 19 bytes a band, where unpacked data would take
    // 640.
    EXPECT_LT(out.size(), 1500u);
    EXPECT_TRUE(DecodeSixel(out).ok);
}

TEST(EgaColours, PaletteRegistersAsRgb) {
    EXPECT_EQ(EgaColourRgb(0x00), 0x000000u);
    EXPECT_EQ(EgaColourRgb(0x01), 0x0000AAu);
    // Bit 2 is red at two thirds (0xAA), bit 4 green at one third (0x55).
    EXPECT_EQ(EgaColourRgb(0x14), 0xAA5500u);  // brown
    EXPECT_EQ(EgaColourRgb(0x3F), 0xFFFFFFu);
    EXPECT_EQ(EgaColourRgb(0x38), 0x555555u);
    EXPECT_EQ(EgaColourRgb(0x3E), 0xFFFF55u);
}

}  // namespace
}  // namespace display
