// A browse fed by the terminal's mouse reports: the bytes xterm sends go
// through the terminal's input adapter into the driver, so the browser
// sees a click exactly as a person in a terminal makes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "command_loop_fixture.h"
#include "display/terminal/input.h"

namespace browser_test {
namespace {

class NoAnswers : public display::TermAnswers {
  public:
    void TakeAnswer(const display::TermInput&) override {}
};

// One thing the terminal does: bytes it sends, or the window changing.
struct TermStep {
    const char* bytes;  // nullptr: the window changed
    int afterMs;
};

class TerminalClickTest : public CommandLoopTest {
  protected:
    void SetUp() override {
        CommandLoopTest::SetUp();
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        display::StartTermInput(input);
        MakeNumbered(5);
    }
    void TearDown() override {
        close(fds[0]);
        close(fds[1]);
        CommandLoopTest::TearDown();
    }

    // What the terminal host does with bytes from the tty, at one poll.
    void Receive(const char* bytes) {
        std::string out;
        display::FollowMouseDriver(input, out);
        if (!bytes) {
            display::LoseMouseCell(input.mouse);
            return;
        }
        size_t size = std::string(bytes).size();
        ASSERT_EQ(write(fds[1], bytes, size), static_cast<ssize_t>(size));
        display::ReadTermInput(input, fds[0]);
        display::DecodeTermInput(input, answers);
    }

    // A browse of the five names with the terminal's steps as its input.
    Outcome BrowseFromTerminal(const std::vector<TermStep>& steps) {
        host.Script("");
        for (const TermStep& step : steps)
            host.Then(step.afterMs, [this, step] { Receive(step.bytes); });
        DirBrowser b;
        Outcome o;
        EXPECT_EQ(BeginBrowse(b, "C:\\*.*"), BrowseResult::Chosen);
        CommandLoop(b);
        o.code = b.ResultCode;
        o.name = b.ResultName.Str();
        o.current = b.Current;
        LeaveBrowser(b);
        return o;
    }

    int fds[2] = {-1, -1};
    display::TermInputState input;
    NoAnswers answers;
};

// The box is at columns 65-80; F01 is on row 3, F04 on row 6.
TEST_F(TerminalClickTest, AClickChoosesTheEntryUnderTheBar) {
    struct Case {
        const char* name;
        std::vector<TermStep> steps;
        const char* chosen;
    } cases[] = {
        // The pointer was never reported: the press is the first report.
        {"FirstReportIsAPress", {{"\x1b[<0;70;3M", 50}, {"\x1b[<0;70;3m", 100}}, "C:\\F01"},
        // The same, far from the screen's centre, held only briefly.
        {"FirstPressInACorner", {{"\x1b[<0;1;1M", 50}, {"\x1b[<0;1;1m", 20}}, "C:\\F01"},
        // A tap: the press and its release in one read of the terminal.
        {"PressAndReleaseInOneRead", {{"\x1b[<0;70;3M\x1b[<0;70;3m", 50}}, "C:\\F01"},
        // Motion after the first report still moves the bar: three rows down.
        {"MotionAfterTheFirstReportMoves",
         {{"\x1b[<35;70;3M", 50},
          {"\x1b[<35;70;6M", 50},
          {"\x1b[<0;70;6M", 300},
          {"\x1b[<0;70;6m", 100}},
         "C:\\F02"},
        // After the window changed, the pointer's new cell is no motion.
        {"FirstReportAfterTheWindowChanged",
         {{"\x1b[<35;70;3M", 50}, {nullptr, 50}, {"\x1b[<0;10;20M", 50}, {"\x1b[<0;10;20m", 100}},
         "C:\\F01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display::StartTermInput(input);
        Outcome o = BrowseFromTerminal(c.steps);
        EXPECT_EQ(o.code, BrowseResult::Chosen);
        EXPECT_EQ(o.name, c.chosen);
    }
}

}  // namespace
}  // namespace browser_test
