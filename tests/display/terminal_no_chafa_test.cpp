// libchafa is opened by name when symbols are drawn: where it cannot be
// (here a libchafa.so.0 without its functions comes first on the library
// path), the symbols picture is the half blocks' picture, byte for byte,
// without a word on standard error. libpng is opened by name when a PNG is
// written: a snapshot without it is refused in one line. libtinfo is opened
// by name when the terminal starts: without it the start is refused in one
// line naming the library.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

testsupport::ProgramResult DrawWith(const char* format, bool withoutChafa) {
    std::vector<std::string> env = testsupport::OwnEnvironmentWithout({"LD_LIBRARY_PATH="});
    if (withoutChafa) env.push_back(std::string("LD_LIBRARY_PATH=") + LUMI_NO_CHAFA_DIR);
    return testsupport::RunProgram({LUMI_SYMBOLS_PROBE, {format}, env, {}});
}

TEST(SymbolsWithoutChafa, AreTheHalfBlocksWithoutAWord) {
    testsupport::ProgramResult blocks = DrawWith("blocks", false);
    testsupport::ProgramResult symbols = DrawWith("symbols", false);
    testsupport::ProgramResult fallback = DrawWith("symbols", true);
    for (const testsupport::ProgramResult* run : {&blocks, &symbols, &fallback}) {
        ASSERT_EQ(run->exitCode, 0) << run->err;
        EXPECT_EQ(run->err, "");
        EXPECT_FALSE(run->out.empty());
    }
    // With libchafa its symbols are shapes of their own; without, blocks.
    EXPECT_NE(symbols.out, blocks.out);
    EXPECT_EQ(fallback.out, blocks.out);
}

TEST(SnapshotsWithoutLibpng, AreRefusedInOneLineNamingTheFile) {
    testsupport::TempFolder folder("no-png");
    ASSERT_FALSE(folder.Path().empty());
    std::vector<std::string> env =
        testsupport::OwnEnvironmentWithout({"LD_LIBRARY_PATH=", "LUMI_", "DISPLAY="});
    env.push_back(std::string("LD_LIBRARY_PATH=") + LUMI_NO_PNG_DIR);
    env.push_back("LUMI_DISPLAY=headless");
    env.push_back("LUMI_KEYS=Wait:200 Snap:logo Enter");
    env.push_back("LUMI_SNAP_DIR=" + folder.Path().string());
    testsupport::ProgramResult run = testsupport::RunProgram(
        {std::string(LUMI_BUILD_DIR) + "/bin/logoshow", {}, env, folder.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string png = (folder.Path() / "logo.png").string();
    EXPECT_EQ(run.err, "logoshow: Snap: " + png + ": no PNG made (is libpng installed?)\n");
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(TerminalWithoutLibtinfo, IsRefusedInOneLineNamingTheLibrary) {
    std::vector<std::string> env =
        testsupport::OwnEnvironmentWithout({"LD_LIBRARY_PATH=", "LUMI_", "TERM="});
    env.push_back(std::string("LD_LIBRARY_PATH=") + LUMI_NO_TINFO_DIR);
    env.push_back("LUMI_DISPLAY=terminal");
    env.push_back("TERM=xterm-256color");
    testsupport::ProgramCall call;
    call.path = std::string(LUMI_BUILD_DIR) + "/bin/logoshow";
    call.environment = env;
    // A terminal of its own, which it finds as /dev/tty and writes its line on.
    testsupport::PtyChild started = testsupport::StartOnPty(call);
    ASSERT_GE(started.pid, 0);
    pid_t child = started.pid;
    int master = started.master;
    // Bounded: the line and the end come at once, or the test fails.
    std::string shown;
    char buffer[512];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        shown.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(shown,
              "logoshow: libtinfo.so.6: cannot be opened, so the terminal cannot start"
              " (is libtinfo6 installed?)\r\n");
}

}  // namespace
