// lumidir in a tmux pane too small for the PC's screen: the pane shows the
// notice, a key typed meanwhile reaches the program, and once the window
// is made larger the box is there, in the display the key chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tmux_server.h"

namespace {

namespace fs = std::filesystem;

const std::string BuildDir = LUMI_BUILD_DIR;
using tmuxtest::WaitUntil;

class SmallTmuxPane : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(tmux_.Path().empty()) << "tmux is needed: scripts/deps.sh installs it";
        ASSERT_TRUE(folder_.Make("lumi-tmux-small"));
    }

    void TearDown() override { tmux_.Stop(); }

    std::string Tmux(const std::vector<std::string>& args, int* exitCode = nullptr) {
        return tmux_.Run(args, exitCode);
    }

    // A pane of cols x rows running lumidir on the bundled drive; its exit
    // code is written after it.
    void Start(int cols, int rows) {
        std::string lumidir = BuildDir + "/bin/lumidir";
        ASSERT_TRUE(fs::exists(lumidir)) << "build lumidir first";
        std::string script =
            "for v in $(env | sed -n 's/^\\(LUMI_[A-Z0-9_]*\\)=.*/\\1/p'); do unset $v; done\n"
            "export LUMI_DISPLAY=terminal\n"
            "cd " +
            testsupport::ShellQuoted(BuildDir + "/drive/C") + " || exit 1\n" +
            testsupport::ShellQuoted(lumidir) +
            " 'C:\\LUMIVENT\\*.*' 1\necho \"exit=$?\"\nexec sleep 600\n";
        std::ofstream(folder_.Path() / "run.sh") << script;
        int exitCode = -1;
        Tmux({"new-session", "-d", "-x", std::to_string(cols), "-y", std::to_string(rows), "-s",
              "t", "sh " + testsupport::ShellQuoted((folder_.Path() / "run.sh").string())},
             &exitCode);
        ASSERT_EQ(exitCode, 0) << "tmux new-session failed";
    }

    std::string Text() { return Tmux({"capture-pane", "-p", "-t", "t"}); }
    bool Shows(const std::string& text) { return Text().find(text) != std::string::npos; }

    tmuxtest::TmuxServer tmux_{"lumi_small"};
    testsupport::TempFolder folder_;
};

TEST_F(SmallTmuxPane, NoticeThenTheBoxOnceTheWindowIsLarger) {
    Start(40, 10);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return Shows("Terminal too small: 40 x 10"); })) << Text();
    EXPECT_TRUE(Shows("Needs 80 x 25")) << Text();
    EXPECT_FALSE(Shows("F2")) << Text();

    // Tab: the detailed display, chosen while only the notice shows.
    Tmux({"send-keys", "-t", "t", "Tab"});
    Tmux({"resize-window", "-t", "t", "-x", "80", "-y", "25"});
    ASSERT_TRUE(WaitUntil([&] { return Shows("Matching files: 8"); })) << Text();
    EXPECT_FALSE(Shows("too small")) << Text();
    EXPECT_TRUE(Shows("TAB Toggle")) << Text();

    Tmux({"resize-window", "-t", "t", "-x", "69", "-y", "19"});
    ASSERT_TRUE(WaitUntil([&] { return Shows("Terminal too small: 69 x 19"); })) << Text();
    EXPECT_FALSE(Shows("Matching files")) << Text();

    Tmux({"send-keys", "-t", "t", "Escape"});
    ASSERT_TRUE(WaitUntil([&] { return Shows("exit=0"); })) << Text();
    EXPECT_FALSE(Shows("too small")) << Text();
}

}  // namespace
