// A real xterm with its default resources, under an X server of the test's
// own (Xvfb on a display it picks itself). Its keys: xdotool types them,
// and the probe program (key_probe.cpp) in the xterm writes the BIOS keys
// the PC read. By default xterm sends Alt-z as "ú"; with the mode the
// terminal backend sets it sends Esc z, which is Alt-Z for the PC. The
// keyboard is French, so é has a key of its own: xdotool would otherwise
// lend é a key for a moment, and a busy xterm reads that key after it is
// given back. Its pictures: as a VT340 it takes sixel, and a screenshot of
// the bundled logo shows the planes' colours where the picture is placed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/terminal/picture_place.h"
#include "display/terminal/tty.h"
#include "tests/display/x_display_fixture.h"
#include "tests/support/png_pixels.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

using xtest::Child;
using xtest::WaitMs;

// Waits until the file holds text (false after WaitMs, or when the process
// that should write it ended).
bool WaitForText(const std::string& path, const std::string& text, Child& writer) {
    for (int waited = 0; waited < WaitMs; waited += 20) {
        if (testsupport::FileText(path).find(text) != std::string::npos) return true;
        if (!writer.Running()) return testsupport::FileText(path).find(text) != std::string::npos;
        usleep(20000);
    }
    return false;
}

class RealXterm : public ::testing::Test {
  protected:
    void SetUp() override {
        // Never skipped: scripts/deps.sh installs them all.
        for (const char* tool : {"Xvfb", "xterm", "xdotool", "setxkbmap", "import"}) {
            tools_.push_back(testsupport::FindOnPath(tool));
            ASSERT_FALSE(tools_.back().empty()) << tool << " is not installed: run scripts/deps.sh";
        }
        ASSERT_TRUE(folder_.Make("lumi-xterm"));
        log_ = (folder_.Path() / "tools.log").string();
        const char* path = std::getenv("PATH");
        path_ = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
        std::string display, error;
        ASSERT_TRUE(server_.Start(tools_[0], "640x480x24", {path_}, log_, display, error))
            << error << ": " << testsupport::FileText(log_);
        // Nothing of the user's: no resources from home, the C locale in UTF-8.
        env_ = {path_, "DISPLAY=" + display, "HOME=" + folder_.Path().string(), "LC_ALL=C.UTF-8"};
        Child layout;
        ASSERT_TRUE(layout.Start({tools_[3], "fr"}, env_, log_));
        ASSERT_TRUE(layout.Wait(WaitMs)) << "setxkbmap hangs: " << testsupport::FileText(log_);
        ASSERT_TRUE(WIFEXITED(layout.status) && WEXITSTATUS(layout.status) == 0)
            << testsupport::FileText(log_);
    }

    // xdotool with the arguments, bounded.
    void Type(const std::vector<std::string>& args) { Run(tools_[2], args, log_); }

    // A tool with the arguments, bounded; its output into out.
    void Run(const std::string& tool, const std::vector<std::string>& args,
             const std::string& out) {
        std::vector<std::string> argv = {tool};
        argv.insert(argv.end(), args.begin(), args.end());
        Child child;
        ASSERT_TRUE(child.Start(argv, env_, out));
        ASSERT_TRUE(child.Wait(WaitMs)) << tool << " hangs: " << testsupport::FileText(log_);
        ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
            << tool << ": " << testsupport::FileText(out) << testsupport::FileText(log_);
    }

    std::vector<std::string> tools_;
    testsupport::TempFolder folder_;
    std::string log_, path_;
    std::vector<std::string> env_;
    xtest::XvfbServer server_;
};

TEST_F(RealXterm, AltKeysAndTypedAccentsReachThePcAsBiosKeys) {
    std::string keys = (folder_.Path() / "keys.txt").string();
    Child xterm;
    ASSERT_TRUE(xterm.Start({tools_[1], "-e", LUMI_KEY_PROBE, keys}, env_, log_));
    ASSERT_TRUE(WaitForText(keys, "ready\n", xterm)) << testsupport::FileText(log_);
    // A plain key first: once it is through, the xterm has taken the mode too.
    Type({"search", "--sync", "--onlyvisible", "--class", "xterm", "windowfocus", "--sync", "%1",
          "key", "x"});
    ASSERT_TRUE(WaitForText(keys, "78 2d\n", xterm))
        << testsupport::FileText(keys) << testsupport::FileText(log_);
    Type({"key", "alt+z", "alt+d"});
    Type({"key", "eacute"});
    Type({"key", "Return"});
    ASSERT_TRUE(xterm.Wait(WaitMs)) << "the probe did not end: " << testsupport::FileText(keys);
    // x, Alt-Z, Alt-D, é (CP437 82h), Enter.
    EXPECT_EQ(testsupport::FileText(keys), "ready\n78 2d\n00 2c\n00 20\n82 00\n0d 1c\n")
        << testsupport::FileText(log_);
}

// mlterm, as it starts with no settings of the user's (TERM=mlterm, MLTERM
// set): by default it sends Alt-n as "î", like xterm, and it takes the
// same mode.
TEST_F(RealXterm, MltermAltKeysReachThePcAsBiosKeys) {
    std::string mlterm = testsupport::FindOnPath("mlterm");
    ASSERT_FALSE(mlterm.empty()) << "mlterm is not installed: run scripts/deps.sh";
    std::string keys = (folder_.Path() / "keys.txt").string();
    Child terminal;
    ASSERT_TRUE(terminal.Start({mlterm, "-e", LUMI_KEY_PROBE, keys}, env_, log_));
    ASSERT_TRUE(WaitForText(keys, "ready\n", terminal)) << testsupport::FileText(log_);
    Type({"search", "--sync", "--onlyvisible", "--class", "mlterm", "windowfocus", "--sync", "%1",
          "key", "x"});
    ASSERT_TRUE(WaitForText(keys, "78 2d\n", terminal))
        << testsupport::FileText(keys) << testsupport::FileText(log_);
    Type({"key", "alt+n", "alt+z"});
    Type({"key", "Return"});
    ASSERT_TRUE(terminal.Wait(WaitMs)) << "the probe did not end: " << testsupport::FileText(keys);
    // x, Alt-N, Alt-Z, Enter.
    EXPECT_EQ(testsupport::FileText(keys), "ready\n78 2d\n00 31\n00 2c\n0d 1c\n")
        << testsupport::FileText(log_);
}

// An 80 x 24 xterm running lumidir. xterm allows its window operations
// only with a resource: with it, it says its size and grows a row for the
// PC's 25, and is 80 x 24 again once lumidir ends; by default it says
// nothing of its size, stays as it is and shows the notice. Its log holds
// what lumidir wrote.
TEST_F(RealXterm, GrowsForLumidirWhereItsWindowOperationsAreAllowed) {
    const std::string drive = std::string(LUMI_BUILD_DIR) + "/drive/C";
    const std::string lumidir = std::string(LUMI_BUILD_DIR) + "/bin/lumidir";
    const std::string geometry = (folder_.Path() / "geometry.txt").string();
    auto height = [&] {
        std::remove(geometry.c_str());  // the tool's output is added to the file
        Run(tools_[2],
            {"search", "--sync", "--onlyvisible", "--class", "xterm", "getwindowgeometry",
             "--shell"},
            geometry);
        std::istringstream lines(testsupport::FileText(geometry));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("HEIGHT=", 0) == 0) return std::atoi(line.c_str() + 7);
        return 0;
    };
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "window operations allowed" : "xterm's defaults");
        std::string name = allowed ? "allowed" : "default";
        const std::string start = (folder_.Path() / (name + "-start.txt")).string();
        const std::string go = (folder_.Path() / (name + "-go")).string();
        const std::string end = (folder_.Path() / (name + "-end.txt")).string();
        const std::string log = (folder_.Path() / (name + "-xterm.log")).string();
        // The size before and after, and lumidir held back until the
        // window's height before it is known.
        std::string script = "cd " + testsupport::ShellQuoted(drive) + " || exit 1\nstty size > " +
                             testsupport::ShellQuoted(start) + "\nwhile [ ! -e " +
                             testsupport::ShellQuoted(go) + " ]; do sleep 0.05; done\n" +
                             "COMSPEC='C:\\COMMAND.COM' LUMI_DISPLAY=terminal " +
                             testsupport::ShellQuoted(lumidir) +
                             " 'C:\\LUMIVENT\\*.*' 1\necho \"exit=$? $(stty size)\" > " +
                             testsupport::ShellQuoted(end) + "\nexec sleep 600\n";
        std::string run = (folder_.Path() / (name + ".sh")).string();
        std::ofstream(run) << script;
        std::vector<std::string> argv = {tools_[1], "-l", "-lf", log, "-geometry", "80x24"};
        if (allowed) argv.insert(argv.begin() + 1, {"-xrm", "XTerm*allowWindowOps: true"});
        argv.insert(argv.end(), {"-e", "/bin/sh", run});
        Child xterm;
        ASSERT_TRUE(xterm.Start(argv, env_, log_));
        ASSERT_TRUE(WaitForText(start, "24 80\n", xterm)) << testsupport::FileText(log_);
        int before = height();
        if (HasFatalFailure()) return;
        constexpr int Border = 2;  // xterm's inner border, each side
        int cell = (before - 2 * Border) / 24;
        ASSERT_GT(cell, 0) << testsupport::FileText(geometry);
        std::ofstream(go) << "";

        if (allowed) {
            int during = before;
            for (int waited = 0; waited < WaitMs && during == before; waited += 50) {
                ASSERT_TRUE(xterm.Running()) << testsupport::FileText(log_);
                usleep(50000);
                during = height();
                if (HasFatalFailure()) return;
            }
            EXPECT_EQ(during, before + cell) << "one row more for the PC's 25";
        } else {
            ASSERT_TRUE(WaitForText(log, "Terminal too small: 80 x 24", xterm))
                << testsupport::FileText(log);
            EXPECT_EQ(height(), before);
        }

        Type({"search", "--sync", "--onlyvisible", "--class", "xterm", "windowfocus", "--sync",
              "%1", "key", "Escape"});
        ASSERT_TRUE(WaitForText(end, "\n", xterm)) << testsupport::FileText(log_);
        EXPECT_EQ(testsupport::FileText(end), "exit=0 24 80\n");
        EXPECT_EQ(height(), before);
        std::string wrote = testsupport::FileText(log);
        EXPECT_EQ(wrote.find("too small") == std::string::npos, allowed);
        EXPECT_EQ(wrote.find("\x1b[8;") == std::string::npos, !allowed);
        xterm.Stop();
    }
}

// Sixel colours are percentages: a channel may come back a step off.
bool NearlySame(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 3)
            return false;
    return true;
}

TEST_F(RealXterm, Vt340ShowsTheLogoAsSixelInThePlanesColours) {
    const std::string drive = std::string(LUMI_BUILD_DIR) + "/drive/C";
    const std::string logoshow = std::string(LUMI_BUILD_DIR) + "/bin/logoshow";
    // The planes as the headless backend snaps them: the picture expected.
    testsupport::ProgramCall snap;
    snap.path = logoshow;
    snap.args = {"LUMIVENT\\BADGE.GIF"};
    snap.environment = {path_, "COMSPEC=C:\\COMMAND.COM", "LUMI_DISPLAY=headless",
                        "LUMI_KEYS=Snap:planes Enter", "LUMI_SNAP_DIR=" + folder_.Path().string()};
    snap.workingDir = drive;
    testsupport::ProgramResult snapped = testsupport::RunProgram(snap);
    ASSERT_EQ(snapped.exitCode, 0) << snapped.err;
    testsupport::PngPixels planes =
        testsupport::ReadPngFile((folder_.Path() / "planes.png").string());
    ASSERT_EQ(planes.width, 640);
    ASSERT_EQ(planes.height, 350);

    // The same logo in an xterm that is a VT340, the format left to the
    // terminal's answer.
    constexpr int Cols = 100, Rows = 30;
    std::string command = "cd " + testsupport::ShellQuoted(drive) +
                          " && COMSPEC='C:\\COMMAND.COM' exec " +
                          testsupport::ShellQuoted(logoshow) + " 'LUMIVENT\\BADGE.GIF'";
    Child xterm;
    ASSERT_TRUE(xterm.Start(
        {tools_[1], "-ti", "vt340", "-geometry", std::to_string(Cols) + "x" + std::to_string(Rows),
         "-e", "/bin/sh", "-c", command},
        env_, log_));
    // The window's text area: the window less xterm's inner border of 2 on each side.
    std::string geometry = (folder_.Path() / "geometry.txt").string();
    Run(tools_[2],
        {"search", "--sync", "--onlyvisible", "--class", "xterm", "getwindowgeometry", "--shell"},
        geometry);
    if (HasFatalFailure()) return;
    std::istringstream lines(testsupport::FileText(geometry));
    int x = 0, y = 0, width = 0, height = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
    }
    constexpr int Border = 2;
    ASSERT_GT(width, 2 * Border) << testsupport::FileText(geometry);
    int cellWidth = (width - 2 * Border) / Cols, cellHeight = (height - 2 * Border) / Rows;
    WindowSize size{Cols, Rows, Cols * cellWidth, Rows * cellHeight};
    PicturePlace place = PlacePicture(PictureFormat::Sixel, size);
    int left = x + Border + place.col * cellWidth, top = y + Border + place.row * cellHeight;

    // Sample points of a grid, each where the planes are one colour for
    // three pixels around, so a screen pixel off either way does not count.
    struct Sample {
        int px, py;  // in the planes
        int sx, sy;  // on the screen
    };
    std::vector<Sample> samples;
    for (int py = 3; py < 347; py += 7)
        for (int px = 3; px < 637; px += 9) {
            bool even = true;
            for (int dy = -3; dy <= 3 && even; ++dy)
                for (int dx = -3; dx <= 3 && even; ++dx)
                    even = planes.At(px + dx, py + dy) == planes.At(px, py);
            if (!even) continue;
            samples.push_back({px, py, left + (2 * px + 1) * place.width / 1280,
                               top + (2 * py + 1) * place.height / 700});
        }
    ASSERT_GT(samples.size(), 1000u);
    std::string shot = (folder_.Path() / "shot.png").string();
    std::string mismatch;
    for (int waited = 0; waited < WaitMs; waited += 200) {
        ASSERT_TRUE(xterm.Running()) << testsupport::FileText(log_);
        Run(tools_[4], {"-window", "root", "png:" + shot}, log_);
        if (HasFatalFailure()) return;
        testsupport::PngPixels screen = testsupport::ReadPngFile(shot);
        mismatch.clear();
        int wrong = 0;
        for (const Sample& s : samples) {
            if (s.sx >= screen.width || s.sy >= screen.height) {
                wrong = 1;
                mismatch = "off the screen";
                break;
            }
            uint32_t want = planes.At(s.px, s.py), got = screen.At(s.sx, s.sy);
            if (!NearlySame(want, got) && wrong++ < 5) {
                std::ostringstream said;
                said << std::hex << "planes " << std::dec << s.px << "," << s.py << " want "
                     << std::hex << want << " screen " << std::dec << s.sx << "," << s.sy << " got "
                     << std::hex << got << "\n";
                mismatch += said.str();
            }
        }
        if (wrong == 0) break;
        usleep(200000);
    }
    EXPECT_EQ(mismatch, "") << "cells " << cellWidth << "x" << cellHeight << ", picture at " << left
                            << "," << top << " " << place.width << "x" << place.height;
}

}  // namespace
}  // namespace display
