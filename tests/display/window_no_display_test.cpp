// The window where no display server answers: DISPLAY naming a display
// nobody serves, no DISPLAY at all, WAYLAND_DISPLAY naming no socket. A
// window asked for ends the start at once with its one line; the default
// choice without a terminal falls back to headless. SDL's drivers that show
// nothing (offscreen, dummy) would otherwise "open" a window and the
// program would wait in it for good: each run is bounded, so that shows as
// a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/headless/host.h"
#include "display/window/host.h"
#include "tests/display/x_display_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

namespace fs = std::filesystem;

std::string Built(const std::string& relative) {
    return std::string(LUMI_BUILD_DIR) + "/" + relative;
}

// An X display number no server holds: neither its socket nor its lock.
std::string DeadXDisplay() {
    for (int n = 99;; ++n) {
        std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> settings;
    int code;
    std::string err;     // the whole of what the program wrote
    std::string reason;  // "": err is exact; else err is the no-window line naming this
};

// Every case's program started at once (no terminal: a session of its own),
// then each waited for, so that a hang costs one bound, not one a case.
void RunCases(const std::vector<Case>& cases, const fs::path& folder) {
    std::vector<std::string> env = testsupport::OwnEnvironmentWithout(
        {"LUMI_", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_", "XDG_RUNTIME_DIR="});
    // The sanitizer build: D-Bus's memory is SDL's, and its count of
    // suppressed leaks is no line of the program's.
    env.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(LUMI_SOURCE_DIR) +
                  "/tests/display/window_lsan.supp");
    std::vector<std::unique_ptr<xtest::Child>> children;
    for (const Case& c : cases) {
        std::vector<std::string> caseEnv = env;
        caseEnv.insert(caseEnv.end(), c.settings.begin(), c.settings.end());
        children.push_back(std::make_unique<xtest::Child>());
        EXPECT_TRUE(children.back()->Start({Built(std::string("bin/") + c.program)}, caseEnv,
                                           (folder / (std::string(c.name) + ".log")).string(),
                                           {folder.string(), -1, true}));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xtest::WaitMs);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        xtest::Child& child = *children[i];
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        bool ended = child.Wait(std::max(static_cast<int>(left.count()), 0));
        child.Stop();
        std::string err = testsupport::FileText(folder / (std::string(c.name) + ".log"));
        if (!ended) {
            ADD_FAILURE() << "still running; it wrote: " << err;
            continue;
        }
        if (!WIFEXITED(child.status)) {
            ADD_FAILURE() << "killed by a signal; it wrote: " << err;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(child.status), c.code) << err;
        if (c.reason.empty()) {
            EXPECT_EQ(err, c.err);
            continue;
        }
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
        EXPECT_NE(err.find(c.reason, c.err.size()), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(err.substr(err.size() - 2), ")\n") << err;
    }
}

TEST(WindowWithoutDisplay, AWindowAskedForEndsTheStartWithOneLine) {
    testsupport::TempFolder folder("lumi-nodisplay");
    const std::string x = "DISPLAY=" + DeadXDisplay();
    const std::string wayland = "WAYLAND_DISPLAY=lumi-no-compositor";
    // Where the Wayland client library looks for the socket: no socket there.
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder.Path().string();
    const std::string line = "logoshow: LUMI_DISPLAY=window: no window can open (";
    const std::string window = "LUMI_DISPLAY=window";
    RunCases(
        {
            {"NoServerOnTheXDisplay", "logoshow", {window, x}, 2, line, x},
            {"NoDisplaySet", "logoshow", {window}, 2, line, "DISPLAY"},
            {"NoCompositorOnTheSocket", "logoshow", {window, wayland, runtime}, 2, line, wayland},
            {"NeitherAnswers", "logoshow", {window, x, wayland, runtime}, 2, line, wayland},
            // The client library's own complaint would be a second line.
            {"NoRuntimeFolderForTheSocket",
             "logoshow",
             {window, wayland},
             2,
             line,
             "XDG_RUNTIME_DIR"},
            // A driver that shows nothing is no window, even when asked for by name.
            {"OffscreenDriverNamed",
             "logoshow",
             {window, x, "SDL_VIDEODRIVER=offscreen"},
             2,
             line,
             "SDL_VIDEODRIVER=offscreen"},
        },
        folder.Path());
}

TEST(WindowWithoutDisplay, TheDefaultWithoutATerminalFallsBackToHeadless) {
    testsupport::TempFolder folder("lumi-nodisplay");
    const std::string x = "DISPLAY=" + DeadXDisplay();
    const std::string wayland = "WAYLAND_DISPLAY=lumi-no-compositor";
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder.Path().string();
    const std::string noTerminal =
        ": no terminal to read keys from; to run without one, set LUMI_DISPLAY=headless and the "
        "keys in LUMI_KEYS\n";
    RunCases(
        {
            {"NoServerOnTheXDisplay",
             "logoshow",
             {x},
             NoTerminalExitCode,
             "logoshow" + noTerminal,
             ""},
            {"NoCompositorOnTheSocket",
             "logoshow",
             {wayland},
             NoTerminalExitCode,
             "logoshow" + noTerminal,
             ""},
            {"NeitherAnswers",
             "logoshow",
             {x, wayland},
             NoTerminalExitCode,
             "logoshow" + noTerminal,
             ""},
        },
        folder.Path());
}

// Which drivers a window is tried with: those that show one, whose server
// the environment names, in SDL_VIDEODRIVER's order when it has one.
TEST(WindowWithoutDisplay, OnlyDriversThatShowAWindowAreTried) {
    struct DriverCase {
        const char* name;
        std::vector<std::string> environment;
        std::vector<std::string> drivers;  // "name server"
        std::string reason;                // a part of it, when drivers is empty
    } cases[] = {
        {"XOnly", {"DISPLAY=:0"}, {"x11 DISPLAY=:0"}, ""},
        {"WaylandOnly",
         {"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/run/user/1"},
         {"wayland WAYLAND_DISPLAY=wayland-0"},
         ""},
        {"BothXFirst",
         {"WAYLAND_DISPLAY=w", "XDG_RUNTIME_DIR=/r", "DISPLAY=:1"},
         {"x11 DISPLAY=:1", "wayland WAYLAND_DISPLAY=w"},
         ""},
        {"EmptyValuesAreUnset", {"DISPLAY=", "WAYLAND_DISPLAY="}, {}, "neither DISPLAY nor"},
        {"NothingSet", {"HOME=/"}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"SocketNameWithoutRuntimeFolder", {"WAYLAND_DISPLAY=w"}, {}, "XDG_RUNTIME_DIR"},
        {"SocketPathNeedsNoRuntimeFolder",
         {"WAYLAND_DISPLAY=/run/w"},
         {"wayland WAYLAND_DISPLAY=/run/w"},
         ""},
        {"SdlOrderKept",
         {"DISPLAY=:0", "WAYLAND_DISPLAY=/w", "SDL_VIDEODRIVER=Wayland,dummy,X11,wayland"},
         {"wayland WAYLAND_DISPLAY=/w", "x11 DISPLAY=:0"},
         ""},
        {"SdlNamesOneOfTwo",
         {"DISPLAY=:0", "WAYLAND_DISPLAY=/w", "SDL_VIDEODRIVER=x11"},
         {"x11 DISPLAY=:0"},
         ""},
        {"SdlNamesOneNotSet", {"DISPLAY=:0", "SDL_VIDEODRIVER=wayland"}, {}, "wayland"},
        {"SdlNamesOnlyHiddenOnes",
         {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen,dummy,KMSDRM,evdev"},
         {},
         "SDL_VIDEODRIVER=offscreen,dummy,KMSDRM,evdev"},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        std::vector<std::string> got;
        for (const WindowDriver& driver : WindowDrivers(c.environment, reason))
            got.push_back(driver.name + " " + driver.server);
        EXPECT_EQ(got, c.drivers);
        EXPECT_EQ(WindowDisplayPresent(c.environment), !c.drivers.empty());
        if (c.drivers.empty()) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

}  // namespace
}  // namespace display
