// A program of the tests for an X server to run (window_xvfb_test): the
// window backend starts as a program's would, in 25 rows of text.
//   window_probe keys FILE: every BIOS key the PC reads goes to FILE as
//     "ch scan" in hex, a line each, after "ready"; after m and Enter a
//     line "mouse X Y LEFT RIGHT" follows (the driver's position and press
//     counts); Enter ends the run, as 60 seconds without it do.
//   window_probe tone HZ MS: the speaker sounds the tone, and the run ends.
//   window_probe wait FILE: a blank text screen is shown, then at once a
//     white A on blue in the first cell, then a wait of 5 ms; "waited" goes
//     to FILE and the probe sleeps 30 seconds without looking at the window.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/window/host.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "pc/video.h"

namespace {

int Keys(const char* path) {
    FILE* out = std::fopen(path, "w");
    if (!out) return 2;
    pc::Regs reset;
    pc::Int33(reset);  // the driver reset: the pointer at the screen's centre
    // A text screen to draw, so the window shows the PC from the start.
    pc::Video().fullScreen = true;
    std::fputs("ready\n", out);
    std::fflush(out);
    int64_t end = pc::MonotonicMs() + 60000;
    while (pc::MonotonicMs() < end) {
        if (!pc::BiosKeyWaiting()) continue;
        pc::KeyPair key = pc::BiosReadKey();
        std::fprintf(out, "%02x %02x\n", key.ch, key.scan);
        if (key.ch == 'm' || key.ch == '\r') {
            const pc::MouseState& m = pc::Mouse();
            std::fprintf(out, "mouse %d %d %d %d\n", m.x, m.y, m.counts[0].presses,
                         m.counts[1].presses);
        }
        if (key.ch == '\r') break;
        std::fflush(out);
    }
    std::fclose(out);
    return 0;
}

// The A is drawn well within a present's pace of the blank screen before
// it, and the wait is shorter than the pace: it shows only when a wait
// presents what was drawn before it.
int Wait(const char* path) {
    pc::Video().fullScreen = true;
    pc::Host& host = pc::TheHost();
    host.Poll(20);
    pc::PokeWord(pc::ColourSegment, 0, 0x1F41);
    host.Poll(5);
    FILE* out = std::fopen(path, "w");
    if (!out) return 2;
    std::fputs("waited\n", out);
    std::fclose(out);
    pc::SleepMs(30000);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (!(((mode == "keys" || mode == "wait") && argc == 3) || (mode == "tone" && argc == 4))) {
        std::fprintf(stderr, "usage: window_probe keys FILE | tone HZ MS | wait FILE\n");
        return 2;
    }
    display::WindowConfig config;
    config.program = "window_probe";
    std::string error;
    std::unique_ptr<pc::Host> host = display::MakeWindowHostWith(config, error);
    if (!host) {
        std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return 2;
    }
    pc::StartPc(pc::PcSettings{}, host.get(), 100000);
    pc::StartConsole();
    int code = 0;
    if (mode == "keys")
        code = Keys(argv[2]);
    else if (mode == "wait")
        code = Wait(argv[2]);
    else
        pc::Tone(std::atoi(argv[2]), std::atoi(argv[3]));
    host->Finish(code);
    return code;
}
