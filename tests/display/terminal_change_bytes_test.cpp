// What a change costs on the wire: a browser's bar moving one entry down
// sends one pen per run of changed cells, and the terminal still shows the
// screen exactly.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "display/terminal/render.h"
#include "terminal_vterm.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

struct BarMoveCase {
    const char* name;
    int colours;          // the terminal's; 24: 24-bit colour
    int width;            // of an entry's run: the bar's width
    uint8_t entry, bar;   // attributes of an entry and of the bar
    const char* entries;  // one letter per row, blank after it
};

void PrintTo(const BarMoveCase& c, std::ostream* os) {
    *os << c.name;
}

const BarMoveCase BarMoveCases[] = {
    // Black on grey entries, bright white on black bar, as lumidir draws them.
    {"short display", 16, 14, 0x70, 0x0F, "ABCDEFGH"},
    {"detailed display", 16, 53, 0x70, 0x0F, "ABCDEFGH"},
    // Folders in yellow on grey.
    {"folders", 16, 14, 0x7E, 0x0F, "ABCDEFGH"},
    // Bright white becomes bold: the blank's pen carries it too.
    {"8 colours", 8, 14, 0x70, 0x0F, "ABCDEFGH"},
    // A blinking bar: the blink goes into the blank's pen.
    {"blinking bar", 16, 14, 0x70, 0x8F, "ABCDEFGH"},
    // The adapter's own colours, the bar's sent reversed where shorter.
    {"short display in 24-bit colour", 24, 14, 0x70, 0x0F, "ABCDEFGH"},
    {"folders in 24-bit colour", 24, 14, 0x7E, 0x0F, "ABCDEFGH"},
    {"blinking bar in 24-bit colour", 24, 14, 0x70, 0x8F, "ABCDEFGH"},
};

// The runs end where lumidir's box ends its entries, before column 79.
constexpr int RunEnd = 79, FirstRow = 5;
int Left(const BarMoveCase& c) {
    return RunEnd - c.width;
}

struct BarScreen {
    std::unique_ptr<pc::VideoState> video = std::make_unique<pc::VideoState>();
    TermCaps caps;

    void Put(int col, int row, uint8_t ch, uint8_t attr) {
        size_t at = (static_cast<size_t>(row) * pc::TextColumns + col) * 2;
        video->text[at] = ch;
        video->text[at + 1] = attr;
    }
    // Row i of the list: a blank, the entry's letter, blanks to the width.
    void Entry(const BarMoveCase& c, int i, uint8_t attr) {
        for (int k = 0; k < c.width; ++k)
            Put(Left(c) + k, FirstRow + i, k == 1 ? static_cast<uint8_t>(c.entries[i]) : ' ', attr);
    }
    std::string Render(TermScreen& screen) {
        pc::MouseState mouse;
        TermFrame frame;
        BuildTextFrame(*video, mouse, false, 80, 25, caps, frame);
        std::string out;
        RenderFrame(frame, 80, 25, screen, out);
        return out;
    }
};

int PenCount(const std::string& bytes) {
    int pens = 0;
    for (size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 2)) {
        size_t end =
            bytes.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ`abcdefghijklmnopqrstuvwxyz", at + 2);
        if (end != std::string::npos && bytes[end] == 'm') ++pens;
    }
    return pens;
}

class BarMove : public ::testing::TestWithParam<BarMoveCase> {};

TEST_P(BarMove, OnePenPerRunAndTheScreenExact) {
    const BarMoveCase& c = GetParam();
    BarScreen s;
    s.caps.colours = c.colours == 24 ? 256 : c.colours;
    s.caps.trueColour = c.colours == 24;
    for (int i = 0; i < 80 * 25; ++i) s.Put(i % 80, i / 80, ' ', 0x1F);
    int rows = static_cast<int>(std::string(c.entries).size());
    for (int i = 0; i < rows; ++i) s.Entry(c, i, i == 2 ? c.bar : c.entry);
    TermScreen screen;
    ReplayTerminal term(25, 80);
    term.Feed(s.Render(screen));

    s.Entry(c, 2, c.entry);
    s.Entry(c, 3, c.bar);
    std::string change = s.Render(screen);
    term.Feed(change);
    EXPECT_EQ(PenCount(change), 2) << "the change sent: " << change.substr(1);

    int left = Left(c);
    for (int i = 0; i < rows; ++i) {
        uint8_t attr = i == 3 ? c.bar : c.entry;
        TermCell want = TextCell(0, attr, false, s.caps);
        for (int k = 0; k < c.width; ++k) {
            int col = left + k, row = FirstRow + i;
            char32_t ch = k == 1 ? static_cast<char32_t>(c.entries[i]) : U' ';
            ASSERT_EQ(term.Char(col, row), ch) << col << "," << row;
            ASSERT_EQ(term.Bg(col, row), static_cast<long>(want.bg)) << col << "," << row;
            if (ch == U' ') continue;
            VTermScreenCell cell = term.Cell(col, row);
            EXPECT_EQ(term.Fg(col, row), static_cast<long>(want.fg)) << col << "," << row;
            EXPECT_EQ(bool(cell.attrs.bold), (want.style & StyleBold) != 0) << col << "," << row;
            EXPECT_EQ(bool(cell.attrs.blink), (want.style & StyleBlink) != 0) << col << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, BarMove, ::testing::ValuesIn(BarMoveCases),
                         testsupport::CaseName());

// The bar moved down and up again, ten times: the bytes the moves cost.
size_t BarMovesBytes(bool trueColour, int width) {
    BarMoveCase c{"", 16, width, 0x70, 0x0F, "ABCDEFGH"};
    BarScreen s;
    s.caps.colours = 256;
    s.caps.trueColour = trueColour;
    for (int i = 0; i < 8; ++i) s.Entry(c, i, i == 2 ? c.bar : c.entry);
    TermScreen screen;
    s.Render(screen);
    size_t bytes = 0;
    for (int move = 0; move < 20; ++move) {
        int from = move % 2 ? 3 : 2, to = move % 2 ? 2 : 3;
        s.Entry(c, from, c.entry);
        s.Entry(c, to, c.bar);
        bytes += s.Render(screen).size();
    }
    return bytes;
}

// The adapter's exact colours cost a bar move at most a third more bytes
// than the terminal's 16.
TEST(BarMoveBytes, TwentyFourBitColourCostsAtMostAThirdMore) {
    for (int width : {14, 53}) {
        size_t sixteen = BarMovesBytes(false, width), exact = BarMovesBytes(true, width);
        EXPECT_LE(exact * 3, sixteen * 4) << width << " wide: " << exact << " against " << sixteen;
    }
}

}  // namespace
}  // namespace display
