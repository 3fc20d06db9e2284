// A terminal smaller than the PC's text screen: the host shows a notice
// with both sizes instead of a cut screen, keys still reach the program,
// and the screen comes back whole once the window is large enough.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "display/platform.h"
#include "display/terminal/host.h"
#include "pc/ega.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "terminal_pty_fixture.h"
#include "terminal_vterm.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

class SmallTerminal : public TerminalHostOnPty {
  protected:
    // The window's changes come as SIGWINCH, so the handlers are installed.
    // The screens are checked in the terminal's 16 colours.
    // The terminal answers the start's questions as xterm does by default:
    // the device attributes only, not its size, so it is not asked to grow.
    void Open(int cols, int rows) {
        palette = TextPalette::Terminal;
        TerminalHostOnPty::Open(cols, rows, PictureFormat::Blocks, /*handleSignals=*/true);
        Type("\x1b[?64;1;2c");
    }

    // The rows of the terminal as text, blanks cut at both ends.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int r = 0; r < term->Rows(); ++r) {
            std::string text;
            for (int c = 0; c < term->Cols(); ++c) text += static_cast<char>(term->Char(c, r));
            size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            lines.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
        }
        return lines;
    }

    // The notice, centred, and nothing of the PC's screen beside it.
    void ExpectNotice(const std::vector<std::string>& wanted) {
        EXPECT_TRUE(term->altScreen);
        EXPECT_EQ(Lines(), wanted);
        EXPECT_FALSE(term->cursorVisible);
        int top = (term->Rows() - static_cast<int>(wanted.size())) / 2;
        for (size_t i = 0; i < wanted.size() && top >= 0; ++i) {
            int left = (term->Cols() - static_cast<int>(wanted[i].size())) / 2;
            EXPECT_EQ(static_cast<char>(term->Char(left, top + static_cast<int>(i))), wanted[i][0])
                << "line " << i << " is not centred";
        }
        for (int r = 0; r < term->Rows(); ++r)
            for (int c = 0; c < term->Cols(); ++c) ASSERT_EQ(term->Bg(c, r), -1) << c << "," << r;
    }

    void ExpectWholeScreen() {
        int rows = pc::Video().rows;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < 80; ++col) {
                ASSERT_EQ(term->Char(col, row), static_cast<char32_t>(Letter(col, row)))
                    << col << "," << row;
                ASSERT_EQ(term->Bg(col, row), 4) << col << "," << row;
            }
    }
};

struct SmallCase {
    const char* name;
    int cols, rows;
    int screenRows;  // the PC's
    std::vector<std::string> notice;
};

void PrintTo(const SmallCase& c, std::ostream* os) {
    *os << c.name;
}

const SmallCase SmallCases[] = {
    {"narrow and low",
     40,
     10,
     25,
     {"Terminal too small: 40 x 10", "Needs 80 x 25", "Make the window larger"}},
    {"a little too small",
     69,
     19,
     25,
     {"Terminal too small: 69 x 19", "Needs 80 x 25", "Make the window larger"}},
    {"one row short",
     80,
     24,
     25,
     {"Terminal too small: 80 x 24", "Needs 80 x 25", "Make the window larger"}},
    {"50 rows in 25",
     80,
     25,
     50,
     {"Terminal too small: 80 x 25", "Needs 80 x 50", "Make the window larger"}},
    // Shorter words where the long ones do not fit; the last line goes.
    {"tiny", 14, 2, 25, {"14 x 2", "Needs 80 x 25"}},
    {"tinier", 8, 3, 25, {"8 x 3", "80 x 25", "Enlarge"}},
};

class SmallTerminalNotice : public SmallTerminal,
                            public ::testing::WithParamInterface<SmallCase> {};

TEST_P(SmallTerminalNotice, SaysBothSizesThenShowsTheScreenWhenLargeEnough) {
    const SmallCase& c = GetParam();
    Open(c.cols, c.rows);
    if (c.screenRows != 25) pc::BiosSetRows(c.screenRows);
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    ExpectNotice(c.notice);
    if (HasFatalFailure()) return;

    ResizeTo(80, c.screenRows);
    pc::BiosKeyWaiting();
    Drain();
    ExpectWholeScreen();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalNotice, ::testing::ValuesIn(SmallCases),
                         testsupport::CaseName());

// The program runs on behind the notice: keys reach it, what it draws
// meanwhile is there when the window is large enough again.
TEST_F(SmallTerminal, KeysArriveWhileTheNoticeShows) {
    Open(80, 25);
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    ExpectWholeScreen();
    if (HasFatalFailure()) return;

    ResizeTo(69, 19);
    pc::BiosKeyWaiting();
    Drain();
    ExpectNotice({"Terminal too small: 69 x 19", "Needs 80 x 25", "Make the window larger"});
    if (HasFatalFailure()) return;
    const char typed[] = "x\x1b[B";
    ASSERT_EQ(write(master, typed, sizeof typed - 1), ssize_t(sizeof typed - 1));
    bool waiting = false;
    for (int i = 0; i < 100 && !waiting; ++i) waiting = pc::BiosKeyWaiting();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(pc::BiosReadKey().ch, 'x');
    EXPECT_EQ(pc::BiosReadKey().scan, 0x48 + 8);  // the down arrow
    pc::PokeWord(pc::ColourSegment, 2 * (80 * 2 + 70), 0x1F00 | 'Z');
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(Lines().size(), 3u);

    ResizeTo(80, 25);
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->Char(70, 2), U'Z');
    pc::PokeWord(pc::ColourSegment, 2 * (80 * 2 + 70), 0x1F00 | Letter(70, 2));
    usleep(20000);  // after the pace's interval
    pc::BiosKeyWaiting();
    Drain();
    ExpectWholeScreen();
}

// The mode 10h picture is scaled to the terminal, however small: no notice;
// the text screen after it gets the notice again.
TEST_F(SmallTerminal, PictureIsScaledNotRefused) {
    Open(40, 10);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int i = 0; i < 80 * 350; ++i) pc::SetPlaneByte(pc::Ega(), 0, i, 0xFF);
    pc::BiosKeyWaiting();
    Drain();
    // The picture centred, the border colour (black) beside it.
    EXPECT_EQ(term->Bg(20, 5), 0x1000000 | 0x0000AA);
    EXPECT_EQ(term->Bg(2, 5), 0x1000000);
    ASSERT_TRUE(pc::BiosSetMode(3));
    pc::BiosKeyWaiting();
    Drain();
    ExpectNotice({"Terminal too small: 40 x 10", "Needs 80 x 25", "Make the window larger"});
}

}  // namespace
}  // namespace display
