// The window's libraries only for the window: a program in a terminal or
// headless maps none of SDL2 nor what SDL2 pulls in, nor libchafa before
// it draws symbols, nor libpng before it writes a PNG. Each program is held
// at its backend's start (its trace is a FIFO nobody opened yet, so the
// open waits once the backend is chosen and the loader is long done: the
// process sleeps in openat) and its /proc maps are read there.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path BuildDir = LUMI_BUILD_DIR;

// SDL2 and the libraries only it brings into a process, then libchafa and
// what only it brings, opened when a picture is drawn with its symbols,
// and libpng with zlib, opened when a PNG is written: nothing is drawn nor
// written at the hold.
const char* const WindowLibraries[] = {"libSDL2",   "libX11",   "libwayland-client", "libpulse",
                                       "libasound", "libchafa", "libglib-2",         "libpcre2",
                                       "libpng",    "libz.so"};

struct RunCase {
    const char* name;
    const char* program;
    const char* display;  // LUMI_DISPLAY; empty: the default, the terminal
    bool tinfoMapped;     // libtinfo, opened by the terminal's start alone
};

const RunCase RunCases[] = {
    {"LogoshowInATerminal", "logoshow", "", true},
    {"LogospinInATerminal", "logospin", "", true},
    {"LumidirInATerminal", "lumidir", "", true},
    {"LogoshowHeadless", "logoshow", "headless", false},
    {"LogospinHeadless", "logospin", "headless", false},
    {"LumidirHeadless", "lumidir", "headless", false},
};

std::string ProcText(pid_t pid, const char* name) {
    return testsupport::FileText("/proc/" + std::to_string(pid) + "/" + name);
}

class OutsideTheWindow : public testing::TestWithParam<RunCase> {};

TEST_P(OutsideTheWindow, AProgramMapsNoneOfTheWindowsLibraries) {
    testsupport::TempFolder folder("window-libraries");
    ASSERT_FALSE(folder.Path().empty());
    fs::path trace = folder.Path() / "trace";
    ASSERT_EQ(mkfifo(trace.c_str(), 0600), 0);
    std::vector<std::string> env = testsupport::OwnEnvironmentWithout(
        {"LUMI_", "TERM=", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_"});
    env.push_back("TERM=xterm-256color");
    env.push_back("LUMI_TRACE=" + trace.string());
    if (*GetParam().display) env.push_back(std::string("LUMI_DISPLAY=") + GetParam().display);
    testsupport::ProgramCall call;
    call.path = (BuildDir / "bin" / GetParam().program).string();
    call.environment = env;
    call.workingDir = folder.Path().string();
    // A terminal of its own, which it finds as /dev/tty.
    testsupport::PtyChild started = testsupport::StartOnPty(call);
    ASSERT_GE(started.pid, 0);
    pid_t child = started.pid;
    int master = started.master;
    // Bounded: a program that never reaches its trace fails the test.
    bool held = false;
    int status = 0;
    for (int i = 0; i < 3000 && !held; ++i) {
        held = ProcText(child, "syscall").rfind(std::to_string(SYS_openat) + " ", 0) == 0;
        if (!held && waitpid(child, &status, WNOHANG) == child) break;
        if (!held) usleep(10000);
    }
    std::string maps = held ? ProcText(child, "maps") : "";
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(master);
    ASSERT_TRUE(held) << "the program never opened its trace";
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << maps;
    for (const char* library : WindowLibraries)
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped:\n" << maps;
    EXPECT_EQ(maps.find("libtinfo") != std::string::npos, GetParam().tinfoMapped) << maps;
}

INSTANTIATE_TEST_SUITE_P(Programs, OutsideTheWindow, testing::ValuesIn(RunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After the screen is drawn: text, or the picture in our half blocks,
// leaves libchafa unmapped; symbols map it (so the test can see it).
struct DrawnCase {
    const char* name;
    const char* program;
    const char* graphics;  // LUMI_GRAPHICS; empty: not set
    const char* shown;     // bytes the terminal gets once the screen is drawn
    bool chafaMapped;
};

const DrawnCase DrawnCases[] = {
    {"LumidirsListing", "lumidir", "", "ALPHA", false},
    {"LogoshowInHalfBlocks", "logoshow", "blocks", "\xe2\x96\x80", false},
    {"LogoshowInSymbols", "logoshow", "symbols", "\xe2\x96", true},
};

class DrawnInATerminal : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnInATerminal, OnlySymbolsMapLibchafa) {
    const DrawnCase& c = GetParam();
    testsupport::TempFolder folder("chafa-library");
    ASSERT_FALSE(folder.Path().empty());
    FILE* file = std::fopen((folder.Path() / "ALPHA.TXT").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    std::vector<std::string> env = testsupport::OwnEnvironmentWithout(
        {"LUMI_", "TERM=", "COLORTERM=", "DISPLAY=", "WAYLAND_DISPLAY=", "TMUX"});
    env.push_back("TERM=xterm-256color");
    env.push_back("COLORTERM=truecolor");
    if (*c.graphics) env.push_back(std::string("LUMI_GRAPHICS=") + c.graphics);
    testsupport::ProgramCall call;
    call.path = (BuildDir / "bin" / c.program).string();
    if (std::string(c.program) == "lumidir") call.args = {"*.*", "1"};
    call.environment = env;
    call.workingDir = folder.Path().string();
    testsupport::PtyChild started = testsupport::StartOnPty(call);
    ASSERT_GE(started.pid, 0);
    pid_t child = started.pid;
    int master = started.master;
    // Bounded: 10 s of output without the screen fails the test.
    std::string out;
    for (int i = 0; i < 200 && out.find(c.shown) == std::string::npos; ++i) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[65536];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    std::string maps = ProcText(child, "maps");
    int status = 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(master);
    ASSERT_NE(out.find(c.shown), std::string::npos) << "the screen was never drawn";
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << maps;
    EXPECT_EQ(maps.find("libchafa") != std::string::npos, c.chafaMapped) << maps;
}

INSTANTIATE_TEST_SUITE_P(Programs, DrawnInATerminal, testing::ValuesIn(DrawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
