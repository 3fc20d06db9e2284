// What the terminal backend changes on a terminal and puts back: xterm's
// Alt keys as Esc-prefixed (mode 1036) while it runs, only where the
// terminal says it is xterm, and at the end, by leaving or by a signal,
// only the cursor shape (to the style the terminal reported), cursor
// visibility and colours it changed. A terminal that cannot show a full screen is refused
// with nothing written to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "display/platform.h"
#include "display/terminal/host.h"
#include "display/terminal/tty.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/ega.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/video.h"

namespace display {
namespace {

// Written by the child right before it leaves or raises its signal.
constexpr const char* Leaving = "<leaving>";

bool Has(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

struct PtyRun {
    std::string before, after;  // the terminal's bytes either side of Leaving
    int status = 0;
};

void Present() {
    for (int i = 0; i < 20; ++i) pc::BiosKeyWaiting();
}

// The sizes asked of the terminal in bytes from the offset sized on: the
// pty takes each, as a terminal that allows it resizes its window.
void TakeSizes(int master, const std::string& bytes, size_t& sized) {
    for (size_t at = bytes.find("\x1b[8;", sized); at != std::string::npos;
         at = bytes.find("\x1b[8;", sized)) {
        size_t end = bytes.find('t', at);
        if (end == std::string::npos) return;  // the rest comes with the next read
        int rows = 0, cols = 0;
        if (std::sscanf(bytes.c_str() + at, "\x1b[8;%d;%dt", &rows, &cols) == 2) {
            winsize ws{};
            ws.ws_col = static_cast<unsigned short>(cols);
            ws.ws_row = static_cast<unsigned short>(rows);
            ioctl(master, TIOCSWINSZ, &ws);
        }
        sized = end + 1;
    }
}

// A program on the pty's slave in a child: the host starts, act runs and
// is shown, then the host leaves (signal 0) or the signal ends the process.
// SIGTSTP stops it; the parent continues it and it leaves after. The
// terminal gives answers (nullptr: none) once asked its device attributes.
// It has rows, and where it takes a new size ("CSI 8 ; rows ; cols t")
// it resizes the pty.
PtyRun RunOnPty(const char* termName, void (*act)(), int sig, const char* answers, int rows = 25,
                bool takesSize = false) {
    PtyRun run;
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return run;
    pid_t child = fork();
    if (child == 0) {
        close(master);
        setpgid(0, 0);  // a group whose parent waits: a stop really stops it
        TerminalConfig config;
        config.fd = slave;
        config.term = termName;
        config.graphics = PictureFormat::Blocks;
        std::string error;
        std::unique_ptr<pc::Host> host = MakeTerminalHostWith(config, error);
        if (!host) _exit(3);
        pc::StartPc(pc::PcSettings{}, host.get(), 100000);
        pc::StartConsole();
        host->Poll(100);  // time for the answers to the start's questions
        act();
        Present();
        if (sig == SIGTSTP) {
            raise(SIGTSTP);
            Present();  // continued: the terminal is taken again
        }
        WriteTty(slave, Leaving);
        if (sig != 0 && sig != SIGTSTP) raise(sig);
        host->Finish(0);
        host.reset();
        _exit(0);
    }
    close(slave);
    std::string got;
    char buffer[65536];
    size_t sized = 0;  // the bytes looked at for a new size
    bool ended = false, answered = answers == nullptr;
    // Bounded by time, not by reads: a child that hangs is killed and the
    // test fails on its bytes. Its end is watched on its pidfd (by the
    // system call: this glibc's header declares it without C linkage), as
    // once it has let go of the pty every poll of the pty returns at once,
    // and a loaded machine may take a while from there to the exit.
    int exited = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd fds[2] = {{master, POLLIN, 0}, {exited, POLLIN, 0}};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        if (poll(fds, 2, 50) > 0 && fds[0].revents) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                got.append(buffer, static_cast<size_t>(n));
                if (takesSize) TakeSizes(master, got, sized);
                if (!answered && Has(got, "\x1b[c")) {
                    answered = true;
                    std::string bytes = answers;
                    if (write(master, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
                        ADD_FAILURE() << "the answers were not written";
                }
                continue;
            }
            fds[0].fd = -1;  // hung up: only the exit is left to wait for
        }
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG | WUNTRACED);
        if (done == child && WIFSTOPPED(status)) {
            kill(child, SIGCONT);
        } else if (done == child) {
            run.status = status;
            ended = true;
        }
    }
    if (exited >= 0) close(exited);
    // What the child wrote before its end, to the pty's hang-up.
    for (pollfd p{master, POLLIN, 0}; ended && poll(&p, 1, 0) > 0;) {
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &run.status, 0);
    }
    close(master);
    size_t at = got.find(Leaving);
    run.before = got.substr(0, at);
    if (at != std::string::npos) run.after = got.substr(at + std::string(Leaving).size());
    return run;
}

int Count(const std::string& bytes, const std::string& part) {
    int n = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++n;
    return n;
}

void LinesOnly() {
    pc::WriteLn("an ordinary line");
}
void TextScreen() {
    pc::TextBackground(1);
    pc::ClrScr();
}
void TextScreenNoCursor() {
    TextScreen();
    pc::BiosSetCursorShape(0x20, 0);
}
void Picture() {
    pc::BiosSetMode(0x10);
    for (int i = 0; i < 80 * 350; ++i) pc::SetPlaneByte(pc::Ega(), 0, i, 0xFF);
}

struct RestoreCase {
    const char* name;
    const char* term;
    const char* answers;  // what the terminal says of itself (nullptr: nothing)
    void (*act)();
    int signal;                    // 0: the program leaves
    bool meta;                     // mode 1036 set at start, put back at the end
    const char* shape;             // the style put back at the end (nullptr: none set)
    bool cursor, colours, screen;  // what else goes back at the end
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

const char* Xterm = "xterm-256color";
// xterm's answers: its name, a steady block cursor, its device attributes.
const char* XtermAnswers = "\x1bP>|XTerm(390)\x1b\\\x1bP1$r2 q\x1b\\\x1b[?64;1;2;6;9;15;22c";
// kitty (TERM xterm-kitty, here with xterm's terminfo): its name, a blinking bar.
const char* KittyAnswers = "\x1bP>|kitty(0.26.5)\x1b\\\x1bP1$r5 q\x1b\\\x1b[?62;c";
// tmux names itself and has no cursor style to report.
const char* TmuxAnswers = "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c";
const char* Steady = "\x1b[2 q";
const RestoreCase RestoreCases[] = {
    {"LinesLeaving", Xterm, XtermAnswers, LinesOnly, 0, true, nullptr, false, false, false},
    {"LinesOnSigterm", Xterm, XtermAnswers, LinesOnly, SIGTERM, true, nullptr, false, false, false},
    {"HiddenCursorLeaving", Xterm, XtermAnswers, TextScreenNoCursor, 0, true, nullptr, true, true,
     true},
    {"HiddenCursorOnSigint", Xterm, XtermAnswers, TextScreenNoCursor, SIGINT, true, nullptr, true,
     true, true},
    {"PictureLeaving", Xterm, XtermAnswers, Picture, 0, true, nullptr, true, true, true},
    {"PictureOnSighup", Xterm, XtermAnswers, Picture, SIGHUP, true, nullptr, true, true, true},
    {"ShapeSetLeaving", Xterm, XtermAnswers, TextScreen, 0, true, Steady, false, true, true},
    {"ShapeSetOnSigterm", Xterm, XtermAnswers, TextScreen, SIGTERM, true, Steady, false, true,
     true},
    {"KittyLeaving", Xterm, KittyAnswers, TextScreen, 0, false, "\x1b[5 q", false, true, true},
    {"SilentXtermLeaving", Xterm, nullptr, TextScreen, 0, false, nullptr, false, true, true},
    {"TmuxLeaving", "tmux-256color", TmuxAnswers, TextScreen, 0, false, nullptr, false, true, true},
    {"TmuxOnSigterm", "tmux-256color", TmuxAnswers, TextScreenNoCursor, SIGTERM, false, nullptr,
     true, true, true},
    {"LinuxConsoleLeaving", "linux", nullptr, LinesOnly, 0, false, nullptr, false, false, false},
};

class RestoreOnlyWhatChanged : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreOnlyWhatChanged, SetAtStartAndPutBackAtTheEnd) {
    const RestoreCase& c = GetParam();
    PtyRun run = RunOnPty(c.term, c.act, c.signal, c.answers);
    if (c.signal == 0) {
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    } else {
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal) << run.status;
    }
    if (c.meta) {
        // Saved and set once xterm said it is xterm, put back once at the end.
        size_t set = run.before.find(MetaEscapeOn);
        EXPECT_NE(set, std::string::npos) << run.before;
        EXPECT_LT(run.before.find(TerminalNameQuery), set) << run.before;
        EXPECT_EQ(Count(run.before, "1036"), 2);
        EXPECT_EQ(Count(run.after, MetaEscapeRestore), 1) << run.after;
    } else {
        EXPECT_FALSE(Has(run.before + run.after, "1036"));
    }
    // No cursor style is set unless the terminal reported its own first.
    std::string program = run.before.substr(run.before.find("\x1b[c") + 1);
    EXPECT_EQ(Has(program, " q"), c.shape && c.shape != std::string("\x1b[?0c")) << program;
    const std::string& after = run.after;
    EXPECT_EQ(c.shape && Has(after, c.shape), c.shape != nullptr) << after;
    EXPECT_EQ(Has(after, " q") || Has(after, "\x1b[?0c"), c.shape != nullptr) << after;
    EXPECT_EQ(Has(after, "\x1b[?25h"), c.cursor) << after;
    EXPECT_EQ(Has(after, "\x1b[0m"), c.colours) << after;
    EXPECT_EQ(Has(after, "\x1b[?1049l"), c.screen) << after;
    // The keypad was never put in application mode: it is not taken out of it.
    EXPECT_FALSE(Has(after, "\x1b[?1l")) << after;
    EXPECT_FALSE(Has(after, "\x1b>")) << after;
}

INSTANTIATE_TEST_SUITE_P(Runs, RestoreOnlyWhatChanged, ::testing::ValuesIn(RestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop puts everything back; once continued, the mode is saved and set
// again and the program's hidden cursor hidden again, and leaving puts
// them back once more.
TEST(RestoreAroundAStop, TakesTheTerminalAgainAfterTheContinue) {
    PtyRun run = RunOnPty(Xterm, TextScreenNoCursor, SIGTSTP, XtermAnswers);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    // The stop's bytes, as leaving's: no shape was set, the cursor was hidden.
    const std::string back = "\x1b[0m\x1b[?25h\x1b[?1036r\x1b[?1049l";
    size_t stop = run.before.find(back);
    ASSERT_NE(stop, std::string::npos) << run.before;
    std::string stopped = run.before.substr(0, stop);
    std::string continued = run.before.substr(stop + back.size());
    EXPECT_TRUE(Has(stopped, "\x1b[?25l"));
    EXPECT_EQ(Count(continued, MetaEscapeOn), 1) << continued;
    size_t screen = continued.find("\x1b[?1049h");
    ASSERT_NE(screen, std::string::npos) << continued;
    EXPECT_TRUE(Has(continued.substr(screen), "\x1b[?25l")) << continued;
    EXPECT_TRUE(Has(run.after, back)) << run.after;
}

// An 80 x 24 terminal that says its size and takes a new one: grown to
// the PC's 25 rows, and its 24 given back by leaving, by a signal, and
// around a stop (where it is grown again once continued). The child has
// no controlling tty, so no SIGWINCH comes: the size is read again once
// the wait for it ends.
void GrownTextScreen() {
    TextScreen();
    pc::Delay(300);  // the pause shows the screen: the request goes out, and the pty takes it
}

class RestoreGrownWindow : public ::testing::TestWithParam<int> {};

TEST_P(RestoreGrownWindow, GivesItsSizeBack) {
    const int sig = GetParam();
    const std::string grow = "\x1b[8;25;80t", back = "\x1b[8;24;80t";
    PtyRun run = RunOnPty(Xterm, GrownTextScreen, sig, "\x1b[8;24;80t\x1b[?64;1;2c", 24, true);
    bool stop = sig == SIGTSTP;
    EXPECT_EQ(Count(run.before, grow), stop ? 2 : 1) << run.before;
    EXPECT_EQ(Count(run.before, back), stop ? 1 : 0) << run.before;
    EXPECT_FALSE(Has(run.before, "too small")) << run.before;
    EXPECT_EQ(Count(run.after, back), 1) << run.after;
}

INSTANTIATE_TEST_SUITE_P(Ends, RestoreGrownWindow, ::testing::Values(0, SIGTERM, SIGTSTP));

// Terminals that cannot show the full screen: refused before anything is
// written to them or their modes change, with the reason for the one line.
struct RefusedCase {
    const char* name;
    const char* term;
    const char* error;
};

const RefusedCase RefusedCases[] = {
    {"NoCursorAddressing", "dumb",
     "TERM=dumb: the terminal cannot show a full screen (it has no cursor addressing); run with "
     "LUMI_DISPLAY=headless (keys from LUMI_KEYS)"},
    {"UnknownToTerminfo", "no-such-terminal-here",
     "TERM=no-such-terminal-here: the terminal is unknown to terminfo, so it cannot show a full "
     "screen; set TERM to its name, or run with LUMI_DISPLAY=headless"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTerminal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTerminal, NothingIsWrittenAndTheReasonIsGiven) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    TerminalConfig config;
    config.fd = slave;
    config.term = GetParam().term;
    config.handleSignals = true;
    std::string error;
    EXPECT_EQ(MakeTerminalHostWith(config, error), nullptr);
    EXPECT_EQ(error, GetParam().error);
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    fcntl(master, F_SETFL, O_NONBLOCK);
    char byte;
    EXPECT_EQ(read(master, &byte, 1), -1);  // nothing reached the terminal
    close(master);
    close(slave);
}

INSTANTIATE_TEST_SUITE_P(Terminals, RefusedTerminal, ::testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's start-up on a dumb terminal: exit 2 and the one line.
TEST(RefusedTerminalStart, DumbTerminalEndsTheStartUpWithCode2) {
    auto start = [] {
        int master = -1, slave = -1;
        if (setsid() < 0 || openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 ||
            ioctl(slave, TIOCSCTTY, 0) != 0)
            std::_Exit(3);
        dos::DosStartup dos;
        dos.environment = {"TERM=dumb"};  // the default display: the terminal, as it opens
        PlatformFor("lumidir", dos);
        std::_Exit(4);  // the host started after all
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(2),
                "^lumidir: TERM=dumb: the terminal cannot show a full screen \\(it has no cursor "
                "addressing\\); run with LUMI_DISPLAY=headless \\(keys from LUMI_KEYS\\)\n$");
}

}  // namespace
}  // namespace display
