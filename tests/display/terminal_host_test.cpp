// The terminal host on a pseudo-terminal: what reaches the terminal (read
// from the pty's other side and replayed into libvterm) and what the
// terminal's bytes do to the PC.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "display/platform.h"
#include "display/settings.h"
#include "display/terminal/host.h"
#include "display/terminal/tty.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/ega.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "pc/video.h"
#include "terminal_pty_fixture.h"
#include "terminal_vterm.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

TEST_F(TerminalHostOnPty, MessageBeforeFullScreenIsAnOrdinaryLine) {
    Open(80, 25);
    pc::WriteLn(
        "\a"
        "Cannot find the logo directory");
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_FALSE(term->altScreen);
    EXPECT_EQ(Row(0, 0, 30), "Cannot find the logo directory");
    host->Finish(0);
    Drain();
    // Nothing is written twice, and no escape sequence moved it.
    EXPECT_EQ(Row(1, 0, 10), std::string(10, ' '));
    EXPECT_EQ(seen.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(seen.find('\a'), std::string::npos);
}

TEST_F(TerminalHostOnPty, FullScreenMirrorsVideoAndLeavingReplaysTheConsole) {
    palette = TextPalette::Terminal;  // the colours checked are the terminal's 16
    Open(80, 25);
    pc::WriteLn("earlier line");
    pc::TextBackground(1);
    pc::TextColor(15);
    pc::ClrScr();
    pc::WriteLn("LOGO LINE ONE");
    pc::WriteLn("LOGO LINE TWO");
    pc::BiosKeyWaiting();
    Drain();
    ASSERT_TRUE(term->altScreen);
    EXPECT_EQ(Row(0, 0, 13), "LOGO LINE ONE");
    EXPECT_EQ(term->Bg(40, 10), 4);  // the cleared screen is blue
    EXPECT_EQ(term->Fg(0, 0), 15);
    EXPECT_EQ(term->Cursor().row, 2);
    host->Finish(0);
    Drain();
    EXPECT_FALSE(term->altScreen);
    EXPECT_TRUE(term->cursorVisible);
    EXPECT_EQ(Row(0, 0, 12), "earlier line");
    EXPECT_EQ(Row(1, 0, 13), "LOGO LINE ONE");
    EXPECT_EQ(Row(2, 0, 13), "LOGO LINE TWO");
}

// What moves the program to the alternate screen, and what leaves it on
// the normal one.
struct PhaseCase {
    const char* name;
    void (*act)();
    bool fullScreen;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

const PhaseCase PhaseCases[] = {
    {"DirectVideoWrite", [] { pc::PokeWord(pc::ColourSegment, 0, 0x0741); }, true},
    {"TextModeSet", [] { pc::BiosSetMode(3); }, true},
    {"GraphicsModeSet", [] { pc::BiosSetMode(0x10); }, true},
    {"ScreenClear", [] { pc::ClrScr(); }, true},
    {"ConsoleLine", [] { pc::WriteLn("a line"); }, false},
    {"Bell", [] { pc::Write("\a"); }, false},
    {"CursorMove", [] { pc::GotoXY(10, 5); }, false},
};

class PhaseSwitch : public TerminalHostOnPty, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseSwitch, AlternateScreenOnlyForFullScreenUse) {
    Open(80, 25);
    GetParam().act();
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->altScreen, GetParam().fullScreen);
    host->Finish(0);
    Drain();
    EXPECT_FALSE(term->altScreen);
}

INSTANTIATE_TEST_SUITE_P(Uses, PhaseSwitch, ::testing::ValuesIn(PhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalHostOnPty, DirectVideoWriteTakesTheFullScreen) {
    palette = TextPalette::Terminal;  // the colours checked are the terminal's 16
    Open(80, 25);
    pc::PokeWord(pc::ColourSegment, 2 * (80 * 3 + 5), 0x4E41);
    pc::BiosKeyWaiting();
    Drain();
    ASSERT_TRUE(term->altScreen);
    EXPECT_EQ(term->Char(5, 3), U'A');
    EXPECT_EQ(term->Fg(5, 3), 11);  // yellow is bright ANSI yellow
    EXPECT_EQ(term->Bg(5, 3), 1);   // PC red is ANSI red
    // One more cell later costs a few bytes, not a redraw.
    pc::PokeWord(pc::ColourSegment, 2 * (80 * 3 + 6), 0x4E42);
    usleep(20000);
    pc::BiosKeyWaiting();
    std::string change = Drain();
    EXPECT_EQ(term->Char(6, 3), U'B');
    EXPECT_LT(change.size(), 16u);
}

// Where the terminal has 24-bit colour, text shows in the adapter's own
// colours; LUMI_PALETTE reaches the terminal from the settings.
TEST_F(TerminalHostOnPty, TwentyFourBitColourShowsTheAdaptersOwnColours) {
    Open(80, 25);
    pc::PokeWord(pc::ColourSegment, 2 * (80 * 3 + 5), 0x1E41);
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->Char(5, 3), U'A');
    EXPECT_EQ(term->Fg(5, 3), RgbColour | 0xFFFF55);
    EXPECT_EQ(term->Bg(5, 3), RgbColour | 0x0000AA);
    Settings settings;
    settings.palette = TextPalette::Terminal;
    EXPECT_EQ(TerminalConfig::FromSettings(settings).palette, TextPalette::Terminal);
}

// A change made right after a present is held back, not lost: the wait
// that follows wakes for it.
TEST_F(TerminalHostOnPty, ChangeRightAfterAPresentStillArrives) {
    Open(80, 25);
    pc::PokeWord(pc::ColourSegment, 0, 0x1F41);
    pc::BiosKeyWaiting();
    pc::PokeWord(pc::ColourSegment, 2, 0x1F42);
    for (int i = 0; i < 20; ++i) {
        pc::BiosKeyWaiting();
        Drain();
        if (term->Char(1, 0) == U'B') break;
    }
    EXPECT_EQ(term->Char(0, 0), U'A');
    EXPECT_EQ(term->Char(1, 0), U'B');
}

// A resized window is redrawn whole at its new size: the PC's screen in the
// top-left corner, nothing beside it. (One too small for the screen gets a
// notice instead: terminal_small_test.)
TEST_F(TerminalHostOnPty, ResizeRedrawsAtTheNewSize) {
    palette = TextPalette::Terminal;  // the colours checked are the terminal's 16
    Open(80, 25, PictureFormat::Blocks, true);
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            pc::PokeWord(pc::ColourSegment, static_cast<uint16_t>(2 * (row * 80 + col)),
                         static_cast<uint16_t>(0x1700 | ('a' + (row + col) % 26)));
    pc::BiosKeyWaiting();
    Drain();
    ASSERT_EQ(term->Char(79, 24), U'a' + (79 + 24) % 26);
    ResizeTo(100, 30);
    pc::BiosKeyWaiting();
    std::string redraw = Drain();
    EXPECT_NE(redraw.find("\x1b[2J"), std::string::npos);
    // The screen centred, 10 columns and 2 rows in, on the border's black.
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 100; ++col) {
            int pcRow = row - 2, pcCol = col - 10;
            if (pcRow >= 0 && pcRow < 25 && pcCol >= 0 && pcCol < 80) {
                ASSERT_EQ(term->Char(col, row), U'a' + (pcRow + pcCol) % 26) << col << "," << row;
                ASSERT_EQ(term->Bg(col, row), 4) << col << "," << row;
            } else {
                ASSERT_EQ(term->Char(col, row), U' ') << col << "," << row;
                ASSERT_EQ(term->Bg(col, row), 0) << col << "," << row;
            }
        }
    host->Finish(0);
    Drain();
    EXPECT_FALSE(term->altScreen);
}

// A tone is one bell, and the call lasts the tone's time.
TEST_F(TerminalHostOnPty, ToneRingsOnceAndLastsItsTime) {
    Open(80, 25);
    auto start = std::chrono::steady_clock::now();
    pc::Tone(800, 60);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(60));
    std::string rung = Drain();
    EXPECT_EQ(std::count(rung.begin(), rung.end(), '\a'), 1) << rung;
}

TEST_F(TerminalHostOnPty, KeysBecomeBiosPairs) {
    Open(80, 25);
    Type("\x1b[Ax\x1b[1;5H");
    ASSERT_TRUE(WaitForKey());
    pc::KeyPair up = pc::BiosReadKey();
    EXPECT_EQ(up.ch, 0);
    EXPECT_EQ(up.scan, 0x48);
    EXPECT_EQ(pc::BiosReadKey().ch, 'x');
    EXPECT_EQ(pc::BiosReadKey().scan, 0x77);
}

// Alt-n from a terminal that sets the eighth bit comes as "î". Through tmux
// no mode of ours reaches the terminal outside, so the user is told once,
// on standard error after the screen is back; mlterm takes the mode (the
// bytes at the start and the end), and says nothing; nor does any other
// terminal, or a character Alt cannot give.
struct EightBitMetaCase {
    const char* name;
    const char* term;
    bool tmux, mlterm;
    const char* typed;
    bool told;
    bool altMode;  // mode 1036 set at the start and put back at the end
};
const EightBitMetaCase EightBitMetaCases[] = {
    {"TmuxAltN", "tmux-256color", true, false, "\xc3\xae\xc3\xae", true, false},
    {"TmuxAltDigit", "screen", true, false, "\xc2\xb1", true, false},
    {"TmuxFromMlterm", "tmux-256color", true, true, "\xc3\xae", true, false},
    {"TmuxNoAlt", "tmux-256color", true, false, "n\x1bn", false, false},
    {"TmuxNotFromAlt", "tmux-256color", true, false, "\xce\xa9", false, false},  // omega
    {"MltermByTerm", "mlterm", false, false, "\xc3\xae", false, true},
    {"MltermAsXterm", "xterm", false, true, "\xc3\xae", false, true},
    {"UrxvtFromMlterm", "rxvt-unicode-256color", false, true, "\xc3\xae", false, false},
    {"OtherTerminal", "xterm-256color", false, false, "\xc3\xae", false, false},
};

TEST_F(TerminalHostOnPty, EightBitMetaIsToldOnceOrTheAltModeSet) {
    for (const EightBitMetaCase& c : EightBitMetaCases) {
        SCOPED_TRACE(c.name);
        insideTmux = c.tmux;
        mlterm = c.mlterm;
        seen.clear();
        Open(80, 25, PictureFormat::Blocks, false, c.term);
        pc::PokeWord(pc::ColourSegment, 0, 0x0741);  // the full screen
        Type(c.typed);
        ASSERT_TRUE(WaitForKey());
        Drain();
        std::string start = seen;
        ::testing::internal::CaptureStderr();
        host->Finish(0);
        std::string told = ::testing::internal::GetCapturedStderr();
        Drain();
        std::string end = seen.substr(start.size());
        host.reset();
        close(master);
        close(slave);
        master = slave = -1;
        EXPECT_EQ(start.find(MetaEscapeOn) != std::string::npos, c.altMode);
        EXPECT_EQ(end.find(MetaEscapeRestore) != std::string::npos, c.altMode);
        EXPECT_FALSE(term->altScreen);
        if (!c.told) {
            EXPECT_EQ(told, "");
            continue;
        }
        EXPECT_EQ(told.rfind("lumidir: Alt keys", 0), 0u) << told;
        EXPECT_NE(told.find("XTerm*metaSendsEscape: true"), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

TEST_F(TerminalHostOnPty, LoneEscArrivesAfterItsWait) {
    Open(80, 25);
    Type("\x1b");
    ASSERT_TRUE(WaitForKey());
    pc::KeyPair esc = pc::BiosReadKey();
    EXPECT_EQ(esc.ch, 0x1B);
    EXPECT_EQ(esc.scan, 0x01);
}

TEST_F(TerminalHostOnPty, CtrlCIsACharacterThatRaisesTheBreak) {
    Open(80, 25);
    Type("\x03");
    ASSERT_TRUE(WaitForKey());
    EXPECT_TRUE(pc::Keyboard().breakPending);
}

TEST_F(TerminalHostOnPty, MouseReportingOnlyWhileTheDriverIsReset) {
    Open(80, 25);
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->mouseMode, VTERM_PROP_MOUSE_NONE);
    Type("\x1b[<0;5;5M");  // a report before the reset is not the driver's
    pc::BiosKeyWaiting();
    EXPECT_EQ(pc::Mouse().buttons, 0);
    pc::Regs r;
    r.ax = 0;
    pc::Int33(r);
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->mouseMode, VTERM_PROP_MOUSE_MOVE);
    Type("\x1b[<35;11;6M\x1b[<0;13;6M");
    KeyTestsUntil([] { return pc::Mouse().buttons != 0; });
    EXPECT_EQ(pc::Mouse().buttons, 1);
    EXPECT_EQ(pc::Mouse().x, 320 + 16);  // from the reset's centre, two cells right
    host->Finish(0);
    Drain();
    EXPECT_EQ(term->mouseMode, VTERM_PROP_MOUSE_NONE);
}

// After the window changed, the pointer's first cell in it is no motion.
TEST_F(TerminalHostOnPty, FirstMouseReportAfterAResizeIsNoMotion) {
    Open(80, 25, PictureFormat::Blocks, true);
    pc::Regs r;
    r.ax = 0;
    pc::Int33(r);
    pc::BiosKeyWaiting();
    Type("\x1b[<35;11;6M\x1b[<35;12;6M");
    KeyTestsUntil([] { return pc::Mouse().x != 320; });
    ASSERT_EQ(pc::Mouse().x, 320 + 8);
    winsize ws{};
    ws.ws_col = 100;
    ws.ws_row = 40;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
    raise(SIGWINCH);
    pc::BiosKeyWaiting();
    Type("\x1b[<35;90;30M\x1b[<35;90;31M");
    KeyTestsUntil([] { return pc::Mouse().y != 100; });
    EXPECT_EQ(pc::Mouse().x, 320 + 8);
    EXPECT_EQ(pc::Mouse().y, 100 + 8);
}

TEST_F(TerminalHostOnPty, GraphicsAsHalfBlocks) {
    Open(40, 12);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    // Every pixel colour 1 (the default palette's blue): plane 0 all ones.
    for (int i = 0; i < 80 * 350; ++i) pc::SetPlaneByte(pc::Ega(), 0, i, 0xFF);
    pc::BiosKeyWaiting();
    Drain();
    ASSERT_TRUE(term->altScreen);
    EXPECT_EQ(term->Bg(5, 5), 0x1000000 | 0x0000AA);
    EXPECT_FALSE(term->cursorVisible);
}

// How a sixel image starts (other strings begin "ESC P" too: the start's questions).
constexpr const char* SixelStart = "\x1bP0;1;0q";

TEST_F(TerminalHostOnPty, SixelWhenTheTerminalAnswersItHasIt) {
    Open(40, 12, PictureFormat::Auto);
    Type("\x1b[?62;4;22c");  // the start's questions: an xterm that answers only this
    for (int i = 0; i < 5; ++i) {
        usleep(20000);
        pc::BiosKeyWaiting();
    }
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    pc::BiosKeyWaiting();
    std::string asked = Drain();
    ASSERT_NE(asked.find("\x1b[c"), std::string::npos);
    EXPECT_EQ(asked.find(SixelStart), std::string::npos);  // nothing drawn before the answer
    Type("\x1b[?62;4;22c");
    for (int i = 0; i < 5; ++i) {
        usleep(20000);
        pc::BiosKeyWaiting();
    }
    std::string drawn = Drain();
    EXPECT_NE(drawn.find(SixelStart), std::string::npos);
}

// The window's pixel size and a cell's are asked with the attributes query
// after them; leaving waits for that answer, so a late one never reaches
// the shell.
TEST_F(TerminalHostOnPty, LateAnswerIsTakenBeforeLeaving) {
    Open(40, 12, PictureFormat::Sixel);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    pc::BiosKeyWaiting();
    std::string asked = Drain();
    ASSERT_NE(asked.find("\x1b[14t\x1b[16t\x1b[c"), std::string::npos);
    std::thread answer([&] {
        usleep(100000);
        Type("\x1b[4;350;640t\x1b[6;29;16t\x1b[?62;4c");
    });
    host->Finish(0);
    answer.join();
    // Left behind, the answer would be readable on the tty now.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    pollfd p{slave, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 100), 0);
}

TEST_F(TerminalHostOnPty, NoAnswerMeansSymbols) {
    Open(40, 12, PictureFormat::Auto);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int i = 0; i < 20; ++i) {
        usleep(20000);
        pc::BiosKeyWaiting();
    }
    std::string drawn = Drain();
    EXPECT_EQ(drawn.find(SixelStart), std::string::npos);
    EXPECT_EQ(drawn.find("\x1b_Ga=T"), std::string::npos);
    EXPECT_NE(drawn.find("\x1b[48;2;0;0;0m"), std::string::npos);
}

// The trace is the headless backend's: opened at start-up, a line per entry.
TEST_F(TerminalHostOnPty, TraceFileIsOpenedAtStartAndGetsALinePerEntry) {
    tracePath = ::testing::TempDir() + "terminal-trace.txt";
    std::remove(tracePath.c_str());
    Open(80, 25);
    EXPECT_TRUE(std::ifstream(tracePath).good());  // there before the first line
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    host->Trace("exec C:\\COMMAND.COM /C DIR");
    EXPECT_EQ(testsupport::FileText(tracePath), "mode 10h\nexec C:\\COMMAND.COM /C DIR\n");
    std::remove(tracePath.c_str());
}

// A trace that cannot be written refuses the host before the tty is touched.
TEST(TerminalTrace, UnopenableTraceRefusesTheHostAndLeavesTheTtyAsItWas) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    TerminalConfig config;
    config.fd = slave;
    config.term = "xterm-256color";
    config.handleSignals = false;
    config.tracePath = "/nonexistent-folder/trace.txt";
    std::string error;
    EXPECT_EQ(MakeTerminalHostWith(config, error), nullptr);
    EXPECT_EQ(error, "LUMI_TRACE: /nonexistent-folder/trace.txt: No such file or directory");
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    fcntl(master, F_SETFL, O_NONBLOCK);
    char byte;
    EXPECT_EQ(read(master, &byte, 1), -1);  // nothing was sent to the terminal
    close(master);
    close(slave);
}

// The program's start-up: exit 2 and the settings reader's one line, before
// the terminal is touched.
TEST(TerminalTrace, UnopenableTraceEndsTheStartUpWithCode2) {
    auto start = [] {
        // A terminal of its own to be the process's /dev/tty.
        int master = -1, slave = -1;
        if (setsid() < 0 || openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 ||
            ioctl(slave, TIOCSCTTY, 0) != 0)
            std::_Exit(3);
        dos::DosStartup dos;
        dos.environment = {"TERM=xterm-256color", "LUMI_DISPLAY=terminal",
                           "LUMI_TRACE=/nonexistent-folder/trace.txt"};
        PlatformFor("logoshow", dos);
        std::_Exit(4);  // the host started after all
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(2),
                "^logoshow: LUMI_TRACE=/nonexistent-folder/trace.txt: expected a file that can be "
                "written \\(No such file or directory\\)\n$");
}

// A tty someone left non-blocking still gets a present whole: the write
// waits for the terminal instead of giving up part-way, and the tty's flags
// are as they were after it.
TEST(TermTty, WholeWriteToANonBlockingTty) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    const std::string bytes(1 << 20, 'x');  // far more than the tty buffers
    size_t got = 0;
    std::thread reader([&] {
        char buffer[4096];
        // A write that gave up part-way leaves the reader waiting: it stops.
        pollfd p{master, POLLIN, 0};
        while (got < bytes.size() && poll(&p, 1, 1000) > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    });
    EXPECT_TRUE(WriteTty(slave, bytes));
    reader.join();
    EXPECT_EQ(got, bytes.size());
    EXPECT_TRUE(fcntl(slave, F_GETFL) & O_NONBLOCK);
    close(master);
    close(slave);
}

// What terminfo tells of a terminal: whether it takes DECSCUSR (Ss), the
// Linux console's own cursor sizes, whether it can address the cursor (cup),
// and whether its Alt keys need xterm's mode 1036 to send Esc.
TEST(TermInfo, CursorShapesAddressingAndAltByTerminal) {
    const struct {
        const char* term;
        CursorShapes shapes;
        bool addressing;
        bool metaMode;
    } cases[] = {
        {"xterm-256color", CursorShapes::Decscusr, true, true},
        {"xterm", CursorShapes::Decscusr, true, true},
        {"tmux-256color", CursorShapes::Decscusr, true, false},
        {"linux", CursorShapes::LinuxConsole, true, false},
        {"screen", CursorShapes::None, true, false},
        {"dumb", CursorShapes::None, false, false},
    };
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    for (const auto& c : cases) {
        TermInfoFacts facts = LoadTermInfo(slave, c.term);
        if (!facts.found) {
            ADD_FAILURE() << c.term << " is not in the terminfo database";
            continue;
        }
        EXPECT_EQ(facts.cursorShapes, c.shapes) << c.term;
        EXPECT_EQ(facts.cursorAddressing, c.addressing) << c.term;
        EXPECT_EQ(facts.metaSendsEscapeMode, c.metaMode) << c.term;
    }
    close(master);
    close(slave);
}

// The cursor's shape waits for the terminal's own style: none goes out
// before the answer, and a cursor already shown gets the PC's shape as
// soon as it comes (no change on the screen needed); leaving puts the
// reported style back.
TEST_F(TerminalHostOnPty, CursorShapeOnlyOnceTheTerminalReportedItsStyle) {
    Open(80, 25);
    pc::TextBackground(1);
    pc::ClrScr();
    pc::BiosKeyWaiting();
    std::string before = Drain();
    ASSERT_NE(before.find(CursorStyleQuery), std::string::npos);
    EXPECT_EQ(before.find(" q", before.find("\x1b[c")), std::string::npos) << before;
    Type("\x1bP1$r4 q\x1b\\\x1b[?64;1c");
    for (int i = 0; i < 5; ++i) {
        usleep(20000);
        pc::BiosKeyWaiting();
    }
    EXPECT_NE(Drain().find("\x1b[3 q"), std::string::npos);  // the PC's underline
    host->Finish(0);
    EXPECT_NE(Drain().find("\x1b[4 q"), std::string::npos);
}

// On the Linux console no DECSCUSR goes out, neither while running nor
// when the terminal is put back.
TEST_F(TerminalHostOnPty, LinuxConsoleGetsNoStrayCursorSequences) {
    Open(80, 25, PictureFormat::Blocks, false, "linux");
    pc::TextBackground(1);
    pc::ClrScr();
    pc::BiosKeyWaiting();
    host->Finish(0);
    Drain();
    EXPECT_EQ(seen.find(" q"), std::string::npos);
    EXPECT_NE(seen.find("\x1b[?0c"), std::string::npos);
}

}  // namespace
}  // namespace display
