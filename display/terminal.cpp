// The terminal host: phases, presents, input, leaving.
#include "display/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "display/backend.h"
#include "display/keydecode.h"
#include "display/signals.h"
#include "display/sixel.h"
#include "display/term_blocks.h"
#include "display/term_mouse.h"
#include "display/term_picture.h"
#include "display/term_render.h"
#include "display/term_tty.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace display {

namespace {

// How long a terminal may take to answer the device-attributes query.
constexpr int AnswerWaitMs = 300;
constexpr const char* MouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr const char* MouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

enum class Graphics { Unknown, Asking, Sixel, Blocks };

struct TerminalState {
    TerminalConfig config;
    int fd = -1;
    bool ownsFd = false;
    bool haveModes = false;
    termios savedModes{};
    TermInfoFacts info;
    TermCaps caps;
    WindowSize size;

    bool fullScreen = false;  // on the alternate screen, mirroring the PC
    bool finished = false;
    int64_t lastPresentMs = -1000;
    uint32_t modeSets = 0;
    TermScreen screen;
    TermFrame frame;
    std::vector<uint8_t> textSnapshot;  // what the last text present was made from
    bool presentHeld = false;           // a present was due but came too soon after the last
    bool presentSent = false;           // the last present found something to send

    bool mouseReporting = false;
    TermMouseState mouse;

    std::string input;  // bytes not decoded yet
    int64_t lastInputMs = 0;
    int64_t lastReadMs = -1;

    Graphics graphics = Graphics::Unknown;
    int64_t askedMs = 0;
    bool answerPending = false;  // a query whose answer has not come yet
    bool sixelOffered = false;
    bool pixelsAsked = false;
    std::vector<uint8_t> graphicsSnapshot;
    bool graphicsDrawn = false;
    TermPicture picture;
    int sixelWidth = 0, sixelHeight = 0;

    // The console's lines since the last clear or the full screen, as the
    // terminal's text; converted as they come, so a long listing costs no
    // more than its length.
    std::string console;
    std::string out;
    FILE* trace = nullptr;
};

// CP437 console bytes as the terminal's lines: the bell is rung on its
// own, line ends and backspaces act, every other byte is its character.
std::string ConsoleText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<uint8_t>(c);
        if (b == 7) continue;
        if (b == 8 || b == 10 || b == 13)
            text += c;
        else
            pc::AppendUtf8(text, pc::Cp437ToUnicode(b));
    }
    return text;
}

class TerminalHost : public pc::Host {
  public:
    explicit TerminalHost(TerminalState state) : s_(std::move(state)) {
        StartTermScreen(s_.screen);
        StartTermMouse(s_.mouse);
        UpdateRestoreBytes();
    }
    ~TerminalHost() override { Leave(); }

    void Poll(int waitMs) override {
        if (waitMs <= 0) {
            // A busy loop's quick checks (a mouse query right after a key
            // test) look at the tty at most once a millisecond.
            if (MonotonicMs() != s_.lastReadMs) ReadTty();
            DecodeInput();
            Update();
            return;
        }
        // The screen is current while we wait; poll() tells when input is there.
        Update();
        int64_t deadline = MonotonicMs() + waitMs;
        for (;;) {
            int64_t now = MonotonicMs();
            int64_t timeout = deadline - now;
            if (!s_.input.empty())
                timeout = std::min<int64_t>(timeout, s_.lastInputMs + EscWaitMs - now);
            // Nothing changes the screen while we wait: wake only for a present held back.
            if (s_.presentHeld)
                timeout = std::min<int64_t>(timeout, s_.lastPresentMs + PresentIntervalMs - now);
            pollfd p{s_.fd, POLLIN, 0};
            int ready = poll(&p, 1, static_cast<int>(std::max<int64_t>(timeout, 0)));
            if (ready > 0 && !(p.revents & POLLIN)) {
                // The terminal went away: nothing more will come, do not spin.
                SleepMs(static_cast<int>(std::max<int64_t>(deadline - MonotonicMs(), 0)));
                return;
            }
            if (ready > 0)
                ReadTty();
            else
                s_.lastReadMs = MonotonicMs();  // as good as a read that found nothing
            bool delivered = DecodeInput();
            Update();
            if (delivered || MonotonicMs() >= deadline) return;
        }
    }

    int64_t LocalTimeMs() override {
        pc::NullHost clock;
        return clock.LocalTimeMs();
    }

    void Tone(int, int ms) override {
        Bell();
        Delay(ms);
    }

    void Delay(int ms) override {
        // The screen is current while the program pauses.
        if (s_.fullScreen) Present();
        Flush();
        SleepMs(ms);
    }

    void Bell() override { WriteAll(s_.fd, "\a"); }

    void Trace(std::string_view line) override {
        if (s_.config.tracePath.empty()) return;
        if (!s_.trace) s_.trace = std::fopen(s_.config.tracePath.c_str(), "a");
        if (!s_.trace) return;
        std::fwrite(line.data(), 1, line.size(), s_.trace);
        std::fputc('\n', s_.trace);
        std::fflush(s_.trace);
    }

    void ConsoleOutput(std::string_view bytes) override {
        if (pc::Video().fullScreen && !s_.fullScreen) EnterFullScreen();
        if (s_.fullScreen) {
            s_.console += ConsoleText(bytes);
            if (s_.config.handleSignals) SetReplayBytes(s_.console);
        } else {
            Flush();
            WriteAll(s_.fd, ConsoleText(bytes));
        }
    }

    void ConsoleCleared() override {
        s_.console.clear();
        if (s_.config.handleSignals) SetReplayBytes({});
    }

    void Finish(int) override { Leave(); }

  private:
    static void SleepMs(int ms) {
        if (ms <= 0) return;
        timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }

    void Flush() {
        if (s_.out.empty()) return;
        WriteAll(s_.fd, s_.out);
        s_.out.clear();
    }

    // The bytes that put the terminal back, for Leave and the signal handlers.
    std::string RestoreBytes() const {
        std::string bytes;
        if (s_.mouseReporting) bytes += MouseOff;
        bytes += "\x1b[0m";
        bytes += CursorShapeBytes(s_.caps.cursorShapes, 0);
        bytes += "\x1b[?25h";
        bytes += s_.info.keypadOff;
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

    // Takes whatever the terminal has sent, without waiting.
    void ReadTty() {
        s_.lastReadMs = MonotonicMs();
        char buffer[4096];
        for (;;) {
            ssize_t n = read(s_.fd, buffer, sizeof buffer);
            if (n > 0) {
                s_.input.append(buffer, static_cast<size_t>(n));
                s_.lastInputMs = MonotonicMs();
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;
        }
    }

    // Decodes the input taken so far; a sequence left unfinished for the
    // Esc wait is decided. True when a key or mouse event reached the PC.
    bool DecodeInput() {
        bool delivered = false;
        bool flush = MonotonicMs() - s_.lastInputMs >= EscWaitMs;
        while (!s_.input.empty()) {
            TermInput in;
            size_t used = DecodeTermInput(s_.input, flush, in);
            if (used == 0) break;
            s_.input.erase(0, used);
            delivered |= Handle(in);
        }
        return delivered;
    }

    bool Handle(const TermInput& in) {
        switch (in.kind) {
            case TermInputKind::Key:
                pc::PushKey(in.key.ch, in.key.scan);
                return true;
            case TermInputKind::Mouse:
                if (!s_.mouseReporting) return false;
                ApplyMouseReport(s_.mouse, in.mouse);
                return true;
            case TermInputKind::DeviceAttributes:
                s_.answerPending = false;
                s_.sixelOffered = in.sixel;
                if (s_.graphics == Graphics::Asking)
                    s_.graphics = in.sixel ? Graphics::Sixel : Graphics::Blocks;
                return false;
            case TermInputKind::WindowPixels:
                if (in.width > 0 && in.height > 0 &&
                    (in.width != s_.size.width || in.height != s_.size.height)) {
                    s_.size.width = in.width;
                    s_.size.height = in.height;
                    s_.graphicsDrawn = false;
                }
                return false;
            default:
                return false;
        }
    }

    void Update() {
        bool resized = TakeResize();
        if (s_.config.handleSignals && TakeResume()) {
            TakeTerminalAgain();
            resized = true;  // the window may have changed meanwhile
        }
        if (resized) {
            WindowSize size = QueryWindowSize(s_.fd);
            if (size.cols > 0 && size.rows > 0) {
                if (size.width == 0 && s_.size.width > 0 && size.cols == s_.size.cols &&
                    size.rows == s_.size.rows) {
                    size.width = s_.size.width;
                    size.height = s_.size.height;
                }
                s_.size = size;
            }
            s_.screen.valid = false;
            s_.graphicsDrawn = false;
            s_.pixelsAsked = false;
            s_.lastPresentMs = -1000;
        }
        const pc::MouseState& mouse = pc::Mouse();
        bool reporting = mouse.installed && mouse.reset;
        if (reporting != s_.mouseReporting) {
            s_.out += reporting ? MouseOn : MouseOff;
            s_.mouseReporting = reporting;
            if (!reporting) ReleaseHeldButtons(s_.mouse);
            StartTermMouse(s_.mouse);
            UpdateRestoreBytes();
        }
        if (pc::Video().fullScreen && !s_.fullScreen) EnterFullScreen();
        if (s_.fullScreen) {
            if (MonotonicMs() - s_.lastPresentMs >= PresentIntervalMs) Present();
            // A present held back is worth a wake-up only while the screen changes.
            else if (s_.presentSent)
                s_.presentHeld = true;
        }
        Flush();
    }

    // Back from a stop: the terminal was put back as at exit, so the raw
    // modes, the full screen and the mouse reports are set up again and the
    // next present redraws everything.
    void TakeTerminalAgain() {
        termios ignored{};
        if (s_.haveModes) MakeRaw(s_.fd, ignored);
        if (s_.fullScreen) s_.out += s_.info.enterFullScreen;
        if (s_.mouseReporting) s_.out += MouseOn;
        s_.screen.valid = false;
        s_.graphicsDrawn = false;
    }

    void EnterFullScreen() {
        s_.fullScreen = true;
        // The lines so far stay on the normal screen already.
        s_.console.clear();
        s_.out += s_.info.enterFullScreen;
        StartTermScreen(s_.screen);
        s_.screen.cursorShown = true;
        UpdateRestoreBytes();
        if (s_.config.handleSignals) SetReplayBytes({});
    }

    int TermCols() const { return s_.size.cols > 0 ? s_.size.cols : 80; }
    int TermRows() const { return s_.size.rows > 0 ? s_.size.rows : 24; }

    void Present() {
        s_.lastPresentMs = MonotonicMs();
        s_.presentHeld = false;
        size_t before = s_.out.size();
        Draw();
        s_.presentSent = s_.out.size() != before;
    }

    void Draw() {
        const pc::VideoState& video = pc::Video();
        if (video.modeSets != s_.modeSets) {
            s_.modeSets = video.modeSets;
            s_.screen.valid = false;
            s_.graphicsDrawn = false;
        }
        if (pc::IsTextMode()) {
            // An idle program's screen does not change: comparing is cheaper than building.
            if (!TextChanged() && s_.screen.valid) return;
            BuildTextFrame(video, pc::Mouse(), pc::MouseCursorShown(), TermCols(), TermRows(),
                           s_.caps, s_.frame);
            RenderFrame(s_.frame, TermCols(), TermRows(), s_.screen, s_.out);
            return;
        }
        if (!ChooseGraphics()) return;
        bool changed = GraphicsChanged(s_.graphicsSnapshot);
        if (s_.graphics == Graphics::Blocks) {
            if (changed || !s_.graphicsDrawn || !s_.screen.valid) {
                CapturePicture(s_.picture);
                int cols = 0, rows = 0;
                BlockFrameSize(TermCols(), TermRows(), cols, rows);
                BuildBlockFrame(s_.picture, cols, rows, s_.caps, s_.frame);
                RenderFrame(s_.frame, TermCols(), TermRows(), s_.screen, s_.out);
                s_.graphicsDrawn = true;
            }
            return;
        }
        if (s_.size.width == 0 && !s_.pixelsAsked) {
            // The window's pixel size, when the tty does not say. The attributes
            // query after it is answered after it, so once that answer is in no
            // answer is left to reach the shell.
            s_.out += "\x1b[14t\x1b[c";
            s_.pixelsAsked = true;
            s_.answerPending = true;
            s_.askedMs = MonotonicMs();
        }
        int width = 0, height = 0;
        SixelSize(s_.size.width, s_.size.height, TermCols(), TermRows(), width, height);
        if (!changed && s_.graphicsDrawn && width == s_.sixelWidth && height == s_.sixelHeight)
            return;
        CapturePicture(s_.picture);
        s_.out += "\x1b[?25l";
        if (!s_.graphicsDrawn || width != s_.sixelWidth || height != s_.sixelHeight)
            s_.out += "\x1b[0;40m\x1b[2J";
        s_.out += "\x1b[H";
        EncodeSixel(s_.picture, width, height, s_.out);
        s_.sixelWidth = width;
        s_.sixelHeight = height;
        s_.graphicsDrawn = true;
        // The cells under the picture are not what the text screen had.
        StartTermScreen(s_.screen);
        s_.screen.cursorShown = false;
    }

    // Whether anything a text frame is made of differs from the last call.
    bool TextChanged() {
        const pc::VideoState& video = pc::Video();
        const pc::MouseState& mouse = pc::Mouse();
        size_t textBytes =
            static_cast<size_t>(std::clamp(video.rows, 0, pc::MaxTextRows)) * pc::TextColumns * 2;
        int facts[] = {
            video.mode,        video.rows,       video.cursorCol,        video.cursorRow,
            video.cursorStart, video.cursorEnd,  pc::MouseCursorShown(), mouse.x,
            mouse.y,           mouse.cursorType, mouse.screenMask,       mouse.cursorMask,
            TermCols(),        TermRows()};
        size_t size = textBytes + sizeof facts;
        bool changed = s_.textSnapshot.size() != size ||
                       std::memcmp(s_.textSnapshot.data(), video.text, textBytes) != 0 ||
                       std::memcmp(s_.textSnapshot.data() + textBytes, facts, sizeof facts) != 0;
        if (changed) {
            s_.textSnapshot.resize(size);
            std::memcpy(s_.textSnapshot.data(), video.text, textBytes);
            std::memcpy(s_.textSnapshot.data() + textBytes, facts, sizeof facts);
        }
        return changed;
    }

    // Sixel or blocks: as configured, else as the terminal's answer says.
    bool ChooseGraphics() {
        if (s_.graphics == Graphics::Sixel || s_.graphics == Graphics::Blocks) return true;
        if (s_.config.graphics == GraphicsWay::Sixel)
            s_.graphics = Graphics::Sixel;
        else if (s_.config.graphics == GraphicsWay::Blocks)
            s_.graphics = Graphics::Blocks;
        else if (s_.graphics == Graphics::Unknown) {
            s_.out += "\x1b[c";
            s_.graphics = Graphics::Asking;
            s_.answerPending = true;
            s_.askedMs = MonotonicMs();
            return false;
        } else if (MonotonicMs() - s_.askedMs >= AnswerWaitMs) {
            s_.graphics = Graphics::Blocks;  // no answer: the terminal is not one for sixel
        } else {
            return false;
        }
        return true;
    }

    void Leave() {
        if (s_.finished) return;
        s_.finished = true;
        Flush();
        // An answer still on its way would land in the shell as typed text.
        int64_t until = s_.askedMs + AnswerWaitMs;
        while (s_.answerPending && MonotonicMs() < until) {
            pollfd p{s_.fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(until - MonotonicMs(), 0))) <= 0)
                break;
            ReadTty();
            DecodeInput();
        }
        if (s_.mouseReporting) ReleaseHeldButtons(s_.mouse);
        WriteAll(s_.fd, RestoreBytes());
        if (s_.haveModes) tcsetattr(s_.fd, TCSAFLUSH, &s_.savedModes);
        if (s_.fullScreen) WriteAll(s_.fd, s_.console);
        if (s_.config.handleSignals) RemoveRestoreHandlers();
        if (s_.trace) std::fclose(s_.trace);
        s_.trace = nullptr;
        if (s_.ownsFd) close(s_.fd);
    }

    TerminalState s_;
};

}  // namespace

TerminalConfig TerminalConfig::FromSettings(const Settings& settings) {
    TerminalConfig config;
    config.term = settings.term;
    config.trueColour = settings.trueColour;
    config.graphics = settings.graphics;
    config.tracePath = settings.trace;
    return config;
}

std::unique_ptr<pc::Host> MakeTerminalHostWith(const TerminalConfig& config) {
    TerminalState state;
    state.config = config;
    state.fd = config.fd;
    if (state.fd < 0) {
        state.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (state.fd < 0) return nullptr;
        state.ownsFd = true;
    }
    state.info = LoadTermInfo(state.fd, config.term);
    state.caps.colours = state.info.colours;
    state.caps.trueColour = config.trueColour;
    state.caps.cursorShapes = state.info.cursorShapes;
    state.size = QueryWindowSize(state.fd);
    if (state.size.cols <= 0 || state.size.rows <= 0) {
        state.size.cols = state.info.cols > 0 ? state.info.cols : 80;
        state.size.rows = state.info.rows > 0 ? state.info.rows : 24;
    }
    state.haveModes = MakeRaw(state.fd, state.savedModes);
    if (config.handleSignals) {
        StartSignals();
        InstallRestoreHandlers(state.fd, state.haveModes ? &state.savedModes : nullptr);
    }
    return std::make_unique<TerminalHost>(std::move(state));
}

std::unique_ptr<pc::Host> MakeTerminalHost(const Settings& settings, std::string&) {
    return MakeTerminalHostWith(TerminalConfig::FromSettings(settings));
}

}  // namespace display
