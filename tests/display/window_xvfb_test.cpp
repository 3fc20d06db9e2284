// The window backend on a real X server of the test's own (Xvfb, SDL's X11
// driver): the window's pixels, taken from the X server, against the PC's
// screen as the headless backend dumps it (the planes of the bundled logo;
// lumidir's cells through the font); keys and clicks sent by xdotool
// against the BIOS pairs and driver counts the PC read; a tone recorded by
// SDL's disk audio driver against the frequency and length programmed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/screen_dump.h"
#include "display/window/font.h"
#include "display/window/screen.h"
#include "pc/cp437.h"
#include "tests/display/window_x_client.h"
#include "tests/display/x_display_fixture.h"
#include "tests/support/png_pixels.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

using xtest::WaitMs;

std::string Built(const std::string& relative) {
    return std::string(LUMI_BUILD_DIR) + "/" + relative;
}

// The programs and tools start with no controlling terminal: the
// programs' default must not find one.
xtest::ChildOptions Detached(const std::string& folder = "") {
    return {folder, -1, true};
}

// For the sanitizer build: the memory SDL's D-Bus keeps is not ours.
std::string LeakSuppressions() {
    return std::string("LSAN_OPTIONS=suppressions=") + LUMI_SOURCE_DIR +
           "/tests/display/window_lsan.supp";
}

class WindowOnXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        // Never skipped: scripts/deps.sh installs them all.
        for (const char* tool : {"Xvfb", "xdotool"}) {
            tools_.push_back(testsupport::FindOnPath(tool));
            ASSERT_FALSE(tools_.back().empty()) << tool << " is not installed: run scripts/deps.sh";
        }
        ASSERT_TRUE(folder_.Make("lumi-window"));
        log_ = (folder_.Path() / "tools.log").string();
        const char* path = std::getenv("PATH");
        std::string pathEntry = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
        std::string error;
        ASSERT_TRUE(server_.Start(tools_[0], "1024x768x24", {pathEntry}, log_, display_, error))
            << error << ": " << testsupport::FileText(log_);
        env_ = {pathEntry,        "DISPLAY=" + display_, "HOME=" + folder_.Path().string(),
                "LC_ALL=C.UTF-8", "SDL_VIDEODRIVER=x11", LeakSuppressions()};
    }

    // xdotool with the arguments, bounded; its standard output.
    std::string Xdotool(const std::vector<std::string>& args) {
        std::string out = (folder_.Path() / "xdotool.out").string();
        unlink(out.c_str());
        std::vector<std::string> argv = {tools_[1]};
        argv.insert(argv.end(), args.begin(), args.end());
        xtest::Child xdotool;
        EXPECT_TRUE(xdotool.Start(argv, env_, out, Detached()));
        EXPECT_TRUE(xdotool.Wait(WaitMs)) << "xdotool hangs";
        EXPECT_TRUE(WIFEXITED(xdotool.status) && WEXITSTATUS(xdotool.status) == 0)
            << testsupport::FileText(out);
        return testsupport::FileText(out);
    }

    // The window named title, once it is there.
    unsigned long FindWindow(const std::string& title) {
        std::string id = Xdotool({"search", "--sync", "--name", "^" + title + "$"});
        return std::strtoul(id.c_str(), nullptr, 10);
    }

    // Grabs until expected(width, height, pixels) finds no difference (0), or
    // WaitMs pass; the differences of the last grab.
    template <typename Compare>
    long WaitForPixels(unsigned long window, Compare compare) {
        long differences = -1;
        for (int waited = 0; waited < WaitMs; waited += 100) {
            int width = 0, height = 0;
            std::vector<uint32_t> pixels;
            if (GrabWindowPixels(display_, window, width, height, pixels)) {
                differences = compare(width, height, pixels);
                if (differences == 0) return 0;
            }
            usleep(100000);
        }
        return differences;
    }

    std::vector<std::string> tools_;
    testsupport::TempFolder folder_;
    std::string log_, display_;
    std::vector<std::string> env_;
    xtest::XvfbServer server_;
};

// The window's screen rectangle of 640 x 480 (the PC's 4:3 at scale 1, in
// the window's first size), each window row showing frame row
// y * frameHeight / 480 and each column frame column x * frameWidth / 640.
int FrameRowOf(int y, int frameHeight) {
    return y * frameHeight / 480;
}

TEST_F(WindowOnXvfb, TheBundledLogoShowsPixelForPixelAsThePlanesAtFourToThree) {
    // The planes: the headless backend's picture of the same run.
    std::vector<std::string> headless = env_;
    headless.push_back("LUMI_DISPLAY=headless");
    headless.push_back("LUMI_KEYS=Wait:200 Snap:logo Esc");
    headless.push_back("LUMI_SNAP_DIR=" + folder_.Path().string());
    testsupport::ProgramResult run =
        testsupport::RunProgram({Built("bin/logoshow"), {}, headless, folder_.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testsupport::PngPixels planes =
        testsupport::ReadPngFile((folder_.Path() / "logo.png").string());
    ASSERT_FALSE(planes.pixels.empty());
    ASSERT_EQ(planes.width, 640);
    ASSERT_EQ(planes.height, 350);

    std::vector<std::string> window = env_;
    window.push_back("LUMI_DISPLAY=window");
    xtest::Child program;
    std::string log = (folder_.Path() / "logoshow.log").string();
    ASSERT_TRUE(
        program.Start({Built("bin/logoshow")}, window, log, Detached(folder_.Path().string())));
    unsigned long id = FindWindow("LOGOSHOW");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    // SDL2 is opened for the window alone (a terminal run maps none of it).
    std::string maps = testsupport::FileText("/proc/" + std::to_string(program.Pid()) + "/maps");
    EXPECT_NE(maps.find("libSDL2"), std::string::npos) << maps;
    long differences =
        WaitForPixels(id, [&](int width, int height, const std::vector<uint32_t>& px) {
            if (width != 640 || height != 480) return -2L;
            long count = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (px[static_cast<size_t>(y) * width + x] != planes.At(x, FrameRowOf(y, 350)))
                        ++count;
            return count;
        });
    EXPECT_EQ(differences, 0) << testsupport::FileText(log);
    Xdotool({"windowfocus", "--sync", std::to_string(id), "key", "Escape"});
    EXPECT_TRUE(program.Wait(WaitMs)) << testsupport::FileText(log);
}

TEST_F(WindowOnXvfb, LumidirsTextScreenShowsCellForCellAsVideoMemoryThroughTheFont) {
    // The cells: the headless backend's dump of the same browse, of a
    // folder of the test's own that nothing else writes into.
    std::filesystem::path list = folder_.Path() / "list";
    std::filesystem::create_directory(list);
    for (const char* name : {"ALPHA.TXT", "BETA.DAT", "GAMMA"}) {
        FILE* file = std::fopen((list / name).c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    std::vector<std::string> headless = env_;
    headless.push_back("LUMI_DISPLAY=headless");
    headless.push_back("LUMI_KEYS=Wait:200 Snap:cells Esc");
    headless.push_back("LUMI_SNAP_DIR=" + folder_.Path().string());
    testsupport::ProgramResult run =
        testsupport::RunProgram({Built("bin/lumidir"), {"*.*", "1"}, headless, list.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ScreenImage cells;
    std::string error;
    ASSERT_TRUE(ParseTextDump(testsupport::FileText(folder_.Path() / "cells.txt"), cells, error))
        << error;
    ASSERT_EQ(cells.rows, 25);

    std::vector<std::string> window = env_;
    window.push_back("LUMI_DISPLAY=window");
    xtest::Child program;
    std::string log = (folder_.Path() / "lumidir.log").string();
    ASSERT_TRUE(
        program.Start({Built("bin/lumidir"), "*.*", "1"}, window, log, Detached(list.string())));
    unsigned long id = FindWindow("LUMIDIR");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    // The VGA's 8 x 16 cells, 640 x 400, shown on 480 rows. The cursor's
    // cell blinks and the clock (row 1 from column 67) ticks: both are left out.
    long differences =
        WaitForPixels(id, [&](int width, int height, const std::vector<uint32_t>& px) {
            if (width != 640 || height != 480) return -2L;
            long count = 0;
            for (int y = 0; y < height; ++y) {
                int frameRow = FrameRowOf(y, 400), row = frameRow / 16;
                for (int x = 0; x < width; ++x) {
                    int col = x / 8;
                    if (row == cells.cursorRow - 1 && col == cells.cursorCol - 1) continue;
                    if (row == 0 && col >= 66) continue;
                    size_t at = (static_cast<size_t>(row) * 80 + col) * 2;
                    uint8_t ch = cells.cells[at], attr = cells.cells[at + 1];
                    bool on = GlyphRows(16, ch)[frameRow % 16] & (0x80 >> (x % 8));
                    uint32_t want = TextColour(on ? attr & 0x0F : (attr >> 4) & 0x07);
                    if (px[static_cast<size_t>(y) * width + x] != want) ++count;
                }
            }
            return count;
        });
    EXPECT_EQ(differences, 0) << testsupport::FileText(log);
    Xdotool({"windowfocus", "--sync", std::to_string(id), "key", "Escape"});
    EXPECT_TRUE(program.Wait(WaitMs)) << testsupport::FileText(log);
}

// xdotool's click lets the button go 12 ms after the press, within one of
// the window's polls: the browser must still take it as a click.
TEST_F(WindowOnXvfb, AQuickClickInLumidirsWindowChoosesTheFile) {
    std::filesystem::path list = folder_.Path() / "list";
    std::filesystem::create_directory(list);
    std::ofstream(list / "only.txt") << "x";
    std::filesystem::path chosen = folder_.Path() / "chosen";
    std::vector<std::string> window = env_;
    window.push_back("LUMI_DISPLAY=window");
    window.push_back("LUMI_CHOSEN_FILE=" + chosen.string());
    // The folder is drive C's root: no ".." before the file, the bar is on it.
    window.push_back("LUMI_DRIVE_C=" + list.string());
    xtest::Child program;
    std::string log = (folder_.Path() / "lumidir.log").string();
    ASSERT_TRUE(
        program.Start({Built("bin/lumidir"), "*.*", "1"}, window, log, Detached(list.string())));
    unsigned long id = FindWindow("LUMIDIR");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    std::string name = std::to_string(id);
    Xdotool({"windowfocus", "--sync", name, "mousemove", "--window", name, "320", "240"});
    // The move is taken in a turn of its own: motion in the click's turn wins over it.
    usleep(300000);
    Xdotool({"click", "1"});
    EXPECT_TRUE(program.Wait(WaitMs))
        << "the click did not end the browse: " << testsupport::FileText(log);
    EXPECT_EQ(testsupport::FileText(chosen), (list / "only.txt").string());
}

TEST_F(WindowOnXvfb, TheCursorBlinksInItsCellInTheForegroundColour) {
    std::vector<std::string> headless = env_;
    headless.push_back("LUMI_DISPLAY=headless");
    headless.push_back("LUMI_KEYS=Wait:200 Snap:cells Esc");
    headless.push_back("LUMI_SNAP_DIR=" + folder_.Path().string());
    // The text logo on the bundled drive: a screen that leaves the cursor shown.
    std::string drive = Built("drive/C");
    headless.push_back("COMSPEC=C:\\COMMAND.COM");
    testsupport::ProgramResult run =
        testsupport::RunProgram({Built("bin/logoshow"), {"LUMIVENT\\LOGO.LGO"}, headless, drive});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ScreenImage cells;
    std::string error;
    ASSERT_TRUE(ParseTextDump(testsupport::FileText(folder_.Path() / "cells.txt"), cells, error))
        << error;
    int row = cells.cursorRow - 1, col = cells.cursorCol - 1;
    ASSERT_GE(row, 0);
    ASSERT_GE(col, 0);
    size_t at = (static_cast<size_t>(row) * 80 + col) * 2;
    uint8_t ch = cells.cells[at], attr = cells.cells[at + 1];

    std::vector<std::string> window = env_;
    window.push_back("LUMI_DISPLAY=window");
    window.push_back("COMSPEC=C:\\COMMAND.COM");
    xtest::Child program;
    std::string log = (folder_.Path() / "logoshow.log").string();
    ASSERT_TRUE(
        program.Start({Built("bin/logoshow"), "LUMIVENT\\LOGO.LGO"}, window, log, Detached(drive)));
    unsigned long id = FindWindow("LOGOSHOW");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    // Each grab of the cell shows the glyph (cursor off) or the glyph with
    // the cursor's scan lines in the foreground colour (cursor on); both are seen.
    bool seenOff = false, seenOn = false, other = false;
    for (int grab = 0; grab < 200 && !(seenOff && seenOn); ++grab) {
        int width = 0, height = 0;
        std::vector<uint32_t> px;
        if (!GrabWindowPixels(display_, id, width, height, px) || width != 640 || height != 480) {
            usleep(20000);
            continue;
        }
        long differ = 0, wrong = 0;
        for (int y = 0; y < height; ++y) {
            int frameRow = FrameRowOf(y, 400);
            if (frameRow / 16 != row) continue;
            for (int x = col * 8; x < col * 8 + 8; ++x) {
                bool on = GlyphRows(16, ch)[frameRow % 16] & (0x80 >> (x % 8));
                uint32_t want = TextColour(on ? attr & 0x0F : (attr >> 4) & 0x07);
                uint32_t got = px[static_cast<size_t>(y) * width + x];
                if (got == want) continue;
                ++differ;
                // The cursor's scan lines, 8 to a cell, on the cell's 16 rows.
                bool inShape = frameRow % 16 >= cells.cursorTop * 2 &&
                               frameRow % 16 < (cells.cursorBottom + 1) * 2;
                if (got != TextColour(attr & 0x0F) || !inShape) ++wrong;
            }
        }
        if (wrong > 0) other = true;
        if (differ == 0) seenOff = true;
        if (differ > 0 && wrong == 0) seenOn = true;
        usleep(20000);
    }
    EXPECT_TRUE(seenOff);
    EXPECT_TRUE(seenOn);
    EXPECT_FALSE(other) << "the cursor's cell showed a colour of neither phase";
    Xdotool({"windowfocus", "--sync", std::to_string(id), "key", "Escape"});
    EXPECT_TRUE(program.Wait(WaitMs)) << testsupport::FileText(log);
}

TEST_F(WindowOnXvfb, KeysAndClicksReachThePcAsBiosPairsAndDriverCounts) {
    std::string keys = (folder_.Path() / "keys.txt").string();
    std::string log = (folder_.Path() / "probe.log").string();
    xtest::Child probe;
    ASSERT_TRUE(probe.Start({LUMI_WINDOW_PROBE, "keys", keys}, env_, log, Detached()));
    unsigned long id = FindWindow("WINDOW_PROBE");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    std::string window = std::to_string(id);
    Xdotool({"windowfocus", "--sync", window});
    // A plain key first: once it is through, the window takes input.
    Xdotool({"key", "--window", window, "x"});
    for (int waited = 0; waited < WaitMs; waited += 20) {
        if (testsupport::FileText(keys).find("78 2d\n") != std::string::npos) break;
        usleep(20000);
    }
    Xdotool({"key", "a", "shift+a", "ctrl+a", "alt+z", "F1", "shift+F1", "ctrl+F1", "alt+F1", "F12",
             "ctrl+Home", "ctrl+End", "shift+Tab", "KP_Up", "Up", "Delete", "BackSpace", "Escape"});
    // The pointer: somewhere, then 80 to the right and 40 down; two left
    // clicks and a right one.
    Xdotool({"mousemove", "--window", window, "100", "100"});
    usleep(200000);
    Xdotool({"key", "m"});
    Xdotool({"mousemove", "--window", window, "180", "140"});
    usleep(200000);
    Xdotool({"click", "1", "click", "1", "click", "3"});
    usleep(200000);
    Xdotool({"key", "Return"});
    ASSERT_TRUE(probe.Wait(WaitMs)) << "the probe did not end: " << testsupport::FileText(keys);
    std::string got = testsupport::FileText(keys);
    size_t m = got.find("6d 32\nmouse "), enter = got.find("0d 1c\nmouse ");
    ASSERT_NE(m, std::string::npos) << got;
    ASSERT_NE(enter, std::string::npos) << got;
    EXPECT_EQ(
        got.substr(0, m),
        "ready\n78 2d\n"
        "61 1e\n41 1e\n01 1e\n00 2c\n"          // a, A, Ctrl-A, Alt-Z
        "00 3b\n00 54\n00 5e\n00 68\n"          // F1 plain, Shift, Ctrl, Alt
        "00 86\n00 77\n00 75\n00 0f\n"          // F12, Ctrl-Home, Ctrl-End, Shift-Tab
        "00 48\n00 48\n00 53\n08 0e\n1b 01\n")  // keypad 8 (no Num Lock), Up, Del, Backspace, Esc
        << testsupport::FileText(log);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, left0 = -1, right0 = -1, left = 0, right = 0;
    ASSERT_EQ(std::sscanf(got.c_str() + m, "6d 32\nmouse %d %d %d %d", &x0, &y0, &left0, &right0),
              4);
    ASSERT_EQ(std::sscanf(got.c_str() + enter, "0d 1c\nmouse %d %d %d %d", &x1, &y1, &left, &right),
              4);
    // The driver's pixels: 640 across the 640 window columns, 200 down the
    // 480 rows (8 a cell of 16 frame rows on 400 frame rows).
    EXPECT_EQ(x1 - x0, 80);
    EXPECT_EQ(y1 - y0, (140 * 400 / 480) / 2 - (100 * 400 / 480) / 2);
    EXPECT_EQ(left0, 0);
    EXPECT_EQ(right0, 0);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

// What the program drew just before a wait shows as the wait begins, not
// a present's pace later: the probe draws an A right after a blank screen,
// waits less than the pace, then stops looking at the window.
TEST_F(WindowOnXvfb, WhatIsDrawnBeforeAWaitShowsAsItBegins) {
    std::string waited = (folder_.Path() / "waited.txt").string();
    std::string log = (folder_.Path() / "probe.log").string();
    xtest::Child probe;
    ASSERT_TRUE(probe.Start({LUMI_WINDOW_PROBE, "wait", waited}, env_, log, Detached()));
    unsigned long id = FindWindow("WINDOW_PROBE");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    for (int wait = 0; wait < WaitMs && testsupport::FileText(waited).empty(); wait += 20)
        usleep(20000);
    ASSERT_EQ(testsupport::FileText(waited), "waited\n") << testsupport::FileText(log);
    // The first cell's pixels (8 x 16 of a 640 x 400 frame on 480 rows):
    // the A's blue background where the glyph is off.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(GrabWindowPixels(display_, id, width, height, pixels));
    ASSERT_EQ(width, 640);
    long blue = 0;
    for (int y = 0; y < 16 * 480 / 400; ++y)
        for (int x = 0; x < 8; ++x)
            if (pixels[static_cast<size_t>(y) * width + x] == TextColour(1)) ++blue;
    EXPECT_GT(blue, 0) << "the A was still held back when the wait ended";
}

TEST_F(WindowOnXvfb, ATonePlaysAsASquareWaveOfItsFrequencyAndLength) {
    std::string wave = (folder_.Path() / "tone.raw").string();
    std::vector<std::string> env = env_;
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + wave);
    std::string log = (folder_.Path() / "probe.log").string();
    xtest::Child probe;
    ASSERT_TRUE(probe.Start({LUMI_WINDOW_PROBE, "tone", "800", "200"}, env, log, Detached()));
    ASSERT_TRUE(probe.Wait(WaitMs)) << testsupport::FileText(log);
    ASSERT_TRUE(WIFEXITED(probe.status) && WEXITSTATUS(probe.status) == 0)
        << testsupport::FileText(log);
    // 16-bit mono samples at 44100 a second: the sound between the first
    // and the last sample that is not silence, and its sign changes.
    std::string bytes = testsupport::FileText(wave);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    size_t first = 0, last = samples.size();
    while (first < samples.size() && samples[first] == 0) ++first;
    while (last > first && samples[last - 1] == 0) --last;
    ASSERT_LT(first, last) << "no sound recorded: " << testsupport::FileText(log);
    double seconds = static_cast<double>(last - first) / 44100;
    int changes = 0;
    for (size_t i = first + 1; i < last; ++i)
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
    double frequency = (changes + 1) / 2.0 / seconds;
    EXPECT_NEAR(seconds * 1000, 200, 10);
    EXPECT_NEAR(frequency, 800, 8);
}

TEST_F(WindowOnXvfb, WithoutATerminalTheDefaultIsTheWindowAndClosingItIsCtrlC) {
    xtest::Child program;
    std::string log = (folder_.Path() / "lumidir.log").string();
    // No LUMI_DISPLAY, no terminal (a session of its own), a display.
    ASSERT_TRUE(program.Start({Built("bin/lumidir"), "*.*", "1"}, env_, log,
                              Detached(folder_.Path().string())));
    unsigned long id = FindWindow("LUMIDIR");
    ASSERT_NE(id, 0ul) << testsupport::FileText(log);
    ASSERT_TRUE(AskWindowToClose(display_, id));
    ASSERT_TRUE(program.Wait(WaitMs)) << "closing the window did not end it";
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 255);
    // The console's ^C line outlives the window, on standard output.
    EXPECT_NE(testsupport::FileText(log).find("^C"), std::string::npos)
        << testsupport::FileText(log);
}

TEST_F(WindowOnXvfb, TheConsolesLastLinesReachStandardOutputAtExit) {
    std::ofstream(folder_.Path() / "BAD.GIF") << "GIF89a and no more";
    std::vector<std::string> window = env_;
    window.push_back("LUMI_DISPLAY=window");
    window.push_back("SDL_AUDIODRIVER=disk");
    window.push_back("SDL_DISKAUDIOFILE=" + (folder_.Path() / "bell.raw").string());
    testsupport::ProgramCall call{
        Built("bin/logoshow"), {"BAD.GIF"}, window, folder_.Path().string()};
    call.ownSession = true;
    testsupport::ProgramResult run = testsupport::RunProgram(call);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Not a valid GIF file."), std::string::npos) << run.out << run.err;
    // The bell before it sounded as the BIOS's beep, not as nothing.
    EXPECT_NE(testsupport::FileText(folder_.Path() / "bell.raw").find_first_not_of('\0'),
              std::string::npos);
}

TEST(WindowChoice, AWindowAskedForWhereNoneOpensEndsTheStartWithALine) {
    testsupport::TempFolder folder("lumi-nowindow");
    std::vector<std::string> env =
        testsupport::OwnEnvironmentWithout({"LUMI_", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_"});
    env.push_back("LUMI_DISPLAY=window");
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back(LeakSuppressions());
    testsupport::ProgramCall call{Built("bin/logoshow"), {}, env, folder.Path().string()};
    call.ownSession = true;
    testsupport::ProgramResult run = testsupport::RunProgram(call);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("logoshow: LUMI_DISPLAY=window: no window can open (", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace display
