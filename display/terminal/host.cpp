// The terminal host: the phases (ordinary lines, then the full screen),
// the waits, and leaving. Its parts do the rest: the input adapter
// (input), the text presenter (text), the picture output (graphics), the
// window's grow to the PC's screen (grow), the console replay, the trace
// writer, and the watch and pace every screen backend shares
// (screen_watch).
#include "display/terminal/host.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/console_replay.h"
#include "display/screen_watch.h"
#include "display/settings.h"
#include "display/terminal/graphics.h"
#include "display/terminal/grow.h"
#include "display/terminal/input.h"
#include "display/terminal/signals.h"
#include "display/terminal/text.h"
#include "display/terminal/tinfo_library.h"
#include "display/terminal/tty.h"
#include "display/trace_writer.h"
#include "pc/host_clock.h"
#include "pc/host_io.h"
#include "pc/video.h"

namespace display {

namespace {

struct TerminalState {
    TerminalConfig config;
    int fd = -1;
    bool ownsFd = false;
    bool haveModes = false;
    termios savedModes{};
    TermInfoFacts info;

    bool fullScreen = false;  // on the alternate screen, mirroring the PC
    bool finished = false;
    // What our output changed on the terminal, so leaving puts back only that.
    bool cursorShapeSet = false;
    bool cursorHidden = false;
    // What the terminal said of itself at the start: xterm, or mlterm by
    // its name (their Alt mode is set), and the cursor style to put back (DECSCUSR is sent only
    // once known).
    bool xterm = false;
    bool cursorStyleAsked = false;
    int cursorStyle = 0;

    // A window too small for the PC's screen, grown where the terminal allows
    // it; a present held meanwhile.
    TermGrow grow;
    bool growHeld = false;

    TermInputState input;
    TermDisplay display;
    TermGraphics graphics;
    ScreenWatch watch;
    PresentPace pace;
    ConsoleReplay console;
    TraceWriter trace;
};

// mlterm tells itself only by TERM (its own entry) and MLTERM, not by an
// XTVERSION answer, and takes mode 1036 with its save and restore as xterm
// does. MLTERM alone is inherited by whatever runs inside: a tmux pane or a
// terminal with a TERM of its own is not mlterm.
bool Mlterm(const TerminalConfig& config) {
    if (config.insideTmux) return false;
    if (config.term.rfind("mlterm", 0) == 0) return true;
    return config.mlterm && (config.term == "xterm" || config.term == "xterm-256color");
}

class TerminalHost : public pc::Host, private ScreenOutput, private TermAnswers {
  public:
    explicit TerminalHost(TerminalState state) : s_(std::move(state)) {
        StartTermInput(s_.input);
        StartScreenWatch(s_.watch);
        StartPresentPace(s_.pace);
        // The restoring signal handlers write the console's lines too.
        StartConsoleReplay(s_.console, s_.config.handleSignals ? SetReplayBytes : nullptr);
        AskWhoItIs();
        UpdateRestoreBytes();
    }
    ~TerminalHost() override { Leave(); }

    void Poll(int waitMs) override {
        if (waitMs <= 0) {
            // A busy loop's quick checks (a mouse query right after a key
            // test) look at the tty at most once a millisecond.
            if (pc::MonotonicMs() != s_.input.lastReadMs) ReadTermInput(s_.input, s_.fd);
            DecodeTermInput(s_.input, *this);
            Update();
            return;
        }
        // The program is about to wait: what it drew goes out now, whatever
        // the pace (a clock's new second must not sit out the wait), and
        // poll() tells when input is there.
        Update(true);
        int64_t deadline = pc::MonotonicMs() + waitMs;
        for (;;) {
            int64_t now = pc::MonotonicMs();
            int64_t timeout = EscWaitLeftMs(s_.input, now, deadline - now);
            // Nothing changes the screen while we wait: wake only for a present held back.
            timeout = PresentWaitMs(s_.pace, now, timeout);
            if (s_.growHeld) timeout = GrowWaitLeftMs(s_.grow, now, timeout);
            pollfd p{s_.fd, POLLIN, 0};
            int ready = poll(&p, 1, static_cast<int>(std::max<int64_t>(timeout, 0)));
            if (ready > 0 && !(p.revents & POLLIN)) {
                // The terminal went away: nothing more will come, do not spin.
                pc::SleepMs(static_cast<int>(std::max<int64_t>(deadline - pc::MonotonicMs(), 0)));
                return;
            }
            if (ready > 0)
                ReadTermInput(s_.input, s_.fd);
            else
                NoteTermInputQuiet(s_.input);
            bool delivered = DecodeTermInput(s_.input, *this);
            // A quiet wait changed nothing to show: the next poll presents.
            bool quiet = ready == 0 && s_.input.pending.empty() && !s_.pace.held && !s_.growHeld;
            if (!quiet) Update();
            if (delivered || pc::MonotonicMs() >= deadline) return;
        }
    }

    int64_t LocalTimeMs() override { return pc::HostLocalTimeMs(); }

    void Tone(int, int ms) override {
        Bell();
        Delay(ms);
    }

    void Delay(int ms) override {
        // The screen is current while the program pauses.
        if (s_.fullScreen) Present();
        Flush();
        pc::SleepMs(ms);
    }

    void Bell() override { WriteTty(s_.fd, "\a"); }

    void Trace(std::string_view line) override { s_.trace.Write(line); }

    void ConsoleOutput(std::string_view bytes) override {
        if (pc::Video().fullScreen && !s_.fullScreen) EnterFullScreen();
        if (s_.fullScreen) {
            KeepConsoleBytes(s_.console, bytes);
        } else {
            Flush();
            WriteTty(s_.fd, ConsoleText(bytes));
        }
    }

    void ConsoleCleared() override { ClearConsoleReplay(s_.console); }

    void Finish(int) override { Leave(); }

  private:
    // From the start, not the full screen: keys are read raw from now on,
    // and an Alt key at a first prompt counts as much as one later. A
    // terminal that does not answer gets no xterm mode and keeps its
    // cursor style.
    void AskWhoItIs() {
        if (Mlterm(s_.config)) {
            s_.xterm = true;
            s_.display.out += MetaEscapeOn;
        }
        std::string query;
        if (s_.info.metaSendsEscapeMode) query += TerminalNameQuery;
        if (s_.display.caps.cursorShapes == CursorShapes::Decscusr) {
            query += CursorStyleQuery;
            s_.cursorStyleAsked = true;
            s_.display.caps.cursorShapes = CursorShapes::None;
        }
        bool askTextArea = AskTextArea(s_.display.size, s_.config.term, s_.config.insideTmux);
        if (askTextArea) query += TextAreaQuery;
        if (!query.empty()) AskTerminal(s_.display, query + "\x1b[c");
        if (askTextArea) TextAreaAsked(s_.grow, s_.display.askedMs);
        Flush();
    }

    void TakeWhoItIs(const TermInput& answer) {
        if (answer.kind == TermInputKind::TerminalVersion) {
            if (!answer.xterm || !s_.info.metaSendsEscapeMode || s_.xterm) return;
            s_.xterm = true;
            s_.display.out += MetaEscapeOn;
        } else {
            if (!answer.ok || !s_.cursorStyleAsked ||
                s_.display.caps.cursorShapes == CursorShapes::Decscusr)
                return;
            s_.cursorStyle = answer.cursorStyle;
            s_.display.caps.cursorShapes = CursorShapes::Decscusr;
            // A cursor already shown gets the program's shape now, not at
            // the next change.
            TermScreen& screen = s_.display.screen;
            const TermCursor& cursor = screen.frame.cursor;
            screen.cursorShape = 0;
            s_.cursorShapeSet = false;
            if (s_.fullScreen && screen.valid && screen.cursorShown && cursor.visible) {
                s_.display.out += CursorShapeBytes(CursorShapes::Decscusr, cursor.shape);
                screen.cursorShape = cursor.shape;
                s_.cursorShapeSet = true;
            }
        }
        UpdateRestoreBytes();
    }

    void Flush() {
        if (s_.display.out.empty()) return;
        WriteTty(s_.fd, s_.display.out);
        s_.display.out.clear();
    }

    // The bytes that put the terminal back, for Leave and the signal handlers:
    // only what this run changed, so a cursor style the user chose stays.
    // The keypad is never put in application mode, so it is not taken out.
    std::string RestoreBytes() const {
        std::string bytes;
        if (s_.input.mouseReporting) bytes += MouseReportsOff;
        bytes += s_.graphics.RemoveBytes();
        if (s_.fullScreen) bytes += "\x1b[0m";  // the lines before it set no colours
        if (s_.cursorShapeSet)
            bytes += CursorShapeBytes(s_.display.caps.cursorShapes, s_.cursorStyle);
        if (s_.cursorHidden) bytes += "\x1b[?25h";
        if (s_.xterm) bytes += MetaEscapeRestore;
        bytes += GiveBackBytes(s_.grow, s_.display.size);
        if (s_.fullScreen) {
            if (!s_.info.leaveFullScreen.empty())
                bytes += s_.info.leaveFullScreen;
            else
                bytes += "\x1b[H\x1b[2J";  // no alternate screen: at least no leftovers
        }
        return bytes;
    }

    void UpdateRestoreBytes() {
        if (s_.config.handleSignals) SetRestoreBytes(RestoreBytes());
    }

    // The terminal's answers, from the input adapter: the start's, and the
    // picture output's.
    void TakeAnswer(const TermInput& answer) override {
        if (answer.kind == TermInputKind::TerminalVersion ||
            answer.kind == TermInputKind::CursorStyle) {
            TakeWhoItIs(answer);
        } else if (answer.kind == TermInputKind::TextArea) {
            TakeTextArea(s_.grow, answer);
        } else {
            if (answer.kind == TermInputKind::DeviceAttributes) TakeStartAttributes(s_.grow);
            s_.graphics.TakeAnswer(s_.display, answer);
        }
    }

    // Handles a resize or a resume, follows the mouse driver and presents
    // when the pace allows, or at once before a wait.
    void Update(bool beforeWait = false) {
        bool resized = TakeResize();
        if (s_.config.handleSignals && TakeResume()) {
            TakeTerminalAgain();
            resized = true;  // the window may have changed meanwhile
        }
        if (resized) WindowChanged();
        if (FollowMouseDriver(s_.input, s_.display.out)) UpdateRestoreBytes();
        if (pc::Video().fullScreen && !s_.fullScreen) EnterFullScreen();
        if (s_.fullScreen && (PresentDue(s_.pace, pc::MonotonicMs()) || beforeWait)) Present();
        Flush();
    }

    // A new window size: everything is drawn again, at once.
    void WindowChanged() {
        WindowSize& known = s_.display.size;
        WindowSize size = QueryWindowSize(s_.fd);
        if (size.cols > 0 && size.rows > 0) {
            // A tty that gives no pixel size keeps the one the terminal answered.
            if (size.width == 0 && known.width > 0 && size.cols == known.cols &&
                size.rows == known.rows) {
                size.width = known.width;
                size.height = known.height;
            }
            known = size;
        }
        s_.display.screen.valid = false;
        s_.graphics.Resized();
        // The pointer may be anywhere in the new window (or after a stop).
        LoseMouseCell(s_.input.mouse);
        PresentAtOnce(s_.pace);
        GrowSizeSeen(s_.grow, known);
        UpdateRestoreBytes();  // whether the size goes back depends on it
    }

    // Back from a stop: the terminal was put back as at exit, so the raw
    // modes, the full screen and the mouse reports are set up again and the
    // next present redraws everything.
    void TakeTerminalAgain() {
        termios ignored{};
        if (s_.haveModes) MakeRaw(s_.fd, ignored);
        if (s_.xterm) s_.display.out += MetaEscapeOn;
        if (s_.fullScreen) s_.display.out += s_.info.enterFullScreen;
        if (s_.input.mouseReporting) s_.display.out += MouseReportsOn;
        s_.display.screen.valid = false;
        // The stop showed the cursor in the terminal's own shape: the next
        // present sets the program's again.
        s_.display.screen.cursorShown = true;
        s_.display.screen.cursorShape = 0;
        s_.cursorShapeSet = false;
        s_.cursorHidden = false;
        s_.graphics.Forget();
        GrowGivenBack(s_.grow, s_.display.size);
        UpdateRestoreBytes();
    }

    void EnterFullScreen() {
        s_.fullScreen = true;
        s_.display.out += s_.info.enterFullScreen;
        StartTermScreen(s_.display.screen);
        s_.display.screen.cursorShown = true;
        UpdateRestoreBytes();
        // The lines so far stay on the normal screen already.
        ClearConsoleReplay(s_.console);
    }

    void Present() {
        if (WaitForGrow()) return;
        int64_t now = pc::MonotonicMs();
        size_t before = s_.display.out.size();
        PresentScreen(s_.watch, *this);
        PresentDone(s_.pace, now, s_.display.out.size() != before);
        NoteCursorChanges();
    }

    // A text screen the window is too small for waits, briefly, for the
    // window to grow; true while it waits.
    bool WaitForGrow() {
        s_.growHeld = false;
        const pc::VideoState& video = pc::Video();
        if (!pc::IsTextMode() ||
            TextScreenFits(video, DisplayCols(s_.display), DisplayRows(s_.display)))
            return false;
        GrowWait wait = GrowBeforePresent(s_.grow, pc::TextColumns, video.rows, pc::MonotonicMs(),
                                          s_.display.out);
        if (wait == GrowWait::Ended) {
            // No SIGWINCH came (or none is caught): the tty says what size it has now.
            WindowSize size = QueryWindowSize(s_.fd);
            if (size.cols != s_.display.size.cols || size.rows != s_.display.size.rows)
                WindowChanged();
        }
        s_.growHeld = wait == GrowWait::Hold;
        return s_.growHeld;
    }

    // A present may set a cursor shape or hide the cursor: the restore
    // bytes follow. A picture forgets the shape it drew over, so a shape
    // once set counts until the terminal's own is put back.
    void NoteCursorChanges() {
        bool shapeSet = s_.cursorShapeSet || s_.display.screen.cursorShape != 0;
        bool hidden = !s_.display.screen.cursorShown;
        if (shapeSet == s_.cursorShapeSet && hidden == s_.cursorHidden) return;
        s_.cursorShapeSet = shapeSet;
        s_.cursorHidden = hidden;
        UpdateRestoreBytes();
    }

    // What the shared present asks of the terminal.
    void ModeSet() override {
        s_.display.screen.valid = false;
        s_.graphics.Leave(s_.display);
    }
    void ShowText(bool changed) override { PresentText(s_.display, changed); }
    bool PictureReady() override {
        if (s_.graphics.Chosen()) return true;
        if (!s_.graphics.Ready(s_.display)) return false;
        UpdateRestoreBytes();  // the format's own removal, at the end
        return true;
    }
    void ShowPicture(bool changed) override { s_.graphics.Show(s_.display, changed); }

    void Leave() {
        if (s_.finished) return;
        s_.finished = true;
        Flush();
        // An answer still on its way would land in the shell as typed text.
        while (AnswerAwaited(s_.display, pc::MonotonicMs())) {
            int64_t left = s_.display.askedMs + AnswerWaitMs - pc::MonotonicMs();
            pollfd p{s_.fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 0))) <= 0) break;
            ReadTermInput(s_.input, s_.fd);
            DecodeTermInput(s_.input, *this);
        }
        StopTermInput(s_.input);
        // The window's size now decides whether it gets its own back.
        WindowSize size = QueryWindowSize(s_.fd);
        if (size.cols > 0 && size.rows > 0) {
            s_.display.size.cols = size.cols;
            s_.display.size.rows = size.rows;
        }
        WriteTty(s_.fd, RestoreBytes());
        if (s_.haveModes) tcsetattr(s_.fd, TCSAFLUSH, &s_.savedModes);
        if (s_.fullScreen) WriteTty(s_.fd, s_.console.lines);
        if (s_.config.handleSignals) RemoveRestoreHandlers();
        s_.trace.Close();
        if (s_.ownsFd) close(s_.fd);
        TellOfEightBitMeta();
    }

    // Alt keys that came as accented letters through tmux, which passes on
    // what the terminal outside it sends and forwards no mode of ours: one
    // line after the screen is back, on standard error with the host's
    // other lines, so the PC's screen never shows it and the user reads it
    // where the shell goes on.
    void TellOfEightBitMeta() const {
        if (!s_.input.eightBitMetaTyped || s_.xterm || !s_.config.insideTmux) return;
        std::string line = s_.config.program.empty() ? "" : s_.config.program + ": ";
        line +=
            "Alt keys may have arrived as accented letters: tmux passes on what the terminal "
            "outside it sends; to have Alt keys, make that terminal send Esc before the key "
            "(xterm: the resource \"XTerm*metaSendsEscape: true\")";
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    TerminalState s_;
};

// Why the full screen cannot be shown on the terminal term names; empty
// when it can.
std::string FullScreenRefusal(const TermInfoFacts& info, const std::string& term) {
    std::string name = "TERM=" + (term.empty() ? std::string("xterm") : term);
    if (!info.found)
        return name +
               ": the terminal is unknown to terminfo, so it cannot show a full screen;"
               " set TERM to its name, or run with LUMI_DISPLAY=headless";
    if (!info.cursorAddressing)
        return name +
               ": the terminal cannot show a full screen (it has no cursor addressing);"
               " run with LUMI_DISPLAY=headless (keys from LUMI_KEYS)";
    return std::string();
}

}  // namespace

TerminalConfig TerminalConfig::FromSettings(const Settings& settings) {
    TerminalConfig config;
    config.term = settings.term;
    config.trueColour = settings.trueColour;
    config.graphics = settings.graphics;
    config.palette = settings.palette;
    config.termProgram = settings.termProgram;
    config.kittyWindow = settings.kittyWindow;
    config.insideTmux = settings.insideTmux;
    config.mlterm = settings.mlterm;
    config.tracePath = settings.trace;
    return config;
}

std::unique_ptr<pc::Host> MakeTerminalHostWith(const TerminalConfig& config, std::string& error) {
    TerminalState state;
    state.config = config;
    state.fd = config.fd;
    if (state.fd < 0) {
        state.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (state.fd < 0) return nullptr;
        state.ownsFd = true;
    }
    // The package brings libtinfo; without it no terminal is described.
    if (!OpenTinfo(error)) {
        if (state.ownsFd) close(state.fd);
        return nullptr;
    }
    // A terminal that cannot show the full screen is refused before anything
    // is written to it: its lines and scrollback stay the user's.
    state.info = LoadTermInfo(state.fd, config.term);
    error = FullScreenRefusal(state.info, config.term);
    if (!error.empty()) {
        if (state.ownsFd) close(state.fd);
        return nullptr;
    }
    // Before the tty is touched: a trace that cannot be written ends the start-up.
    if (!state.trace.Open(config.tracePath, error)) {
        if (state.ownsFd) close(state.fd);
        return nullptr;
    }
    TermCaps caps;
    caps.colours = state.info.colours;
    // 24-bit colour as COLORTERM says, or terminfo (a direct-colour entry).
    caps.trueColour = config.trueColour || state.info.colours >= 0x1000000;
    caps.palette = config.palette;
    caps.cursorShapes = state.info.cursorShapes;
    WindowSize size = QueryWindowSize(state.fd);
    if (size.cols <= 0 || size.rows <= 0) {
        size.cols = state.info.cols > 0 ? state.info.cols : 80;
        size.rows = state.info.rows > 0 ? state.info.rows : 24;
    }
    StartTermDisplay(state.display, caps, size);
    state.graphics = TermGraphics(
        GraphicsHints{config.graphics, config.term, config.termProgram, config.kittyWindow});
    state.haveModes = MakeRaw(state.fd, state.savedModes);
    if (config.handleSignals) {
        StartSignals();
        InstallRestoreHandlers(state.fd, state.haveModes ? &state.savedModes : nullptr);
    }
    return std::make_unique<TerminalHost>(std::move(state));
}

std::unique_ptr<pc::Host> MakeTerminalHost(std::string_view program, const Settings& settings,
                                           std::string& error) {
    TerminalConfig config = TerminalConfig::FromSettings(settings);
    config.program = std::string(program);
    return MakeTerminalHostWith(config, error);
}

}  // namespace display
