// The command loop's test fixture: fixture folders in the program's layout,
// a browse run in-process under a key script, and what it left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/browse.h"
#include "browser/command_loop.h"
#include "browser/entry_text.h"
#include "browser/help_window.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "browser/prompts.h"
#include "browser_fixture.h"

namespace browser_test {

using namespace browser;

struct Outcome {
    BrowseResult code = static_cast<BrowseResult>(0xFFFF);
    std::string name;
    int current = 0, first = 0, last = 0;
    int count = 0, columns = 0, rows = 0, bottom = 0;
    bool detailed = false, zoomed = false, ascending = true;
    SortBy sortKey = static_cast<SortBy>(0);
    std::string directory, mask;
    std::vector<std::string> page;  // the names of the page's entries, in order
    int bars = 0;                   // entries of the page drawn as the bar
    bool barOnCurrent = false;
};

class CommandLoopTest : public BrowserTest {
  protected:
    // The program's layout unless a test changes it: one column of ten names
    // at the top right, sorted by name so entry k is the k-th name.
    void SetUp() override {
        BrowserTest::SetUp();
        ProgramLayout();
    }
    void ProgramLayout() {
        BrowserSettings& s = Settings();
        s.BoxLeft = 65;
        s.BoxTop = 1;
        s.ListRows = 10;
        s.BoxBack = 1;
        s.StartDetailed = 0;
        s.ShortColumns = 1;
        s.StartSortKey = static_cast<uint8_t>(SortBy::Name);
    }

    // count files F01, F02, ... (three digits above 99) in folder.
    void MakeNumbered(int count, const std::string& folder = "") {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, count > 99 ? "F%03d" : "F%02d", i);
            MakeFile(folder.empty() ? name : folder + "/" + name);
        }
    }

    // BrowseDirectory's steps on a record the test can read: the start, the
    // loop under the key script, and what it left before the screen goes back.
    Outcome Browse(const std::string& spec, const std::string& keys,
                   int64_t startOfDayMs = 12 * 3600 * 1000) {
        host.Script(keys, startOfDayMs);
        DirBrowser b;
        Outcome o;
        BrowseResult start = BeginBrowse(b, spec);
        EXPECT_EQ(start, BrowseResult::Chosen);
        if (start != BrowseResult::Chosen) return o;
        CommandLoop(b);
        EXPECT_FALSE(host.exhausted) << "the script did not end the browse";
        o.code = b.ResultCode;
        o.name = b.ResultName.Str();
        o.current = b.Current;
        o.first = b.FirstShown;
        o.last = b.LastShown;
        o.count = b.Count;
        o.columns = b.Columns;
        o.rows = b.Rows;
        o.bottom = b.Bottom;
        o.detailed = b.Detailed;
        o.zoomed = b.Zoomed;
        o.ascending = b.Ascending;
        o.sortKey = b.SortKey;
        o.directory = b.Directory.Str();
        o.mask = b.Mask.Str();
        const BrowserSettings& s = Settings();
        uint8_t barAttr = textscreen::MakeAttr(s.BarFore, s.BarBack);
        for (int k = b.FirstShown; k <= b.LastShown && k <= b.Count; ++k) {
            int col = EntryColumn(b, k), row = EntryRow(b, k);
            std::string name = EntryFileName(*EntryAt(b, k)).Str();
            o.page.push_back(name);
            // Each entry shows its own name in its place.
            EXPECT_EQ(Text(row, col + 1, col + static_cast<int>(name.size())),
                      pc::Cp437ToUtf8(name))
                << k;
            if (AttrAt(col + 1, row) == barAttr) {
                ++o.bars;
                if (k == b.Current) o.barOnCurrent = true;
            }
        }
        LeaveBrowser(b);
        return o;
    }
    // Whether the help window and the prompts wait for a key in this build:
    // each is opened once on a placed box with a script that snaps and
    // leaves.
    bool Opens(void (*open)(DirBrowser&)) {
        host.Script("Snap:probe Esc");
        DirBrowser b;
        PlaceBox(b);
        open(b);
        bool opened = host.snaps.count("probe") == 1;
        host.snaps.clear();
        return opened;
    }
    bool HelpBuilt() {
        return Opens([](DirBrowser& b) { ShowHelp(b); });
    }
    bool PromptsBuilt() {
        return Opens([](DirBrowser& b) { AskFileName(b, 'X'); });
    }
    // The five-column box at the left of the screen.
    void FiveColumns(int rows = 8) {
        Settings().BoxLeft = 1;
        Settings().ShortColumns = 5;
        Settings().ListRows = static_cast<uint8_t>(rows);
    }
};

}  // namespace browser_test
