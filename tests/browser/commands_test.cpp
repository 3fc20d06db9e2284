// The command table as the command loop reads it: a key code finds its
// command, and the setting of a command that opens a window keeps it shut.
#include "browser/commands.h"

#include <gtest/gtest.h>

#include "browser/command_actions.h"
#include "command_loop_fixture.h"
#include "textscreen/key_codes.h"

namespace browser_test {
namespace {

using namespace browser;

TEST(Commands, FoundByTheirKeyCode) {
    // Alt-N (177) sorts by name; Enter (13) chooses and sorts nothing.
    ASSERT_NE(CommandForKey(177), nullptr);
    EXPECT_EQ(CommandForKey(177)->action, &SortCommand<SortBy::Name>);
    ASSERT_NE(CommandForKey(13), nullptr);
    EXPECT_EQ(CommandForKey(13)->action, &Choose);
    // A printable key has no command: it is typed into the filename prompt.
    EXPECT_EQ(CommandForKey('A'), nullptr);
}

// F2 and Alt-C open a window that takes the Esc after them: the bar moves
// down after it only when the window opened.
TEST_F(CommandLoopTest, HelpAndDirectoryWindowsFollowTheirSettings) {
    ASSERT_TRUE(HelpBuilt()) << "the help window did not open";
    ASSERT_TRUE(PromptsBuilt()) << "the directory prompt did not open";
    MakeNumbered(5);
    struct Case {
        const char* name;
        uint8_t BrowserSettings::*flag;
        const char* key;
    } cases[] = {
        {"F2", &BrowserSettings::HelpEnabled, "F2"},
        {"AltC", &BrowserSettings::DirChangeEnabled, "Alt-C"},
    };
    for (const Case& c : cases) {
        for (uint8_t on : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            Settings().*c.flag = on;
            Outcome o = Browse("C:\\*.*", std::string(c.key) + " Esc Down Esc");
            EXPECT_EQ(o.code, BrowseResult::Left);
            EXPECT_EQ(o.current, on ? 2 : 1);
        }
    }
}

}  // namespace
}  // namespace browser_test
