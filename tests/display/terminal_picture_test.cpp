// The picture formats decoded by real decoders and compared with the
// picture pixel for pixel at the chosen scale: kitty and iTerm2 (their
// base64 PNG through libpng), sixel (through libsixel); symbols and half
// blocks replayed into libvterm with their colours checked; where a
// picture goes, and which format a terminal gets.
#include <gtest/gtest.h>
#include <sixel/sixel.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "display/terminal/colours.h"
#include "display/terminal/keydecode.h"
#include "display/terminal/negotiation.h"
#include "display/terminal/picture_output.h"
#include "pc/ega.h"
#include "pc/video.h"
#include "terminal_pty_fixture.h"
#include "terminal_vterm.h"
#include "tests/support/case_name.h"
#include "tests/support/png_pixels.h"

namespace display {
namespace {

// Rings of all 16 colours around a band of stripes: every colour, edges
// in both directions, runs of all lengths.
ScreenPicture RingPicture() {
    ScreenPicture p;
    p.width = 640;
    p.height = 350;
    p.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            int dx = x - 320, dy = (y - 175) * 4 / 3;
            int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 11;
            p.pixels[static_cast<size_t>(y) * 640 + x] =
                static_cast<uint8_t>(y > 160 && y < 190 ? (x / 3) % 16 : ring % 16);
        }
    for (int i = 0; i < 16; ++i) p.rgb[i] = EgaColourRgb(pc::DefaultEgaPalette[i]);
    return p;
}

// The picture's colour at pixel (x, y) of a width x height image of it.
uint32_t Expected(const ScreenPicture& p, int x, int y, int width, int height) {
    int sx = static_cast<int>(static_cast<long>(x) * p.width / width);
    int sy = static_cast<int>(static_cast<long>(y) * p.height / height);
    return p.rgb[p.pixels[static_cast<size_t>(sy) * p.width + sx]];
}

std::string Base64Decoded(std::string_view text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (v < 0) continue;
        bits = bits << 6 | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return out;
}

// The bytes between two markers, each chunk's payload joined (kitty sends
// several "ESC _ G keys ; payload ESC \").
std::string KittyPayload(const std::string& out, std::string& firstKeys) {
    std::string payload;
    size_t at = 0;
    while ((at = out.find("\x1b_G", at)) != std::string::npos) {
        size_t end = out.find("\x1b\\", at);
        std::string body = out.substr(at + 3, end - at - 3);
        size_t semi = body.find(';');
        if (body.find("a=T") != std::string::npos) firstKeys = body.substr(0, semi);
        if (semi != std::string::npos && body.find("a=d") == std::string::npos)
            payload += body.substr(semi + 1);
        at = end;
    }
    return payload;
}

// Kitty's chunks: all but the last say more comes (m=1), the last says it
// is the last (m=0), and none holds more than 4096 bytes of the payload.
void ExpectKittyChunks(const std::string& out) {
    std::vector<std::string> keys;
    size_t at = 0;
    while ((at = out.find("\x1b_G", at)) != std::string::npos) {
        const size_t end = out.find("\x1b\\", at);
        const size_t semi = out.find(';', at);
        ASSERT_LT(semi, end);
        EXPECT_LE(end - semi - 1, 4096u);
        keys.push_back(out.substr(at + 3, semi - at - 3));
        at = end;
    }
    ASSERT_FALSE(keys.empty());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_NE(keys[i].find(i + 1 < keys.size() ? "m=1" : "m=0"), std::string::npos)
            << "chunk " << i + 1 << " of " << keys.size() << ": " << keys[i];
}

void ExpectPicture(const testsupport::PngPixels& image, const ScreenPicture& picture,
                   const PicturePlace& place) {
    ASSERT_EQ(image.width, place.width);
    ASSERT_EQ(image.height, place.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.pixels[static_cast<size_t>(y) * image.width + x],
                      Expected(picture, x, y, place.width, place.height))
                << "at " << x << "," << y;
}

// A picture of place's size whose kitty payload is `length` base64
// characters: noise in its first pixels and one colour after them, as many
// noisy pixels as bring the PNG to that size.
ScreenPicture PictureOfKittyPayload(const PicturePlace& place, size_t length) {
    ScreenPicture p;
    p.width = place.width;
    p.height = place.height;
    for (int i = 0; i < 16; ++i) p.rgb[i] = EgaColourRgb(pc::DefaultEgaPalette[i]);
    const int pixels = p.width * p.height;
    auto payload = [&](int noisy) {
        p.pixels.assign(static_cast<size_t>(pixels), 0);
        uint32_t state = 1;
        for (int i = 0; i < noisy; ++i) {
            state = state * 1664525u + 1013904223u;
            p.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(state >> 28);
        }
        std::string out, keys;
        EncodeImage(PictureFormat::Kitty, p, place, out);
        return KittyPayload(out, keys).size();
    };
    // The payload grows with the noise, about two characters every three
    // pixels but not evenly: halve the range to where it passes the length,
    // then look around there for the length itself.
    int low = 0, high = pixels;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (payload(middle) < length ? low : high) = middle;
    }
    for (int noisy = std::max(low - 200, 0); noisy < std::min(low + 200, pixels); ++noisy)
        if (payload(noisy) == length) return p;
    return p;
}

struct WindowCase {
    const char* name;
    WindowSize size;
};

const WindowCase Windows[] = {
    {"native 81x31 cells of 8x16", {81, 31, 648, 496}},     {"pixel size unknown", {80, 24, 0, 0}},
    {"large window of 10x20 cells", {192, 54, 1920, 1080}}, {"narrow window", {40, 50, 400, 1000}},
    {"small window of 7x14 cells", {42, 14, 294, 196}},
};

class ImageFormats : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ImageFormats, KittyPngDecodesToThePicture) {
    ScreenPicture picture = RingPicture();
    PicturePlace place = PlacePicture(PictureFormat::Kitty, GetParam().size);
    std::string out;
    EncodeImage(PictureFormat::Kitty, picture, place, out);
    std::string keys;
    std::string payload = KittyPayload(out, keys);
    EXPECT_NE(keys.find("f=100"), std::string::npos) << keys;
    EXPECT_NE(keys.find("c=" + std::to_string(place.cols) + ",r=" + std::to_string(place.rows)),
              std::string::npos)
        << keys;
    ExpectPicture(testsupport::DecodePng(Base64Decoded(payload)), picture, place);
    ExpectKittyChunks(out);
}

// A payload of a whole number of chunks ends with its last one marked, not
// with a promise of one more that never comes.
TEST(KittyChunks, AWholeNumberOfChunksEndsWithTheLastMarked) {
    const PicturePlace place = PlacePicture(PictureFormat::Kitty, {24, 12, 192, 192});
    for (size_t chunks : {1, 2, 3}) {
        SCOPED_TRACE(chunks);
        const ScreenPicture picture = PictureOfKittyPayload(place, 4096 * chunks);
        std::string out, keys;
        EncodeImage(PictureFormat::Kitty, picture, place, out);
        ASSERT_EQ(KittyPayload(out, keys).size(), 4096 * chunks);
        ExpectKittyChunks(out);
    }
}

TEST_P(ImageFormats, ItermPngDecodesToThePicture) {
    ScreenPicture picture = RingPicture();
    PicturePlace place = PlacePicture(PictureFormat::Iterm, GetParam().size);
    std::string out;
    EncodeImage(PictureFormat::Iterm, picture, place, out);
    ASSERT_EQ(out.rfind("\x1b]1337;File=inline=1;", 0), 0u);
    size_t colon = out.find(':');
    ASSERT_EQ(out.back(), '\a');
    std::string keys = out.substr(0, colon);
    EXPECT_NE(
        keys.find(";width=" + std::to_string(place.cols) + ";height=" + std::to_string(place.rows)),
        std::string::npos);
    ExpectPicture(
        testsupport::DecodePng(Base64Decoded(out.substr(colon + 1, out.size() - colon - 2))),
        picture, place);
}

// libsixel's decoder; sixel colours are percentages, so each channel is
// compared with the picture's as a percentage gives it back.
TEST_P(ImageFormats, SixelDecodesToThePicture) {
    ScreenPicture picture = RingPicture();
    PicturePlace place = PlacePicture(PictureFormat::Sixel, GetParam().size);
    std::string out;
    EncodeImage(PictureFormat::Sixel, picture, place, out);
    unsigned char *pixels = nullptr, *palette = nullptr;
    int width = 0, height = 0, colours = 0;
    ASSERT_EQ(
        sixel_decode_raw(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size()),
                         &pixels, &width, &height, &palette, &colours, nullptr),
        SIXEL_OK);
    EXPECT_EQ(width, place.width);
    EXPECT_EQ(height, place.height);
    auto channel = [](uint32_t v) { return (static_cast<int>(v) * 100 + 127) / 255 * 255 / 100; };
    bool same = true;
    for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x) {
            const unsigned char* c = palette + 3 * pixels[static_cast<size_t>(y) * width + x];
            uint32_t want = Expected(picture, x, y, place.width, place.height);
            for (int k = 0; k < 3; ++k) {
                int expected = channel(want >> (16 - 8 * k) & 0xFF);
                if (std::abs(c[k] - expected) > 1) {
                    ADD_FAILURE() << "at " << x << "," << y << " channel " << k << ": " << int(c[k])
                                  << " for " << expected;
                    same = false;
                }
            }
        }
    free(pixels);
    free(palette);
}

INSTANTIATE_TEST_SUITE_P(Windows, ImageFormats, ::testing::ValuesIn(Windows),
                         testsupport::CaseName());

TEST(PicturePlace, ImagesFourByThreeAboveTheLastRowInWholeCells) {
    for (const WindowCase& c : Windows) {
        PicturePlace place = PlacePicture(PictureFormat::Sixel, c.size);
        int cw = c.size.width ? c.size.width / c.size.cols : 8;
        int ch = c.size.height ? c.size.height / c.size.rows : 16;
        EXPECT_EQ(place.width, place.cols * cw) << c.name;
        // Whole bands of six pixel rows, none past the cells.
        EXPECT_EQ(place.height % 6, 0) << c.name;
        EXPECT_LE(place.height, place.rows * ch) << c.name;
        EXPECT_GT(place.height, place.rows * ch - 6) << c.name;
        EXPECT_LE(place.row + place.rows, c.size.rows - 1) << c.name;
        EXPECT_LE(place.col + place.cols, c.size.cols) << c.name;
        EXPECT_LE(place.width, 1280) << c.name;
        EXPECT_NEAR(static_cast<double>(place.width) / place.height, 4.0 / 3.0, 0.1) << c.name;
        // Centred: the margins differ by a cell at most.
        EXPECT_LE(std::abs(c.size.cols - place.cols - 2 * place.col), 1) << c.name;
    }
}

// A cell's pixels the terminal answers count where they are smaller than
// the window's pixels make them, in either direction, and stand in for
// pixels the window does not give.
TEST(PicturePlace, TheSmallerCellOfTheWindowAndTheAnswer) {
    const struct {
        const char* name;
        WindowSize size;
        CellPixels cell;
        int cellWidth, cellHeight;
    } cases[] = {
        {"no answer", {28, 10, 282, 204}, {}, 10, 20},
        {"a strip below the last row (mlterm)", {28, 10, 282, 204}, {10, 19}, 10, 19},
        {"a strip right of the last column", {30, 10, 330, 190}, {10, 19}, 10, 19},
        {"the answer larger", {28, 10, 280, 190}, {12, 24}, 10, 19},
        {"no window pixels", {28, 10, 0, 0}, {10, 19}, 10, 19},
    };
    for (const auto& c : cases) {
        PicturePlace place = PlacePicture(PictureFormat::Sixel, c.size, {}, c.cell);
        EXPECT_EQ(place.cellWidth, c.cellWidth) << c.name;
        EXPECT_EQ(place.cellHeight, c.cellHeight) << c.name;
        EXPECT_EQ(place.width, place.cols * c.cellWidth) << c.name;
        EXPECT_LE(place.height, place.rows * c.cellHeight) << c.name;
    }
}

// Half blocks and symbols: cells whose pixels are about square, 4:3, centred.
TEST(PicturePlace, CellsFourByThreeAsLargeAsFits) {
    const struct {
        int termCols, termRows, cols, rows, col;
    } cases[] = {
        {80, 24, 64, 24, 8},    {80, 25, 66, 25, 7}, {80, 60, 80, 30, 0},
        {200, 50, 133, 50, 33}, {1, 1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        PicturePlace place = PlacePicture(PictureFormat::Blocks, {c.termCols, c.termRows, 0, 0});
        EXPECT_EQ(place.cols, c.cols) << c.termCols << "x" << c.termRows;
        EXPECT_EQ(place.rows, c.rows) << c.termCols << "x" << c.termRows;
        EXPECT_EQ(place.col, c.col) << c.termCols << "x" << c.termRows;
    }
}

// Three bands: blue, light green, brown; the border in the overscan colour.
ScreenPicture BandPicture(uint32_t border) {
    ScreenPicture p;
    p.width = 640;
    p.height = 350;
    p.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            p.pixels[static_cast<size_t>(y) * 640 + x] = y < 117 ? 1 : y < 234 ? 10 : 6;
    for (int i = 0; i < 16; ++i) p.rgb[i] = EgaColourRgb(pc::DefaultEgaPalette[i]);
    p.border = border;
    return p;
}

struct ColourCase {
    const char* name;
    PictureFormat format;
    int colours;
    bool trueColour;
    long blue, green, brown, border;
};

constexpr long Rgb24 = 0x1000000;
const ColourCase ColourCases[] = {
    {"symbols in 24 bit", PictureFormat::Symbols, 256, true, Rgb24 | 0x0000AA, Rgb24 | 0x55FF55,
     Rgb24 | 0xAA5500, Rgb24 | 0x5555FF},
    {"symbols in 256 colours", PictureFormat::Symbols, 256, false, 19, 83, 130, 63},
    // The nearest of the terminal's 16: blue stays blue, light green is
    // light green (not cyan), brown is red (not yellow).
    {"symbols in 16 colours", PictureFormat::Symbols, 16, false, 4, 10, 1, 12},
    {"half blocks in 24 bit", PictureFormat::Blocks, 256, true, Rgb24 | 0x0000AA, Rgb24 | 0x55FF55,
     Rgb24 | 0xAA5500, Rgb24 | 0x5555FF},
    {"half blocks in 16 colours", PictureFormat::Blocks, 16, false, 4, 10, 1, 12},
};

class CellColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CellColours, BandsAndBorderReplayedInAterminal) {
    const ColourCase& c = GetParam();
    ScreenPicture picture = BandPicture(0x5555FF);
    TermCaps caps;
    caps.colours = c.colours;
    caps.trueColour = c.trueColour;
    PicturePlace place = PlacePicture(c.format, {80, 25, 0, 0});
    TermFrame frame;
    BuildPictureFrame(c.format, picture, place, 80, 25, caps, frame);
    TermScreen screen;
    std::string out;
    RenderFrame(frame, 80, 25, screen, out);
    ReplayTerminal term(25, 80);
    term.Feed(out);
    int middle = place.col + place.cols / 2;
    // A band's middle row: the colour fills the cell (a blank, or a shape
    // in the same colour both sides).
    auto colour = [&](int row) {
        long bg = term.Bg(middle, row);
        if (term.Char(middle, row) != U' ') {
            EXPECT_EQ(term.Fg(middle, row), bg) << row;
        }
        return bg;
    };
    EXPECT_EQ(colour(place.row + place.rows / 6), c.blue);
    EXPECT_EQ(colour(place.row + place.rows / 2), c.green);
    EXPECT_EQ(colour(place.row + place.rows * 5 / 6), c.brown);
    // The border all round: left, right of the picture, in every row.
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(term.Bg(0, row), c.border) << row;
        EXPECT_EQ(term.Bg(79, row), c.border) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, CellColours, ::testing::ValuesIn(ColourCases),
                         testsupport::CaseName());

TEST(NearestColour, XtermCubeAndGreys) {
    const struct {
        uint32_t rgb;
        int index;
    } cases[] = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xFF0000, 196}, {0x0000AA, 19},
        {0xAA0000, 124}, {0x808080, 244}, {0x555555, 240}, {0x5F87AF, 67},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestOf256(c.rgb), c.index) << std::hex << c.rgb;
}

// The EGA colours on the 16 a terminal shows (xterm's shades).
TEST(NearestColour, EgaColoursOnTheTerminals16) {
    const struct {
        uint32_t rgb;
        int index;
    } cases[] = {
        {0x0000AA, 4},  {0x00AA00, 2},  {0xAA0000, 1},  {0xAA5500, 1},  {0x55FF55, 10},
        {0x55FFFF, 14}, {0x5555FF, 12}, {0xFFFF55, 11}, {0xFFFFFF, 15}, {0x000000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestOf16(c.rgb), c.index) << std::hex << c.rgb;
}

struct ChoiceCase {
    const char* name;
    GraphicsHints hints;
    GraphicsAnswers answers;
    PictureFormat format;
};

const ChoiceCase ChoiceCases[] = {
    {"forced blocks", {PictureFormat::Blocks, "xterm-kitty", "", true}, {}, PictureFormat::Blocks},
    {"forced kitty", {PictureFormat::Kitty, "xterm", "", false}, {}, PictureFormat::Kitty},
    {"kitty answered",
     {PictureFormat::Auto, "xterm-256color", "", false},
     {true, true, true},
     PictureFormat::Kitty},
    {"sixel listed",
     {PictureFormat::Auto, "xterm", "", false},
     {true, false, true},
     PictureFormat::Sixel},
    {"iTerm2 by its name",
     {PictureFormat::Auto, "xterm-256color", "iTerm.app", false},
     {true, false, true},
     PictureFormat::Iterm},
    {"no answer in a kitty window",
     {PictureFormat::Auto, "xterm-kitty", "", true},
     {},
     PictureFormat::Kitty},
    {"tmux in a kitty window",
     {PictureFormat::Auto, "tmux-256color", "tmux", true},
     {true, false, false},
     PictureFormat::Symbols},
    {"nothing known",
     {PictureFormat::Auto, "xterm-256color", "", false},
     {},
     PictureFormat::Symbols},
};

class FormatChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FormatChoice, AnswersThenEnvironment) {
    EXPECT_EQ(ChooseFormat(GetParam().hints, GetParam().answers), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Terminals, FormatChoice, ::testing::ValuesIn(ChoiceCases),
                         testsupport::CaseName());

TEST(FormatChoice, WhoIsAsked) {
    EXPECT_TRUE(AskTerminalForKitty({PictureFormat::Auto, "xterm", "", false}));
    EXPECT_TRUE(AskTerminalForKitty({PictureFormat::Auto, "xterm-kitty", "", false}));
    // The query would show as text, or retitle the window.
    for (const char* term : {"linux", "screen", "screen-256color", "tmux-256color"}) {
        EXPECT_FALSE(AskTerminalForKitty({PictureFormat::Auto, term, "", false})) << term;
        EXPECT_TRUE(AskTerminalForGraphics({PictureFormat::Auto, term, "", false})) << term;
    }
    EXPECT_FALSE(AskTerminalForGraphics({PictureFormat::Sixel, "xterm", "", false}));
    EXPECT_FALSE(AskTerminalForKitty({PictureFormat::Sixel, "xterm", "", false}));
}

// The kitty answer is the terminal's, not typed keys; "ESC _" alone is Alt-_.
TEST(KittyAnswer, DecodedAsAnAnswer) {
    TermInput in;
    std::string answer = "\x1b_Gi=31;OK\x1b\\";
    EXPECT_EQ(DecodeTermInput(answer, false, in), answer.size());
    EXPECT_EQ(in.kind, TermInputKind::KittyGraphics);
    EXPECT_TRUE(in.ok);
    std::string refused = "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\x";
    EXPECT_EQ(DecodeTermInput(refused, false, in), refused.size() - 1);
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(DecodeTermInput("\x1b_Gi=31", false, in), 0u);  // more to come
    EXPECT_EQ(DecodeTermInput("\x1b_", true, in), 2u);
    EXPECT_EQ(in.kind, TermInputKind::Key);
    EXPECT_EQ(in.key.scan, 0x82);
    // Alt-_ and G typed, nothing after them in time: keys, not an answer.
    EXPECT_EQ(DecodeTermInput("\x1b_G", true, in), 2u);
    EXPECT_EQ(in.kind, TermInputKind::Key);
    EXPECT_EQ(in.key.scan, 0x82);  // Alt with the key of - and _
}

// The terminal host on a pty, each format forced: what it writes for the
// planes decodes to them; leaving the picture removes a kitty image.
class PictureOnPty : public TerminalHostOnPty {
  protected:
    // Mode 10h with stripes of all 16 colours in the planes; the picture
    // the host should show.
    ScreenPicture DrawPlanes() {
        EXPECT_TRUE(pc::BiosSetMode(0x10));
        for (int y = 0; y < 350; ++y)
            for (int b = 0; b < 80; ++b)
                for (int plane = 0; plane < 4; ++plane)
                    pc::SetPlaneByte(
                        pc::Ega(), plane, y * 80 + b,
                        static_cast<uint8_t>(((b + y / 20) >> plane & 1) ? 0xF0 : 0x0F));
        ScreenPicture picture;
        CapturePicture(picture);
        return picture;
    }
    // What the host writes while the program polls: read as it comes, as
    // a terminal does, so a large image never fills the pty.
    std::string Shown() {
        std::string got;
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            char buffer[65536];
            for (;;) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 60) <= 0) {
                    if (stop) return;
                    continue;
                }
                ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) got.append(buffer, static_cast<size_t>(n));
            }
        });
        for (int i = 0; i < 5; ++i) pc::BiosKeyWaiting();
        stop = true;
        reader.join();
        return got;
    }
};

TEST_F(PictureOnPty, KittyImageDecodesToThePlanesAndIsDeletedOnLeaving) {
    Open(100, 40, PictureFormat::Kitty);
    ScreenPicture picture = DrawPlanes();
    std::string drawn = Shown();
    std::string keys;
    PicturePlace place = PlacePicture(PictureFormat::Kitty, {100, 40, 0, 0});
    ExpectPicture(testsupport::DecodePng(Base64Decoded(KittyPayload(drawn, keys))), picture, place);
    ASSERT_TRUE(pc::BiosSetMode(3));
    EXPECT_NE(Shown().find("\x1b_Ga=d,d=A,q=2\x1b\\"), std::string::npos);
    host->Finish(0);  // the restore bytes are few: the pty holds them
    EXPECT_NE(Drain().find("\x1b_Ga=d,d=A,q=2\x1b\\"), std::string::npos);
}

TEST_F(PictureOnPty, ItermImageDecodesToThePlanes) {
    Open(100, 40, PictureFormat::Iterm);
    ScreenPicture picture = DrawPlanes();
    std::string drawn = Shown();
    size_t start = drawn.find("\x1b]1337;File=");
    ASSERT_NE(start, std::string::npos);
    size_t colon = drawn.find(':', start), end = drawn.find('\a', start);
    PicturePlace place = PlacePicture(PictureFormat::Iterm, {100, 40, 0, 0});
    ExpectPicture(testsupport::DecodePng(Base64Decoded(drawn.substr(colon + 1, end - colon - 1))),
                  picture, place);
}

TEST_F(PictureOnPty, SixelImageDecodesToThePlanes) {
    Open(100, 40, PictureFormat::Sixel);
    ScreenPicture picture = DrawPlanes();
    std::string drawn = Shown();
    size_t start = drawn.find("\x1bP0;1;0q"), end = drawn.find("\x1b\\", start);
    ASSERT_NE(end, std::string::npos);
    std::string sixel = drawn.substr(start, end + 2 - start);
    unsigned char *pixels = nullptr, *palette = nullptr;
    int width = 0, height = 0, colours = 0;
    ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                               static_cast<int>(sixel.size()), &pixels, &width, &height, &palette,
                               &colours, nullptr),
              SIXEL_OK);
    PicturePlace place = PlacePicture(PictureFormat::Sixel, {100, 40, 0, 0});
    EXPECT_EQ(width, place.width);
    EXPECT_EQ(height, place.height);
    int wrong = 0;
    for (int y = 0; y < std::min(height, place.height); ++y)
        for (int x = 0; x < std::min(width, place.width); ++x) {
            const unsigned char* c = palette + 3 * pixels[static_cast<size_t>(y) * width + x];
            uint32_t want = Expected(picture, x, y, place.width, place.height);
            for (int k = 0; k < 3; ++k)
                wrong += std::abs(c[k] - static_cast<int>(want >> (16 - 8 * k) & 0xFF)) > 2;
        }
    EXPECT_EQ(wrong, 0);
    free(pixels);
    free(palette);
}

// The sixel's raster size ("1;1;width;height) in what was drawn.
bool SixelSize(const std::string& drawn, int& width, int& height) {
    const std::string start = "\x1bP0;1;0q\"1;1;";
    size_t at = drawn.find(start);
    if (at == std::string::npos) return false;
    return std::sscanf(drawn.c_str() + at + start.size(), "%d;%d", &width, &height) == 2;
}

// The picture asked of the terminal with the format: each answer it may
// give (none, the largest graphic, the window's pixels) and what it gets.
TEST_F(PictureOnPty, SixelFitsTheLimitAndTheWindowTheTerminalTells) {
    const struct {
        const char* name;
        int cols, rows, pixelWidth, pixelHeight;
        std::string answers;
        int width, height;  // the sixel's
    } cases[] = {
        {"no limit said", 200, 60, 2000, 1200, "", 1280, 960},
        {"1000 x 1000 at most", 200, 60, 2000, 1200, "\x1b[?2;0;1000;1000S", 1000, 756},
        {"a failed read is no limit", 200, 60, 2000, 1200, "\x1b[?2;3;0;0S", 1280, 960},
        {"pixels asked of the terminal", 100, 40, 0, 0, "\x1b[4;720;1000t", 930, 702},
        {"small window: the last band in its cells", 42, 14, 294, 196, "", 238, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pixelWidth = c.pixelWidth;
        pixelHeight = c.pixelHeight;
        Open(c.cols, c.rows, PictureFormat::Auto);
        DrawPlanes();
        pc::BiosKeyWaiting();
        std::string asked = Drain();
        std::string pixels = c.pixelWidth ? "" : "\x1b[14t";
        EXPECT_NE(asked.find(pixels + "\x1b[?2;1;0S"), std::string::npos);
        // The start's questions answered, then the picture's.
        Type("\x1b[?62;4;22c" + c.answers + "\x1b[?62;4;22c");
        std::string drawn;
        for (int i = 0; i < 3; ++i) {
            usleep(20000);
            drawn += Shown();
        }
        int width = 0, height = 0;
        ASSERT_TRUE(SixelSize(drawn, width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        host->Finish(0);
        Drain();
        host.reset();
        close(master);
        close(slave);
        master = slave = -1;
    }
}

// A terminal with cells of 10 x 19 pixels whose tty counts more pixels
// than its cells have (mlterm: the window less its margins): it answers
// each query as it comes, and the sixel's bottom must stay above the last
// row, where the cursor left below the image would scroll the window and
// its top away. Asked with the format, or by a forced sixel itself.
TEST_F(PictureOnPty, SixelAboveTheLastRowOfTheCellsTheTerminalAnswers) {
    constexpr int CellWidth = 10, CellHeight = 19;
    const struct {
        const char* name;
        PictureFormat format;
        int cols, rows, pixelWidth, pixelHeight;
        int width, height, row;  // the last sixel's, its row from 1
    } cases[] = {
        {"300 x 208: the tty says 204", PictureFormat::Auto, 28, 10, 282, 204, 220, 168, 1},
        {"300 x 190: the tty says 186", PictureFormat::Auto, 28, 9, 282, 186, 200, 150, 1},
        {"300 x 200: the two agree", PictureFormat::Auto, 28, 10, 282, 196, 220, 168, 1},
        {"forced: redrawn once answered", PictureFormat::Sixel, 28, 10, 282, 204, 220, 168, 1},
        {"larger window", PictureFormat::Auto, 100, 32, 1004, 618, 780, 588, 1},
    };
    // The terminal's answers to what it was asked, in order.
    auto answer = [&](const std::string& asked, int cols, int rows) {
        const struct {
            std::string query, answer;
        } answers[] = {
            {"\x1b[14t", "\x1b[4;" + std::to_string(rows * CellHeight) + ';' +
                             std::to_string(cols * CellWidth) + 't'},
            {"\x1b[16t",
             "\x1b[6;" + std::to_string(CellHeight) + ';' + std::to_string(CellWidth) + 't'},
            {"\x1b[?2;1;0S", "\x1b[?2;0;4096;4096S"},
            {"\x1b[c", "\x1b[?63;4;22c"},
        };
        std::string said;
        for (size_t at = 0; at < asked.size(); ++at)
            for (const auto& a : answers)
                if (asked.compare(at, a.query.size(), a.query) == 0) said += a.answer;
        return said;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pixelWidth = c.pixelWidth;
        pixelHeight = c.pixelHeight;
        Open(c.cols, c.rows, c.format);
        DrawPlanes();
        std::string drawn;
        for (int round = 0; round < 4; ++round) {
            std::string shown = Shown();
            drawn += shown;
            std::string said = answer(shown, c.cols, c.rows);
            if (said.empty()) break;
            Type(said);
            usleep(20000);
        }
        size_t sixel = drawn.rfind("\x1bP0;1;0q");
        ASSERT_NE(sixel, std::string::npos);
        size_t cup = drawn.rfind("\x1b[", drawn.rfind('H', sixel));
        int row = 0, col = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(drawn.c_str() + cup, "\x1b[%d;%dH", &row, &col), 2);
        ASSERT_TRUE(SixelSize(drawn.substr(sixel), width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(row, c.row);
        EXPECT_LE((row - 1) * CellHeight + height, (c.rows - 1) * CellHeight);
        EXPECT_LE((col - 1) * CellWidth + width, c.cols * CellWidth);
        host->Finish(0);
        Drain();
        host.reset();
        close(master);
        close(slave);
        master = slave = -1;
    }
}

// A terminal that gives no pixels in the window size (VTE) and answers
// them: its symbols picture is 4:3 for cells of 10 x 18, not 8 x 16.
TEST_F(PictureOnPty, SymbolsForThePixelsTheTerminalAnswers) {
    Open(100, 40, PictureFormat::Auto);
    DrawPlanes();
    pc::BiosKeyWaiting();
    EXPECT_NE(Drain().find("\x1b[14t"), std::string::npos);
    Type("\x1b[?62;22c\x1b[4;720;1000t\x1b[?62;22c");
    for (int i = 0; i < 3; ++i) {
        usleep(20000);
        term->Feed(Shown());
    }
    PicturePlace place = PlacePicture(PictureFormat::Symbols, {100, 40, 1000, 720});
    ASSERT_EQ(place.col, 2);  // 96 columns of 10 pixels for 40 rows of 18
    long border = term->Bg(0, 20);
    auto painted = [&](int col) {
        return term->Bg(col, 20) != border || term->Char(col, 20) != U' ';
    };
    EXPECT_FALSE(painted(place.col - 1));
    EXPECT_TRUE(painted(place.col));
    EXPECT_TRUE(painted(place.col + place.cols - 1));
    EXPECT_FALSE(painted(place.col + place.cols));
}

// Without an answer the terminal gets symbols; with a kitty answer before
// the attributes, kitty images.
TEST_F(PictureOnPty, KittyAnswerBeforeTheAttributesMeansKitty) {
    Open(100, 40, PictureFormat::Auto);
    DrawPlanes();
    pc::BiosKeyWaiting();
    std::string asked = Drain();
    EXPECT_NE(asked.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c"), std::string::npos);
    // The start-up's question is answered first, as a terminal answers in order.
    Type("\x1b[?62;22c\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
    std::string drawn;
    for (int i = 0; i < 5; ++i) {
        usleep(20000);
        drawn += Shown();
    }
    EXPECT_NE(drawn.find("\x1b_Ga=T,f=100"), std::string::npos);
    // The answers are no keys: none comes in half a second of key tests.
    EXPECT_FALSE(
        KeyTestsUntil([] { return pc::BiosKeyWaiting(); }, std::chrono::milliseconds(500)));
}

}  // namespace
}  // namespace display
