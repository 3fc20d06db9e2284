#include "display/web/host.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "display/console_replay.h"
#include "display/screen_dump.h"
#include "display/screen_watch.h"
#include "display/settings.h"
#include "display/trace_writer.h"
#include "display/web/keys.h"
#include "display/window/font.h"
#include "display/window/frame_pointer.h"
#include "display/window/screen.h"
#include "pc/ega.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

// The page's side (page/lumi_page.js), reached through Module.lumiPage.
// clang-format off
EM_JS(int, PagePresent, (), { return Module.lumiPage ? 1 : 0; });
EM_JS(int, PageCanvasWidth, (), { return Module.lumiPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return Module.lumiPage.canvasHeight(); });
EM_JS(void, PageShowFrame, (const uint8_t* rgba, int width, int height), {
    Module.lumiPage.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// The next event into numbers[0..3] and its text (a key's code and key,
// each ended by a zero byte); 0 when none waits.
EM_JS(int, PageTakeEvent, (int* numbers, char* text, int textSize), {
    const event = Module.lumiPage.takeEvent();
    if (!event) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(numbers >> 2) + i] = event.numbers[i] | 0;
    const both = (event.code || "") + String.fromCharCode(0) + (event.key || "");
    stringToUTF8(both, text, textSize);
    const at = lengthBytesUTF8(event.code || "");
    if (at < textSize) HEAPU8[text + at] = 0;
    return event.kind;
});
// Resolves after ms, or at once when an event comes.
EM_ASYNC_JS(void, PageWait, (int ms), { await Module.lumiPage.wait(ms); });
EM_JS(void, PageTone, (int frequency, int ms), { Module.lumiPage.tone(frequency, ms); });
EM_JS(void, PageSaved, (const char* bytes, int size, const char* name), {
    Module.lumiPage.saved(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
});
EM_JS(void, PageFinish, (int exitCode, const char* lines), {
    Module.lumiPage.finish(exitCode, UTF8ToString(lines));
});
// clang-format on

namespace display {

namespace {

// What the page sends (lumi_page.js, its EventKind).
enum class PageEvent { None = 0, Key = 1, Pointer = 2, Button = 3, Save = 4 };

// The BIOS's bell: 896 Hz for 31/64 of a second, as the window rings it.
constexpr int BellFrequency = 896;
constexpr int BellMs = 484;
// A program that only ever polls without waiting still gives the browser
// its turn this often, so the page stays alive.
constexpr int64_t YieldEveryMs = 50;

struct WebState {
    ScreenWatch watch;
    PresentPace pace;
    ConsoleReplay console;
    TraceWriter trace;
    WindowFrame frame;
    std::vector<uint32_t> canvas;  // the canvas's pixels, RGBA bytes in memory order
    bool drawn = false;
    bool textMode = true;
    BlinkPhases phases;  // the text blink and cursor phases the frame shows
    // The pointer's last place in the driver's pixels.
    FramePointer pointer;
    int64_t lastYieldMs = 0;
    int64_t lookedMs = -1;  // the last look at the screen
    bool finished = false;
};

// 0xRRGGBB as the canvas's bytes R, G, B, A in memory (little-endian).
uint32_t CanvasPixel(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

class WebHost : public pc::Host, private ScreenOutput {
  public:
    explicit WebHost(TraceWriter trace) {
        StartScreenWatch(s_.watch);
        StartPresentPace(s_.pace);
        StartConsoleReplay(s_.console);
        s_.trace = std::move(trace);
        s_.lastYieldMs = pc::MonotonicMs();
    }

    void Poll(int waitMs) override {
        bool delivered = TakeEvents();
        if (waitMs > 0 && !delivered) {
            // The program is about to wait: what it drew goes out now,
            // whatever the pace (the logo must not sit out a pace behind
            // the screen shown before it), as the terminal does.
            PresentAtOnce(s_.pace);
            s_.lookedMs = -1;
        }
        Update();
        int64_t now = pc::MonotonicMs();
        if (waitMs <= 0 || delivered) {
            if (now - s_.lastYieldMs >= YieldEveryMs) Wait(0);
            return;
        }
        const int64_t deadline = now + waitMs;
        while (now < deadline) {
            // Wake for input, a held present, or the next blink the screen shows.
            int64_t timeout = PresentWaitMs(s_.pace, now, deadline - now);
            timeout = std::min(timeout, BlinkWaitMs(now));
            Wait(static_cast<int>(std::max<int64_t>(timeout, 1)));
            delivered = TakeEvents();
            Update();
            if (delivered) return;
            now = pc::MonotonicMs();
        }
    }

    int64_t LocalTimeMs() override { return pc::HostLocalTimeMs(); }

    void Tone(int frequency, int ms) override {
        PageTone(frequency, ms);
        Delay(ms);
    }

    void Delay(int ms) override {
        // The page stays drawn while the program pauses; keys wait in the
        // BIOS buffer, as on a PC.
        const int64_t deadline = pc::MonotonicMs() + ms;
        Update();
        for (int64_t now = pc::MonotonicMs(); now < deadline; now = pc::MonotonicMs()) {
            Wait(
                static_cast<int>(std::max<int64_t>(std::min(deadline - now, BlinkWaitMs(now)), 1)));
            TakeEvents();
            Update();
        }
    }

    void Bell() override { PageTone(BellFrequency, BellMs); }
    void Trace(std::string_view line) override { s_.trace.Write(line); }
    void ConsoleOutput(std::string_view bytes) override { KeepConsoleBytes(s_.console, bytes); }
    void ConsoleCleared() override { ClearConsoleReplay(s_.console); }

    void Finish(int exitCode) override {
        if (s_.finished) return;
        s_.finished = true;
        // The last screen is shown before the page is told of the end.
        PresentAtOnce(s_.pace);
        Update();
        s_.trace.Close();
        PageFinish(exitCode, s_.console.lines.c_str());
    }

  private:
    void Wait(int ms) {
        PageWait(ms);
        s_.lastYieldMs = pc::MonotonicMs();
    }

    int64_t BlinkWaitMs(int64_t now) const {
        if (!s_.textMode || !s_.drawn) return 1 << 30;
        return MsToNextBlink(s_.frame, now);
    }

    // Every event the page has queued to the keyboard and the mouse; true
    // when any reached the PC.
    bool TakeEvents() {
        bool delivered = false;
        int numbers[4] = {};
        char text[64] = {};
        for (;;) {
            auto kind = static_cast<PageEvent>(PageTakeEvent(numbers, text, sizeof text));
            if (kind == PageEvent::None) return delivered;
            if (kind == PageEvent::Key) {
                std::string_view code(text);
                std::string_view key(text + code.size() + 1);
                pc::ShiftKeys held{numbers[0] != 0, numbers[1] != 0, numbers[2] != 0};
                pc::KeyPair pair;
                if (WebKeyPair(code, key, held, pair)) {
                    pc::PushKey(pair.ch, pair.scan);
                    delivered = true;
                }
            } else if (kind == PageEvent::Pointer) {
                delivered = TakeMotion(numbers[0], numbers[1]) || delivered;
            } else if (kind == PageEvent::Button) {
                delivered = TakeButton(numbers[0], numbers[1] != 0) || delivered;
            } else if (kind == PageEvent::Save) {
                SaveScreen();
            }
        }
    }

    // The screen as headless dumps it (text, or the picture's PNG), for the
    // user to keep: the page offers it as a download.
    void SaveScreen() {
        std::string bytes = ScreenDumpBytes();
        std::string name = "screen" + std::string(ScreenDumpExtension());
        PageSaved(bytes.data(), static_cast<int>(bytes.size()), name.c_str());
    }

    // The pointer at canvas pixel (x, y) in the driver's pixels: 8 a text
    // cell either way, the picture's own in mode 10h.
    bool TakeMotion(int x, int y) {
        if (!s_.drawn || s_.frame.width <= 0) return false;
        return TakePointerMotion(s_.pointer, LayoutScreen(PageCanvasWidth(), PageCanvasHeight()),
                                 s_.frame, s_.textMode, x, y);
    }

    // A button of the page's numbering (0 left, 1 middle, 2 right).
    bool TakeButton(int pageButton, bool down) {
        int button = pageButton == 0 ? 0 : pageButton == 2 ? 1 : pageButton == 1 ? 2 : -1;
        return TakePointerButton(s_.pointer, button, down);
    }

    void Update() {
        int64_t now = pc::MonotonicMs();
        bool blinkChanged =
            s_.textMode && s_.drawn && BlinkChanged(s_.frame, s_.phases, BlinkPhasesAt(now));
        int width = PageCanvasWidth(), height = PageCanvasHeight();
        bool resized = s_.canvas.size() != static_cast<size_t>(width) * height;
        if (blinkChanged || resized) PresentAtOnce(s_.pace);
        // The screen is looked at once a millisecond at most.
        if (!PresentDue(s_.pace, now) || now == s_.lookedMs) return;
        s_.lookedMs = now;
        showed_ = false;
        PresentScreen(s_.watch, *this);
        if ((showed_ || resized) && s_.drawn) Show(width, height);
        // Only a present that showed something spaces the next, so the
        // answer to a key goes out as soon as it is drawn, not a pace after
        // the last look that found nothing.
        if (showed_) PresentDone(s_.pace, now, true);
    }

    void ModeSet() override { s_.drawn = false; }

    void ShowText(bool changed) override {
        int64_t now = pc::MonotonicMs();
        BlinkPhases phases = BlinkPhasesAt(now);
        int blink = phases.text, cursor = phases.cursor;
        bool blinkDue = BlinkChanged(s_.frame, s_.phases, phases);
        s_.textMode = true;
        s_.phases = phases;
        if (!changed && s_.drawn && !blinkDue) return;
        DrawTextFrame(pc::Video(), pc::Mouse(), pc::MouseCursorShown(), blink == 0, cursor == 0,
                      s_.frame);
        s_.drawn = true;
        showed_ = true;
    }

    bool PictureReady() override { return true; }

    void ShowPicture(bool changed) override {
        s_.textMode = false;
        if (!changed && s_.drawn) return;
        DrawPictureFrame(pc::Ega(), pc::Video(), s_.frame);
        s_.drawn = true;
        showed_ = true;
    }

    // The frame scaled into the canvas, the rest in the border colour.
    void Show(int width, int height) {
        if (width <= 0 || height <= 0) return;
        s_.canvas.resize(static_cast<size_t>(width) * height);
        ScaleFrame(s_.frame, LayoutScreen(width, height), s_.canvas.data(), width, height, width);
        for (uint32_t& pixel : s_.canvas) pixel = CanvasPixel(pixel);
        PageShowFrame(reinterpret_cast<const uint8_t*>(s_.canvas.data()), width, height);
    }

    WebState s_;
    bool showed_ = false;
};

}  // namespace

std::unique_ptr<pc::Host> MakeWebHost(std::string_view, const Settings& settings,
                                      std::string& error) {
    if (!PagePresent()) {
        error = "LUMI_DISPLAY=web: no page to draw in (under node, LUMI_DISPLAY=headless)";
        return nullptr;
    }
    TraceWriter trace;
    if (!trace.Open(settings.trace, error)) return nullptr;
    return std::make_unique<WebHost>(std::move(trace));
}

}  // namespace display
