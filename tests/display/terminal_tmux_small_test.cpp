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

using tmuxtest::WaitUntil;

class SmallTmuxPane : public tmuxtest::LumidirPaneTest {
  protected:
    SmallTmuxPane() : LumidirPaneTest("lumi_small", "lumi-tmux-small") {}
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
