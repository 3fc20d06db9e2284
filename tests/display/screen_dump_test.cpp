/*
 * Checks the screen dumps: text screens written as characters, attributes and a cursor line and
 * read back, and EGA pictures written as PNG. The format tests build a ScreenImage by hand; the
 * PcScreen tests set up the emulated PC and look at what is captured, or load an image and look at
 * the PC's memory. Cursor places count from 1 in images and dumps but from 0 in the BIOS calls, so
 * the expected numbers differ by one.
 */
#include "display/screen_dump.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/ega.h"
#include "pc/pc.h"
#include "pc/video.h"

namespace {

using display::ScreenImage;

constexpr int RowBytes = 160;

// Cells are character and attribute bytes in turn. The cursor stays as ScreenImage sets it, which
// the rejection cases below count on being 1 1 6 7.
ScreenImage BlankImage(int rows, uint8_t ch, uint8_t attr) {
    ScreenImage image;
    image.rows = rows;
    image.cells.assign(static_cast<size_t>(rows) * RowBytes, 0);
    for (size_t i = 0; i < image.cells.size(); i += 2) {
        image.cells[i] = ch;
        image.cells[i + 1] = attr;
    }
    return image;
}

TEST(TextDump, IsByteExact) {
    ScreenImage image = BlankImage(2, 0x20, 0x07);
    // Character 0 must come out as a blank; 176 and 219 are a CP437 shade and the full block, so
    // they come out as UTF-8.
    const uint8_t row1[][2] = {{0, 0x1F}, {176, 0x07}, {219, 0xCE}, {'A', 0x70}};
    for (int i = 0; i < 4; ++i) {
        image.cells[i * 2] = row1[i][0];
        image.cells[i * 2 + 1] = row1[i][1];
    }
    image.cells[RowBytes + 79 * 2] = 0xC4;      // last cell of row 2
    image.cells[RowBytes + 79 * 2 + 1] = 0x8A;  // blinking
    image.cursorCol = 3;
    image.cursorRow = 2;
    image.cursorTop = 14;
    image.cursorBottom = 0;

    std::string expected;
    expected += " \u2591\u2588A" + std::string(76, ' ') + "\n";
    expected += std::string(79, ' ') + "\xE2\x94\x80\n";
    expected += "--\n";
    std::string attrs1 = "1F07CE70";
    for (int i = 4; i < 80; ++i) attrs1 += "07";
    expected += attrs1 + "\n";
    std::string attrs2;
    for (int i = 0; i < 79; ++i) attrs2 += "07";
    expected += attrs2 + "8A\n";
    expected += "--\n";
    expected += "cursor 3 2 14 0\n";
    EXPECT_EQ(display::FormatTextDump(image), expected);
}

TEST(TextDump, ParsesBackWhatItWrites) {
    for (int rows : {1, 25, 43, 50}) {
        ScreenImage image = BlankImage(rows, 0x20, 0x07);
        // Steps of 7 reach each of the 256 characters from 25 rows up, control codes such as 0x0A
        // among them, which must not break a line. The attribute wraps: cell 100 gives 255 - 300 =
        // -45, kept as 211.
        for (size_t cell = 0; cell * 2 < image.cells.size(); ++cell) {
            image.cells[cell * 2] = static_cast<uint8_t>(cell * 7);
            image.cells[cell * 2 + 1] = static_cast<uint8_t>(255 - cell * 3);
        }
        // The last column and row the parser accepts; column 81 is refused in the test below.
        image.cursorCol = 80;
        image.cursorRow = rows;
        image.cursorTop = 0x20;
        image.cursorBottom = 13;

        ScreenImage back;
        std::string error;
        ASSERT_TRUE(display::ParseTextDump(display::FormatTextDump(image), back, error))
            << rows << " rows: " << error;
        // Character 0 is dumped as a blank, so it comes back as one.
        ScreenImage expected = image;
        for (size_t i = 0; i < expected.cells.size(); i += 2)
            if (expected.cells[i] == 0) expected.cells[i] = 0x20;
        EXPECT_EQ(back.rows, rows);
        EXPECT_EQ(back.cells, expected.cells) << rows << " rows";
        EXPECT_EQ(back.cursorCol, 80);
        EXPECT_EQ(back.cursorRow, rows);
        EXPECT_EQ(back.cursorTop, 0x20);
        EXPECT_EQ(back.cursorBottom, 13);
    }
}

std::string GoodDump(int rows) {
    return display::FormatTextDump(BlankImage(rows, 'x', 0x1E));
}

// Changes only the first match. With no match the text comes back whole, so a rejection case whose
// pattern no longer fits the dump parses and fails its test instead of passing unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(TextDump, ParserRejectsWhatIsNotADump) {
    std::string good = GoodDump(2);
    std::string row(80, 'x');
    std::string attrs;
    for (int i = 0; i < 80; ++i) attrs += "1E";
    // Apart from the first two, each case spoils a good two-row dump in one place. A wrong
    // character or hex digit keeps the line's length, so a length check cannot be what refuses it.
    // The attribute line removed is the second, as only that one is followed by the separator.
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no separator", row + "\n" + row + "\n"},
        {"a short row", Replace(good, row + "\n", std::string(79, 'x') + "\n")},
        {"a long row", Replace(good, row + "\n", row + "y\n")},
        {"a character CP437 lacks", Replace(good, "xx", "\u20ACx")},
        {"attributes not hex", Replace(good, "1E1E", "1G1E")},
        {"a short attribute line", Replace(good, attrs + "\n", attrs.substr(2) + "\n")},
        {"one attribute line missing", Replace(good, attrs + "\n--", "--")},
        {"no cursor line", Replace(good, "cursor 1 1 6 7\n", "")},
        {"a cursor beyond column 80", Replace(good, "cursor 1 1", "cursor 81 1")},
        {"a cursor beyond the last row", Replace(good, "cursor 1 1", "cursor 1 3")},
        {"a cursor in words", Replace(good, "cursor 1 1 6 7", "cursor one 1 6 7")},
        {"a line after the cursor", good + "more\n"},
    };
    for (const auto& c : cases) {
        ScreenImage image;
        std::string error;
        EXPECT_FALSE(display::ParseTextDump(c.text, image, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // The unspoiled dump must pass, or the refusals above would prove nothing.
    ScreenImage image;
    std::string error;
    EXPECT_TRUE(display::ParseTextDump(good, image, error)) << error;
    // Without the last line end, and with DOS line ends, it still reads.
    EXPECT_TRUE(display::ParseTextDump(good.substr(0, good.size() - 1), image, error)) << error;
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(display::ParseTextDump(crlf, image, error)) << error;
}

class PcScreen : public ::testing::Test {
  protected:
    // The PC is started anew for each test, so cells, cursor and mode set by one do not reach the
    // next.
    void SetUp() override { pc::StartPc(pc::PcSettings{}, nullptr, 100000); }
};

TEST_F(PcScreen, CaptureReadsVideoMemoryAndCursor) {
    // A word holds the character in its low byte and the attribute in its high one: 0x4EDB is
    // character DB with attribute 4E.
    pc::PokeWord(pc::ColourSegment, 0, 0x4EDB);                  // row 1, column 1
    pc::PokeWord(pc::ColourSegment, 24 * 160 + 79 * 2, 0x0141);  // the last cell
    // Row 4, column 9 from 0 becomes "10 5" in the dump, where the column comes first.
    pc::BiosSetCursorPos(4, 9);
    pc::BiosSetCursorShape(0, 7);
    std::string dump = display::ScreenDumpBytes();
    EXPECT_EQ(display::ScreenDumpExtension(), ".txt");
    std::string expected = "\xE2\x96\x88" + std::string(79, ' ') + "\n";
    for (int row = 2; row <= 24; ++row) expected += std::string(80, ' ') + "\n";
    expected += std::string(79, ' ') + "A\n--\n";
    std::string sevens;
    for (int i = 0; i < 80; ++i) sevens += "07";
    expected += "4E" + sevens.substr(2) + "\n";
    for (int row = 2; row <= 24; ++row) expected += sevens + "\n";
    expected += sevens.substr(2) + "01\n--\ncursor 10 5 0 7\n";
    EXPECT_EQ(dump, expected);
}

TEST_F(PcScreen, CaptureFollowsTheRowCount) {
    pc::PcSettings settings;
    settings.screenRows = 50;
    pc::StartPc(settings, nullptr, 100000);
    ScreenImage image = display::CaptureScreen();
    EXPECT_EQ(image.rows, 50);
    EXPECT_EQ(image.cells.size(), 50u * 160);
}

TEST_F(PcScreen, LoadPutsCellsAndCursorInPlaceWithoutTakingTheScreen) {
    ScreenImage image = BlankImage(25, 0xB1, 0x17);
    image.cells[0] = 'Z';
    image.cursorCol = 7;
    image.cursorRow = 20;
    image.cursorTop = 1;
    image.cursorBottom = 2;
    display::LoadScreen(image);
    EXPECT_EQ(pc::PeekWord(pc::ColourSegment, 0), 0x175A);
    EXPECT_EQ(pc::PeekWord(pc::ColourSegment, 24 * 160 + 158), 0x17B1);
    int row = 0, col = 0;
    uint8_t start = 0, end = 0;
    pc::BiosGetCursor(row, col, start, end);
    EXPECT_EQ(row, 19);
    EXPECT_EQ(col, 6);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // Loading an image must not count as a program taking the whole screen.
    EXPECT_FALSE(pc::Video().fullScreen);
    ScreenImage back = display::CaptureScreen();
    EXPECT_EQ(back.cells, image.cells);
}

TEST_F(PcScreen, LoadLeavesOutRowsTheScreenLacks) {
    ScreenImage image = BlankImage(50, 'q', 0x2F);
    image.cursorRow = 40;
    uint8_t beyond = pc::Video().text[25 * 160];
    display::LoadScreen(image);
    EXPECT_EQ(pc::PeekWord(pc::ColourSegment, 24 * 160 + 158), 0x2F71);
    EXPECT_EQ(pc::Video().text[25 * 160], beyond);  // beyond the 25 rows: untouched
    // Row 40 does not exist on this screen, so the cursor is held at the last row, 24 from 0.
    EXPECT_EQ(pc::Video().cursorRow, 24);
}

struct ColourCase {
    uint8_t value;
    uint32_t rgb;
};

// Bits 0 to 2 add AA to blue, green and red, and bits 3 to 5 add 55 to the same three. 0x14 is
// red's AA bit and green's 55 bit, so AA5500.
const ColourCase colourCases[] = {
    {0x00, 0x000000}, {0x01, 0x0000AA}, {0x02, 0x00AA00}, {0x04, 0xAA0000},
    {0x08, 0x000055}, {0x10, 0x005500}, {0x20, 0x550000}, {0x09, 0x0000FF},
    {0x14, 0xAA5500}, {0x07, 0xAAAAAA}, {0x38, 0x555555}, {0x3F, 0xFFFFFF},
    {0x24, 0xFF0000}, {0x3A, 0x55FF55}, {0x2D, 0xFF00FF}, {0x2B, 0x55AAFF},
};

TEST(GraphicsDump, EgaColoursHaveTwoBitsAChannel) {
    for (const ColourCase& c : colourCases)
        EXPECT_EQ(display::EgaColour(c.value), c.rgb) << std::hex << int(c.value);
}

// Decodes with libpng: width, height, and the RGB bytes.
bool DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgb) {
    png_image image;
    // libpng's simplified API wants the struct zeroed and the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return ok;
}

// Bit n of the colour goes to plane n. A row is 80 bytes, and the leftmost pixel of a byte is its
// top bit: (639, 349) is bit 0x01 of byte 349 * 80 + 79 = 27999. The byte is read first so that
// its other seven pixels stay.
void SetPixel(int x, int y, int colour) {
    const int offset = y * 80 + x / 8;
    for (int plane = 0; plane < 4; ++plane) {
        uint8_t byte = pc::PlaneByte(pc::Ega(), plane, offset);
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        if (colour & (1 << plane))
            byte |= bit;
        else
            byte &= static_cast<uint8_t>(~bit);
        pc::SetPlaneByte(pc::Ega(), plane, offset, byte);
    }
}

uint32_t PixelAt(const std::vector<uint8_t>& rgb, int x, int y) {
    size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
    return static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2];
}

TEST_F(PcScreen, GraphicsDumpIsAnRgbPngInThePalettesColours) {
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    // Sixteen colour registers and the border. The pixels drawn below must show the register's
    // value, not the colour number: 6 holds 0x14 and shows AA5500, 10 holds 0x3A and shows 55FF55,
    // 15 holds 0x2D and shows FF00FF.
    uint8_t palette[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                           0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x2D, 0x00};
    pc::BiosSetAllPalette(palette);
    SetPixel(0, 0, 1);
    SetPixel(8, 1, 6);
    SetPixel(639, 349, 15);
    SetPixel(320, 175, 10);
    EXPECT_EQ(display::ScreenDumpExtension(), ".png");
    std::string png = display::ScreenDumpBytes();
    // The 8-byte signature and the 25-byte IHDR chunk make 33, so the indexes below lie inside.
    // The chunk's data starts at 16 with width and height, which puts the depth at 24 and the
    // colour type at 25.
    ASSERT_GT(png.size(), 33u);
    // IHDR: 8 bits a channel, colour type 2 (RGB); no time stamp anywhere.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<uint8_t>(png[24]), 8);
    EXPECT_EQ(static_cast<uint8_t>(png[25]), 2);
    EXPECT_EQ(png.find("tIME"), std::string::npos);

    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(DecodePng(png, width, height, rgb));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 350);
    EXPECT_EQ(PixelAt(rgb, 0, 0), 0x0000AAu);
    // Shares a plane byte with the pixel at 0, so it shows that bits are not mixed up within the
    // byte.
    EXPECT_EQ(PixelAt(rgb, 1, 0), 0x000000u);
    EXPECT_EQ(PixelAt(rgb, 8, 1), 0xAA5500u);
    EXPECT_EQ(PixelAt(rgb, 639, 349), 0xFF00FFu);
    EXPECT_EQ(PixelAt(rgb, 320, 175), 0x55FF55u);
    EXPECT_EQ(PixelAt(rgb, 638, 349), 0x000000u);

    // The same pixels give the same bytes.
    EXPECT_EQ(display::ScreenDumpBytes(), png);
}

TEST(GraphicsDump, EncoderRefusesAMismatchedBuffer) {
    // 2 by 1 pixels need 2 * 3 = 6 bytes, so 5 are refused. A 0 by 0 picture is refused though its
    // empty buffer fits.
    EXPECT_TRUE(display::EncodePng(std::vector<uint8_t>(5), 2, 1).empty());
    EXPECT_TRUE(display::EncodePng({}, 0, 0).empty());
    EXPECT_FALSE(display::EncodePng(std::vector<uint8_t>(6), 2, 1).empty());
}

}  // namespace
