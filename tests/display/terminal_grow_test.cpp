// A terminal smaller than the PC's screen that says its size (CSI 18 t) and
// takes a new one (CSI 8 t) is grown to the screen at its first text screen
// and given its size back at the end; one that does not answer, ignores
// the request, or is a tmux pane shows the notice as before. The fake
// terminal here answers on the pty and, where it honours the request,
// resizes the pty as a real one does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "display/terminal/grow.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "terminal_pty_fixture.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

bool Has(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

struct GrowCase {
    const char* name;
    int cols, rows;
    bool insideTmux;
    const char* answer;   // to CSI 18 t, before the device attributes (nullptr: none)
    const char* request;  // the size asked for (nullptr: none)
    bool honoured;        // the terminal takes it
    int userCols;         // the user resizes the window after (0: not)
    const char* back;     // what goes back at the end (nullptr: nothing)
};

void PrintTo(const GrowCase& c, std::ostream* os) {
    *os << c.name;
}

const GrowCase GrowCases[] = {
    {"xterm allowing window operations", 80, 24, false, "\x1b[8;24;80t", "\x1b[8;25;80t", true, 0,
     "\x1b[8;24;80t"},
    {"narrow and low", 40, 10, false, "\x1b[8;10;40t", "\x1b[8;25;80t", true, 0, "\x1b[8;10;40t"},
    // The wide window stays as wide.
    {"wide but low", 120, 20, false, "\x1b[8;20;120t", "\x1b[8;25;120t", true, 0, "\x1b[8;20;120t"},
    // A window the user resized since keeps the user's size.
    {"resized by the user", 80, 24, false, "\x1b[8;24;80t", "\x1b[8;25;80t", true, 100, nullptr},
    {"ignores the request", 80, 24, false, "\x1b[8;24;80t", "\x1b[8;25;80t", false, 0, nullptr},
    // xterm's default: its window operations are off, it answers neither.
    {"does not answer", 80, 24, false, nullptr, nullptr, false, 0, nullptr},
    {"tmux pane", 80, 24, true, "\x1b[8;24;80t", nullptr, false, 0, nullptr},
};

class GrowTerminal : public TerminalHostOnPty, public ::testing::WithParamInterface<GrowCase> {
  protected:
    // Polls as a busy program does until the pty has had part, or maxMs
    // passed; what came is in seen.
    bool PollUntil(const std::string& part, int maxMs) {
        int64_t end = pc::MonotonicMs() + maxMs;
        do {
            pc::BiosKeyWaiting();
            Drain();
            if (Has(seen, part)) return true;
        } while (pc::MonotonicMs() < end);
        return false;
    }

    // The PC's screen, centred in a window wider than it.
    void ExpectWholeScreen() {
        int left = (term->Cols() - 80) / 2, top = (term->Rows() - 25) / 2;
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col)
                ASSERT_EQ(term->Char(left + col, top + row),
                          static_cast<char32_t>(Letter(col, row)))
                    << col << "," << row;
    }
};

TEST_P(GrowTerminal, GrowsWhereTheTerminalAllowsAndGivesTheSizeBack) {
    const GrowCase& c = GetParam();
    insideTmux = c.insideTmux;
    palette = TextPalette::Terminal;
    Open(c.cols, c.rows, PictureFormat::Blocks, /*handleSignals=*/true);
    std::string start = Drain();
    ASSERT_EQ(Has(start, TextAreaQuery), !c.insideTmux) << start;
    Type(std::string(c.answer ? c.answer : "") + "\x1b[?64;1;2c");
    FillScreen();
    if (c.request) {
        ASSERT_TRUE(PollUntil(c.request, 1000)) << seen;
        // Nothing was drawn for the small window meanwhile.
        EXPECT_FALSE(Has(seen, "small")) << seen;
        if (c.honoured) ResizeTo(std::max(c.cols, 80), 25);
    }
    ASSERT_TRUE(PollUntil(c.honoured ? "zabc" : "Needs 80 x 25", 1000)) << seen;
    if (!c.request) {
        EXPECT_FALSE(Has(seen, "\x1b[8;")) << seen;
    }
    if (c.honoured) {
        ExpectWholeScreen();
        EXPECT_FALSE(Has(seen, "small")) << seen;
    }
    if (c.userCols) {
        ResizeTo(c.userCols, 30);
        PollUntil("never", 0);
    }

    size_t before = seen.size();
    host->Finish(0);
    Drain();
    std::string after = seen.substr(before);
    if (c.back) {
        EXPECT_TRUE(Has(after, c.back)) << after;
    } else {
        EXPECT_FALSE(Has(after, "\x1b[8;")) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, GrowTerminal, ::testing::ValuesIn(GrowCases),
                         testsupport::CaseName());

// A terminal as large as the PC's screen is asked nothing new: its bytes
// are as they were.
TEST_F(TerminalHostOnPty, FullSizeTerminalIsNotAskedItsSize) {
    Open(80, 25);
    EXPECT_FALSE(Has(Drain(), "\x1b[18t")) << seen;
}

}  // namespace
}  // namespace display
