// The window host: SDL's events and waits, the presents, the tones, and
// leaving. Its parts do the drawing (screen, font), the key table (keys)
// and the square wave (sound); the watch and pace are those every screen
// backend shares (screen_watch).
#include "display/window/host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/console_replay.h"
#include "display/screen_watch.h"
#include "display/settings.h"
#include "display/trace_writer.h"
#include "display/window/font.h"
#include "display/window/frame_pointer.h"
#include "display/window/keys.h"
#include "display/window/screen.h"
#include "display/window/sdl_library.h"
#include "display/window/server.h"
#include "display/window/sound.h"
#include "dos/environment.h"
#include "pc/ascii.h"
#include "pc/bios_keys.h"
#include "pc/ega.h"
#include "pc/host_clock.h"
#include "pc/host_io.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

extern char** environ;

namespace display {

namespace {

// The sound still queued at exit plays out, up to this.
constexpr int FinishSoundMs = 1000;
// Ctrl-C as the keyboard types it.
constexpr pc::KeyPair CtrlC = pc::BiosKeyNamed("C").ctrl;

struct WindowState {
    WindowConfig config;
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;  // when the window's pixels are not 32-bit RGB
    bool finished = false;
    bool fullScreen = false;

    ScreenWatch watch;
    PresentPace pace;
    ConsoleReplay console;
    TraceWriter trace;
    WindowSound sound;
    WindowFrame frame;

    bool drawn = false;   // frame holds the screen as last shown
    bool redraw = false;  // the window needs the frame again (resized, exposed)
    BlinkPhases phases;   // the text blink and cursor phases the frame shows
    bool textMode = true;
    int firstRow = 0, lastRow = -1;  // the frame rows drawn and not yet shown
    bool cursorOnly = false;         // of those, only the cursor's cell changed

    // The mouse: the pointer's last place in the driver's pixels.
    FramePointer pointer;
    bool swallowText = false;  // the key down just now was a key pair, not text
    int64_t lastPumpMs = -1;
    WindowServer server;
    bool readSinceWait = true;
};

class WindowHost : public pc::Host, private ScreenOutput {
  public:
    explicit WindowHost(WindowState state) : s_(std::move(state)) {
        StartScreenWatch(s_.watch);
        StartPresentPace(s_.pace);
        StartConsoleReplay(s_.console);
        StartWindowSound(s_.sound);
    }
    ~WindowHost() override { Leave(); }

    void Poll(int waitMs) override {
        if (waitMs <= 0) {
            // A busy loop's quick checks (a mouse query right after a key
            // test) ask the X server at most once a millisecond.
            int64_t now = pc::MonotonicMs();
            if (now != s_.lastPumpMs && InputWaiting()) {
                s_.lastPumpMs = now;
                Sdl().PumpEvents();
            }
            TakeQueued();
            Update();
            return;
        }
        // The program is about to wait: what it drew goes out now, whatever
        // the pace, and SDL wakes when input is there.
        PresentAtOnce(s_.pace);
        Update();
        int64_t deadline = pc::MonotonicMs() + waitMs;
        for (;;) {
            int64_t now = pc::MonotonicMs();
            // Wake for input, a held present, or the next blink the screen shows.
            int64_t timeout = PresentWaitMs(s_.pace, now, deadline - now);
            timeout = std::min(timeout, BlinkWaitMs(now));
            bool delivered = false;
            SDL_Event event;
            int waitFor = static_cast<int>(std::max<int64_t>(timeout, 1));
            bool ask = true;
            if (!InputWaiting()) {
                // Nothing came yet: wait on the server's connection alone,
                // which costs one system call, as a terminal's wait does.
                pollfd p{s_.server.fd, POLLIN, 0};
                ask = poll(&p, 1, waitFor) != 0;
                waitFor = 0;
            }
            if (ask) s_.readSinceWait = false;
            if (ask && Sdl().WaitEventTimeout(&event, waitFor)) {
                delivered = TakeEvent(event);
                delivered = TakeQueued() || delivered;
            }
            Update();
            if (delivered || pc::MonotonicMs() >= deadline) return;
        }
    }

    int64_t LocalTimeMs() override { return pc::HostLocalTimeMs(); }

    void Tone(int frequency, int ms) override {
        if (!PlayTone(s_.sound, frequency, ms)) Bell();
        Delay(ms);
    }

    void Delay(int ms) override {
        // The window stays alive (drawn, movable) while the program pauses.
        int64_t deadline = pc::MonotonicMs() + ms;
        Update();
        for (int64_t now = pc::MonotonicMs(); now < deadline; now = pc::MonotonicMs()) {
            int64_t timeout = std::min(deadline - now, BlinkWaitMs(now));
            SDL_Event event;
            if (Sdl().WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(timeout, 1)))) {
                // Keys typed meanwhile wait in the BIOS buffer, as on a PC.
                TakeEvent(event);
                TakeQueued();
            }
            Update();
        }
    }

    void Bell() override { PlayTone(s_.sound, BellFrequency, BellMs); }

    void Trace(std::string_view line) override { s_.trace.Write(line); }

    void ConsoleOutput(std::string_view bytes) override { KeepConsoleBytes(s_.console, bytes); }

    void ConsoleCleared() override { ClearConsoleReplay(s_.console); }

    void Finish(int) override {
        if (s_.finished) return;
        // The last screen is shown before the window goes.
        PresentAtOnce(s_.pace);
        Update();
        Leave();
    }

  private:
    // Milliseconds from now to the next change of a blink the screen shows.
    int64_t BlinkWaitMs(int64_t now) const {
        if (!s_.textMode || !s_.drawn) return 1 << 30;
        return MsToNextBlink(s_.frame, now);
    }

    // Whether the server may have sent something: its connection has bytes
    // to read, or our own drawing read replies (and events with them).
    bool InputWaiting() {
        if (s_.server.fd < 0 || s_.readSinceWait || ServerEventsQueued(s_.server)) return true;
        pollfd p{s_.server.fd, POLLIN, 0};
        return poll(&p, 1, 0) != 0;
    }

    // The events SDL has queued already, without asking the server again.
    bool TakeQueued() {
        bool delivered = false;
        SDL_Event event;
        while (Sdl().PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            delivered = TakeEvent(event) || delivered;
        return delivered;
    }

    // One event to the PC; true when it gave the program input.
    bool TakeEvent(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // Closing the window ends the program as Ctrl-C does.
                pc::PushKey(CtrlC.ch, CtrlC.scan);
                return true;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    s_.redraw = true;
                    s_.pointer.placed = false;  // the screen moved under the pointer
                }
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) s_.pointer.placed = false;
                return false;
            case SDL_KEYDOWN:
                return TakeKey(event.key.keysym);
            case SDL_KEYUP:
                s_.swallowText = false;
                return false;
            case SDL_TEXTINPUT: {
                if (s_.swallowText) return false;
                bool any = false;
                for (pc::KeyPair pair : TextKeyPairs(event.text.text)) {
                    pc::PushKey(pair.ch, pair.scan);
                    any = true;
                }
                return any;
            }
            case SDL_MOUSEMOTION:
                return TakeMotion(event.motion.x, event.motion.y);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                TakeMotion(event.button.x, event.button.y);
                return TakeButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            default:
                return false;
        }
    }

    bool TakeKey(const SDL_Keysym& key) {
        s_.swallowText = false;
        if (IsFullScreenToggle(key.sym, key.mod)) {
            s_.fullScreen = !s_.fullScreen;
            Sdl().SetWindowFullscreen(s_.window, s_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            s_.swallowText = true;
            s_.redraw = true;
            return false;
        }
        pc::KeyPair pair;
        if (!WindowKeyPair(key.sym, key.mod, pair)) return false;
        // A key with Ctrl or Alt may still type its letter as text: the pair counts.
        s_.swallowText = true;
        pc::PushKey(pair.ch, pair.scan);
        return true;
    }

    // The pointer at window pixel (x, y) in the driver's pixels: 8 a text
    // cell either way, the picture's own in mode 10h.
    bool TakeMotion(int x, int y) {
        int width = 0, height = 0;
        Sdl().GetWindowSize(s_.window, &width, &height);
        if (!s_.drawn || s_.frame.width <= 0) return false;
        return TakePointerMotion(s_.pointer, LayoutScreen(width, height), s_.frame, s_.textMode, x,
                                 y);
    }

    bool TakeButton(uint8_t sdlButton, bool down) {
        int button = sdlButton == SDL_BUTTON_LEFT     ? 0
                     : sdlButton == SDL_BUTTON_RIGHT  ? 1
                     : sdlButton == SDL_BUTTON_MIDDLE ? 2
                                                      : -1;
        return TakePointerButton(s_.pointer, button, down);
    }

    void Update() {
        int64_t now = pc::MonotonicMs();
        bool blinkChanged =
            s_.textMode && s_.drawn && BlinkChanged(s_.frame, s_.phases, BlinkPhasesAt(now));
        if (blinkChanged || s_.redraw) PresentAtOnce(s_.pace);
        if (PresentDue(s_.pace, now)) {
            bool shown = false;
            showed_ = false;
            PresentScreen(s_.watch, *this);
            shown = showed_;
            if (s_.redraw || shown) Show();
            PresentDone(s_.pace, now, shown);
        }
    }

    // What the shared present asks of the window.
    void ModeSet() override { s_.drawn = false; }

    void ShowText(bool changed) override {
        int64_t now = pc::MonotonicMs();
        BlinkPhases phases = BlinkPhasesAt(now);
        int blink = phases.text, cursor = phases.cursor;
        bool blinkDue = blink != s_.phases.text && s_.frame.blinks;
        bool cursorDue = cursor != s_.phases.cursor && s_.frame.cursorShown;
        s_.textMode = true;
        s_.phases = phases;
        if (changed || !s_.drawn || blinkDue) {
            DrawTextFrame(pc::Video(), pc::Mouse(), pc::MouseCursorShown(), blink == 0, cursor == 0,
                          s_.frame);
            s_.firstRow = 0;
            s_.lastRow = s_.frame.height - 1;
            s_.cursorOnly = false;
        } else if (cursorDue) {
            // The cursor's blink alone: its cell and the window rows showing it.
            DrawCursorCell(pc::Video(), pc::Mouse(), pc::MouseCursorShown(), blink == 0,
                           cursor == 0, s_.frame);
            s_.firstRow = s_.frame.cursorRow * s_.frame.cellHeight;
            s_.lastRow = s_.firstRow + s_.frame.cellHeight - 1;
            s_.cursorOnly = true;
        } else {
            return;
        }
        s_.drawn = true;
        showed_ = true;
    }

    bool PictureReady() override { return true; }

    void ShowPicture(bool changed) override {
        s_.textMode = false;
        if (!changed && s_.drawn) return;
        DrawPictureFrame(pc::Ega(), pc::Video(), s_.frame);
        s_.firstRow = 0;
        s_.lastRow = s_.frame.height - 1;
        s_.cursorOnly = false;
        s_.drawn = true;
        showed_ = true;
    }

    // The frame onto the window: the rows drawn since the last time, or
    // all of it when the window needs it.
    void Show() {
        bool whole = s_.redraw;
        s_.redraw = false;
        SDL_Surface* surface = Sdl().GetWindowSurface(s_.window);
        if (!surface || !s_.drawn) return;
        int first = whole ? 0 : s_.firstRow, last = whole ? s_.frame.height - 1 : s_.lastRow;
        if (first > last) return;
        WindowLayout layout = LayoutScreen(surface->w, surface->h);
        bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
        SDL_Surface* target = surface;
        if (!direct) {
            if (!s_.canvas || s_.canvas->w != surface->w || s_.canvas->h != surface->h) {
                Sdl().FreeSurface(s_.canvas);
                s_.canvas = Sdl().CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                             SDL_PIXELFORMAT_RGB888);
                if (!s_.canvas) return;
            }
            target = s_.canvas;
        }
        bool cell = !whole && s_.cursorOnly;
        int column = s_.frame.cursorCol * GlyphWidth;
        if (SDL_MUSTLOCK(target)) Sdl().LockSurface(target);
        // A blink of the cursor scales its cell alone.
        ScaleFrame(s_.frame, layout, static_cast<uint32_t*>(target->pixels), target->w, target->h,
                   target->pitch / 4, first, last, cell ? column : 0,
                   cell ? column + GlyphWidth - 1 : 1 << 30);
        if (SDL_MUSTLOCK(target)) Sdl().UnlockSurface(target);
        if (!direct) Sdl().BlitSurface(s_.canvas, nullptr, surface, nullptr);
        // The window rows that show frame rows first..last.
        SDL_Rect rows{0, 0, surface->w, surface->h};
        if (first > 0 || last < s_.frame.height - 1) {
            rows.y = WindowEdge(layout.y, layout.height, s_.frame.height, first);
            rows.h = std::max(
                WindowEdge(layout.y, layout.height, s_.frame.height, last + 1) - rows.y, 1);
        }
        s_.firstRow = 1 << 30;
        s_.lastRow = -1;
        s_.cursorOnly = false;
        if (cell && direct) {
            // A blink of the cursor sends its cell alone, and waits for no
            // reply: the server's round trip would wake us once more.
            int x = WindowEdge(layout.x, layout.width, s_.frame.width, column);
            int end = WindowEdge(layout.x, layout.width, s_.frame.width, column + GlyphWidth);
            end = std::min(end, surface->w);
            if (SendWindowPixels(s_.server, surface, x, rows.y, std::max(end - x, 1), rows.h))
                return;
        }
        Sdl().UpdateWindowSurfaceRects(s_.window, &rows, 1);
        s_.readSinceWait = true;  // the update waits for the server's reply
    }

    void Leave() {
        if (s_.finished) return;
        s_.finished = true;
        StopWindowSound(s_.sound, FinishSoundMs);
        Sdl().FreeSurface(s_.canvas);
        s_.canvas = nullptr;
        StopWindowServer(s_.server);
        if (s_.window) Sdl().DestroyWindow(s_.window);
        s_.window = nullptr;
        Sdl().Quit();
        // The program's last messages outlive the window.
        if (!s_.console.lines.empty()) pc::WriteAll(s_.config.consoleFd, s_.console.lines);
        s_.trace.Close();
    }

    WindowState s_;
    bool showed_ = false;
};

// SDL's drivers that show a window, and the variable that names the server
// each one talks to.
struct DriverServer {
    const char* name;
    const char* variable;
    bool socketInRuntimeDir;  // a value that is no path names a socket in XDG_RUNTIME_DIR
};
constexpr DriverServer DriverServers[] = {{"x11", "DISPLAY", false},
                                          {"wayland", "WAYLAND_DISPLAY", true}};

// The environment SDL and the display libraries read.
std::vector<std::string> ProcessEnvironment() {
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e) environment.emplace_back(*e);
    return environment;
}

// SDL's video on the first driver of WindowDrivers that answers; left to
// itself, SDL goes on to drivers that show nothing and a program would
// wait in a window nobody sees. False, with each driver's failure in
// error, when none does.
bool StartVideo(std::string& error) {
    std::vector<WindowDriver> drivers = WindowDrivers(ProcessEnvironment(), error);
    for (const WindowDriver& driver : drivers) {
        // Above SDL_VIDEODRIVER itself: WindowDrivers has read it already.
        Sdl().SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.name.c_str(), SDL_HINT_OVERRIDE);
        if (Sdl().InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (!error.empty()) error += "; ";
        error += driver.server + ": " + Sdl().GetError();
    }
    Sdl().Quit();
    return false;
}

std::string TitleOf(const std::string& program) {
    std::string title = program.empty() ? std::string("Lumivent") : program;
    for (char& c : title) c = pc::UpperAscii(c);
    return title;
}

}  // namespace

WindowConfig WindowConfig::FromSettings(const Settings& settings) {
    WindowConfig config;
    config.tracePath = settings.trace;
    return config;
}

std::vector<WindowDriver> WindowDrivers(const std::vector<std::string>& environment,
                                        std::string& reason) {
    std::vector<WindowDriver> set;
    std::string_view runtime;
    bool runtimeSet =
        dos::FindEnvValue(environment, "XDG_RUNTIME_DIR", runtime) && !runtime.empty();
    for (const DriverServer& driver : DriverServers) {
        std::string_view value;
        if (!dos::FindEnvValue(environment, driver.variable, value) || value.empty()) continue;
        std::string server = std::string(driver.variable) + "=" + std::string(value);
        // A Wayland socket's name is found in XDG_RUNTIME_DIR; without it the
        // client library would only complain on standard error.
        if (driver.socketInRuntimeDir && value.front() != '/' && !runtimeSet) {
            if (!reason.empty()) reason += "; ";
            reason += server + ": XDG_RUNTIME_DIR is not set";
            continue;
        }
        set.push_back({driver.name, server});
    }
    std::string_view asked;
    if (!dos::FindEnvValue(environment, "SDL_VIDEODRIVER", asked) || asked.empty()) {
        if (set.empty() && reason.empty()) reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return set;
    }
    // SDL's own list: names between commas, in any case.
    std::vector<WindowDriver> chosen;
    for (std::string_view rest = asked; !rest.empty();) {
        size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        for (const WindowDriver& driver : set) {
            bool taken = std::any_of(chosen.begin(), chosen.end(),
                                     [&](const WindowDriver& d) { return d.name == driver.name; });
            if (pc::SameIgnoringAsciiCase(name, driver.name) && !taken) chosen.push_back(driver);
        }
    }
    if (chosen.empty())
        reason = "SDL_VIDEODRIVER=" + std::string(asked) +
                 ": no driver of it shows a window on DISPLAY or WAYLAND_DISPLAY";
    return chosen;
}

bool WindowDisplayPresent(const std::vector<std::string>& environment) {
    std::string reason;
    return !WindowDrivers(environment, reason).empty();
}

std::unique_ptr<pc::Host> MakeWindowHostWith(const WindowConfig& config, std::string& error) {
    WindowState state;
    state.config = config;
    if (!state.trace.Open(config.tracePath, error)) return nullptr;
    if (!OpenSdl(error)) {
        error = "LUMI_DISPLAY=window: no window can open (" + error + ")";
        return nullptr;
    }
    // The program's own signals stay as they are: SIGINT and SIGTERM end it.
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window's own pixels, not a GL texture: no GL threads, exact pixels.
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!StartVideo(error)) {
        error = "LUMI_DISPLAY=window: no window can open (" + error + ")";
        return nullptr;
    }
    state.window = Sdl().CreateWindow(TitleOf(config.program).c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
    if (!state.window) {
        error = std::string("LUMI_DISPLAY=window: no window can open (") + Sdl().GetError() + ")";
        Sdl().Quit();
        return nullptr;
    }
    Sdl().SetWindowMinimumSize(state.window, 160, 120);
    StartWindowServer(state.window, state.server);
    // The PC draws its own mouse cursor: the host's pointer is hidden over the screen.
    Sdl().ShowCursor(SDL_DISABLE);
    Sdl().StartTextInput();
    return std::make_unique<WindowHost>(std::move(state));
}

std::unique_ptr<pc::Host> MakeWindowHost(std::string_view program, const Settings& settings,
                                         std::string& error) {
    WindowConfig config = WindowConfig::FromSettings(settings);
    config.program = std::string(program);
    return MakeWindowHostWith(config, error);
}

}  // namespace display
