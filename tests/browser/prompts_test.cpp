/*
 * Runs the browser's filename, no-files and directory prompts on scripted keys and checks what
 * they draw, what they answer and what they leave behind. A test loads a list from the fixture
 * folders, queues a script on host, calls one prompt, and then compares the result, the DirBrowser
 * fields, the screen and the heap in use. Snapshots named in the script show the window while it
 * is open; a capture taken before the call shows whether the screen came back afterwards. Keys
 * have to be queued before the call, because the prompt reads them until one ends it. The case
 * tables pair key scripts with the state wanted afterwards.
 */
#include "browser/prompts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "browser/directory_scan.h"
#include "dialog_fixture.h"
#include "dos/dos_state.h"
#include "textscreen/key_codes.h"
#include "textscreen/key_input.h"
#include "textscreen/line_input.h"

namespace browser_test {
namespace {

using namespace browser;

const std::string Bottom = "╚═════════════════════════════════════════════════════╝";
// A field of 53 cells holding text, between the window's side lines.
std::string FieldRow(const std::string& text) {
    // The length is counted in bytes, so text has to be plain ASCII for a byte to equal a cell.
    // "A" is followed by 52 dots; text longer than 53 is not cut and would make the row too wide.
    std::string row = "║" + text;
    for (size_t i = text.size(); i < 53; ++i) row += "·";
    return row + "║";
}

// C:\DATA holds SUB (with X.TXT), A.TXT and B.DAT; drive D is an empty folder.
class PromptTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        MakeDir("DATA/SUB");
        MakeFile("DATA/SUB/X.TXT", 3);
        MakeFile("DATA/A.TXT", 10);
        MakeFile("DATA/B.DAT", 2000);
        MakeDir("EMPTYD");
        // The folders come first, so that drive D names a folder that exists when the program
        // state is set up.
        StartWithDriveD();
    }
    // The fixture's start with drive D as well.
    void StartWithDriveD(int64_t heapBytes = browser::LumidirHeapBytes) {
        Start(heapBytes, pc::PcSettings(), "", {"LUMI_DRIVE_D=" + (root / "EMPTYD").string()});
        EntrySettings();
    }
    // The list entries' heap, and nothing else, is in use.
    static void ExpectOnlyTheList(const DirBrowser& b) {
        // An entry counts EntryBytes on the heap, so four entries make 4 * EntryBytes. A screen
        // copy that was not given back would show up here as a surplus.
        EXPECT_EQ(pc::HeapUsed(), int64_t{b.Count} * EntryBytes) << "a screen copy was left";
    }
    // The path caption of the box's header, as long as the list's path.
    static std::string Caption(const DirBrowser& b) {
        return Text(b.Top + 2, b.Left + 2, b.Left + 1 + b.Directory.Length() + b.Mask.Length());
    }
    static std::set<std::string> NameSet(const DirBrowser& b) {
        // A set drops the list's order and would hide a name listed twice; tests that care compare
        // Count or the ordered Names as well.
        std::vector<std::string> names = Names(b);
        return std::set<std::string>(names.begin(), names.end());
    }
};

TEST_F(PromptTest, FileNamePromptOverTheEntryBoxOpensWithTheTypedKeyInCapitals) {
    DirBrowser b = Load("C:\\DATA\\");
    // The columns checked below rest on this: a box at column 26 sends the window to column 11.
    ASSERT_EQ(b.Left, 26);
    display::ScreenImage before = display::CaptureScreen();
    host.Script("Snap:p Enter");
    // The key that opened the prompt is already in the field as its first character, so Enter
    // alone answers with it, in capitals.
    EXPECT_EQ(AskFileName(b, 'a').Str(), "A");
    display::ScreenImage p = host.snaps["p"];
    EXPECT_EQ(SnapBlock(p, 11, 65, 1, 3),
              (std::vector<std::string>{"╔═════════════  Enter filename (or Esc)  ═════════════╗",
                                        FieldRow("A"), Bottom}));
    EXPECT_EQ(SnapAttr(p, 11, 1), 0x17);
    // The title with its two blanks on either side is 27 cells, columns 25 to 51, so column 52 has
    // the frame's colour again.
    EXPECT_EQ(SnapAttr(p, 25, 1), 0x1E);  // the title, from column 25
    EXPECT_EQ(SnapAttr(p, 51, 1), 0x1E);
    EXPECT_EQ(SnapAttr(p, 52, 1), 0x17);
    EXPECT_EQ(SnapAttr(p, 11, 2), 0x17);
    EXPECT_EQ(SnapAttr(p, 12, 2), 0x70);  // the field
    EXPECT_EQ(SnapAttr(p, 64, 2), 0x70);
    EXPECT_EQ(SnapAttr(p, 65, 2), 0x17);
    // The cursor waits after the A.
    EXPECT_EQ(p.cursorCol, 13);
    EXPECT_EQ(p.cursorRow, 2);
    // Below the window the box is untouched.
    EXPECT_EQ(SnapBlock(p, 1, 80, 4, 25), SnapBlock(before, 1, 80, 4, 25));
    ExpectSameScreen(before);
    ExpectOnlyTheList(b);
}

TEST_F(PromptTest, TitlesAndOfferedTexts) {
    DirBrowser b = Load("C:\\DATA\\");
    host.Script("Snap:p Esc");
    // A first character of 0 selects the no-files title and an empty field. The title's 30 cells
    // leave 23 of the 53 between the corners; the odd cell goes to the left, 12 against 11.
    AskFileName(b, 0);
    EXPECT_EQ(SnapBlock(host.snaps["p"], 11, 65, 1, 3),
              (std::vector<std::string>{"╔════════════  No files  - enter filename  ═══════════╗",
                                        FieldRow(""), Bottom}));
    // Set directly, without a load, so Mask is still the *.* of the first load and the field
    // offers the two joined.
    b.Directory = "c:\\data\\";  // the field shows it in capitals
    host.Script("Snap:p Esc");
    AskDirectory(b);
    EXPECT_EQ(SnapBlock(host.snaps["p"], 11, 65, 1, 3),
              (std::vector<std::string>{"╔════════════════  Directory of Files  ═══════════════╗",
                                        FieldRow("C:\\DATA\\*.*"), Bottom}));
}

struct PlaceCase {
    const char* name;
    int left, top;
    int wantLeft;
};

// The window is 55 columns by 3 rows. From column 25 it ends at 79 and stays; a box at 26 already
// moves it to 11. From row 23 it covers rows 23 to 25, the last three of the screen.
const PlaceCase PlaceCases[] = {
    {"BoxAtSixtyFiveGoesToEleven", 65, 1, 11},
    {"LeftAboveTwentyFive", 26, 1, 11},
    {"FitsUpToColumnEighty", 25, 1, 25},
    {"AtTheBoxTopRow", 1, 20, 1},
    {"BoxOnTheLastRows", 3, 23, 3},
};

TEST_F(PromptTest, StandsOnTheBoxTopRow) {
    for (const PlaceCase& c : PlaceCases) {
        SCOPED_TRACE(c.name);
        FillVaried();
        // No list is loaded here: the window's place comes from Left and Top alone.
        DirBrowser b;
        b.Left = c.left;
        b.Top = c.top;
        display::ScreenImage before = display::CaptureScreen();
        host.Script("Snap:p Enter");
        AskFileName(b, 'Q');
        const display::ScreenImage& p = host.snaps["p"];
        int x = c.wantLeft, y = c.top;
        // The double-line corners in code page 437, top left and bottom right, pin the window's
        // place and its size.
        EXPECT_EQ(SnapChar(p, x, y), 0xC9);
        EXPECT_EQ(SnapChar(p, x + 54, y + 2), 0xBC);
        EXPECT_EQ(SnapText(p, y + 1, x, x + 54), FieldRow("Q"));
        // Differences are counted rather than expected cell by cell, so that a misplaced window
        // gives one failure and not one for each of the 1835 cells outside it.
        int changed = 0;
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col) {
                bool inside = col >= x && col <= x + 54 && row >= y && row <= y + 2;
                if (!inside && (SnapChar(p, col, row) != SnapChar(before, col, row) ||
                                SnapAttr(p, col, row) != SnapAttr(before, col, row)))
                    ++changed;
            }
        EXPECT_EQ(changed, 0);
        ExpectSameScreen(before);
    }
}

struct AnswerCase {
    const char* name;
    char first;
    const char* keys;
    const char* want;
};

// Enter and the left button take the field as it stands. The right button gives the text first
// offered, X and not XYZ. Esc and an emptied field both answer with an empty string, so a caller
// cannot tell them apart. The waits let the typed text arrive before the click.
const AnswerCase AnswerCases[] = {
    {"Enter", 'a', "Enter", "A"},
    {"Typed", 'r', "\"eadme.txt\" Enter", "README.TXT"},
    {"LeftButtonTakes", 'r', "\"eadme\" Wait:500 Click:Left", "README"},
    {"RightButtonKeepsTheOffered", 'X', "Click:Right", "X"},
    {"RightButtonIgnoresWhatWasTyped", 'X', "\"yz\" Wait:500 Click:Right", "X"},
    {"EscCancels", 'X', "Esc", ""},
    {"EscAfterTyping", 'X', "\"yz\" Esc", ""},
    {"FieldEmptied", 'X', "Backspace Enter", ""},
    {"NoFilesFormStartsEmpty", 0, "\"*.txt\" Enter", "*.TXT"},
};

TEST_F(PromptTest, AnswersByTheEndingKey) {
    // One list serves all the cases, since this prompt returns a name and loads nothing.
    DirBrowser b = Load("C:\\DATA\\");
    for (const AnswerCase& c : AnswerCases) {
        SCOPED_TRACE(c.name);
        display::ScreenImage before = display::CaptureScreen();
        host.Script(c.keys);
        EXPECT_EQ(AskFileName(b, c.first).Str(), c.want);
        // Keys left over would mean that the prompt ended earlier than the case intends.
        EXPECT_TRUE(host.ScriptDone());
        ExpectSameScreen(before);
        ExpectOnlyTheList(b);
    }
}

struct EmptyCase {
    const char* name;
    const char* keys;
    EmptyAnswer want;
    const char* resultName;
    // After the answer; the list was reloaded when spec changed.
    const char* spec;
    const char* directory;
    const char* mask;
    std::set<std::string> names;
};

// The prompt opens on C:\DATA\*.XYZ with directory changes off: an empty list.
const EmptyCase EmptyCases[] = {
    {"Esc",
     "\"a.txt\" Esc",
     EmptyAnswer::GivenUp,
     "",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    {"EmptyAnswer",
     "Enter",
     EmptyAnswer::GivenUp,
     "",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    {"RightButtonOnTheEmptyField",
     "Click:Right",
     EmptyAnswer::GivenUp,
     "",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    {"Wildcard",
     "\"c:\\data\\*.txt\" Enter",
     EmptyAnswer::AskAgain,
     "C:\\DATA\\*.TXT",
     "C:\\DATA\\*.TXT",
     "C:\\DATA\\",
     "*.TXT",
     {"A.TXT"}},
    {"QuestionMark",
     "\"c:\\data\\?.dat\" Enter",
     EmptyAnswer::AskAgain,
     "C:\\DATA\\?.DAT",
     "C:\\DATA\\?.DAT",
     "C:\\DATA\\",
     "?.DAT",
     {"B.DAT"}},
    {"Directory",
     "\"c:\\data\\sub\\\" Enter",
     EmptyAnswer::AskAgain,
     "C:\\DATA\\SUB\\",
     "C:\\DATA\\SUB\\",
     "C:\\DATA\\SUB\\",
     "*.*",
     {"X.TXT"}},
    {"WildcardMatchingNothing",
     "\"c:\\data\\*.zzz\" Enter",
     EmptyAnswer::AskAgain,
     "C:\\DATA\\*.ZZZ",
     "C:\\DATA\\*.ZZZ",
     "C:\\DATA\\",
     "*.ZZZ",
     {}},
    {"PlainNameInTheDirectory",
     "\"readme.txt\" Enter",
     EmptyAnswer::Accepted,
     "C:\\DATA\\README.TXT",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    // A drive or a path without a mask: nothing done, the prompt comes back.
    {"BareDrive",
     "\"d:\" Enter",
     EmptyAnswer::AskAgain,
     "D:",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    {"FullPath",
     "\"c:\\x.txt\" Enter",
     EmptyAnswer::AskAgain,
     "C:\\X.TXT",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
    {"DriveAndName",
     "\"c:x.txt\" Enter",
     EmptyAnswer::AskAgain,
     "C:X.TXT",
     "C:\\DATA\\*.XYZ",
     "C:\\DATA\\",
     "*.XYZ",
     {}},
};

TEST_F(PromptTest, NoFilesPromptAnswers) {
    // With directory changes on, the list would hold ".." and SUB whatever the mask, and Count
    // could not be 0.
    Settings().DirChangeEnabled = 0;
    for (const EmptyCase& c : EmptyCases) {
        SCOPED_TRACE(c.name);
        DirBrowser b = Load("C:\\DATA\\*.XYZ");
        ASSERT_EQ(b.Count, 0);
        display::ScreenImage before = display::CaptureScreen();
        host.Script(c.keys);
        EXPECT_EQ(AskWhenEmpty(b), c.want);
        EXPECT_EQ(b.ResultName.Str(), c.resultName);
        EXPECT_EQ(b.Spec.Str(), c.spec);
        EXPECT_EQ(b.Directory.Str(), c.directory);
        EXPECT_EQ(b.Mask.Str(), c.mask);
        EXPECT_EQ(NameSet(b), c.names);
        EXPECT_EQ(b.Count, c.names.size());
        // Spec changes with a load, so an unchanged one means that the screen has to be as before;
        // otherwise the box was drawn anew with the new path.
        if (b.Spec == "C:\\DATA\\*.XYZ") {
            ExpectSameScreen(before);  // nothing was loaded or drawn
        } else {
            EXPECT_EQ(Caption(b), b.Directory.Str() + b.Mask.Str());
        }
        ExpectOnlyTheList(b);
        // The next case loads its own list, and its heap check counts that list alone.
        FreeList(b);
    }
}

// When the new path lists nothing, spec keeps the path that was typed, while directory, mask and
// names are those of the list before.
struct DirectoryCase {
    const char* name;
    const char* startSpec;
    const char* keys;
    bool tone;         // and the list of before again
    const char* spec;  // after the answer
    const char* directory;
    const char* mask;
    std::set<std::string> names;
};

// Alt-D empties the field, so what follows is the whole path. Without it the typing edits the
// offered text: Backspace turns C:\DATA\*.* into C:\DATA\*. and "txt" completes C:\DATA\*.TXT. The
// mask filters files, not directories, so ".." and SUB stay in the list.
const DirectoryCase DirectoryCases[] = {
    {"OtherDirectory",
     "C:\\DATA\\",
     "Alt-D \"c:\\data\\sub\\\" Enter",
     false,
     "C:\\DATA\\SUB\\",
     "C:\\DATA\\SUB\\",
     "*.*",
     {"..", "X.TXT"}},
    {"OtherMask",
     "C:\\DATA\\",
     "Backspace \"txt\" Enter",
     false,
     "C:\\DATA\\*.TXT",
     "C:\\DATA\\",
     "*.TXT",
     {"..", "SUB", "A.TXT"}},
    {"RightButtonTakesTheOfferedText",
     "C:\\DATA\\",
     "\"junk\" Wait:500 Click:Right",
     false,
     "C:\\DATA\\*.*",
     "C:\\DATA\\",
     "*.*",
     {"..", "SUB", "A.TXT", "B.DAT"}},
    {"EmptyDriveBeepsAndShowsTheOldList",
     "C:\\DATA\\",
     "Alt-D \"d:\\\" Enter",
     true,
     "D:\\",
     "C:\\DATA\\",
     "*.*",
     {"..", "SUB", "A.TXT", "B.DAT"}},
    {"MissingFolderBeeps",
     "C:\\DATA\\",
     "Alt-D \"c:\\nowhere\\\" Enter",
     true,
     "C:\\NOWHERE\\",
     "C:\\DATA\\",
     "*.*",
     {"..", "SUB", "A.TXT", "B.DAT"}},
    {"MaskMatchingNothingKeepsTheOldMask",
     "C:\\DATA\\*.TXT",
     "Alt-D \"d:\\*.zzz\" Enter",
     true,
     "D:\\*.ZZZ",
     "C:\\DATA\\",
     "*.TXT",
     {"..", "SUB", "A.TXT"}},
    {"PreviousEmptyTooStaysEmpty",
     "D:\\",
     "Alt-D \"c:\\nowhere\\\" Enter",
     true,
     "C:\\NOWHERE\\",
     "D:\\",
     "*.*",
     {}},
};

TEST_F(PromptTest, DirectoryPromptLoadsOrBeepsAndGoesBack) {
    for (const DirectoryCase& c : DirectoryCases) {
        SCOPED_TRACE(c.name);
        // The host collects tones across calls, so those of the case before have to go.
        host.tones.clear();
        DirBrowser b = Load(c.startSpec);
        std::vector<std::string> before = Names(b);
        host.Script(c.keys);
        AskDirectory(b);
        EXPECT_TRUE(host.ScriptDone());
        // The whole list of tones is compared: a second beep fails as much as a missing one.
        std::vector<std::pair<int, int>> wantTones;
        if (c.tone) wantTones.emplace_back(800, 200);
        EXPECT_EQ(host.tones, wantTones);
        EXPECT_EQ(b.Spec.Str(), c.spec);
        EXPECT_EQ(b.Directory.Str(), c.directory);
        EXPECT_EQ(b.Mask.Str(), c.mask);
        EXPECT_EQ(NameSet(b), c.names);
        if (c.tone) {
            // NameSet ignores order; this also checks that the old list comes back in its old
            // order.
            EXPECT_EQ(Names(b), before);
        }
        // The box shows the list that is now held.
        EXPECT_EQ(Caption(b), b.Directory.Str() + b.Mask.Str());
        ExpectOnlyTheList(b);
        FreeList(b);
    }
}

TEST_F(PromptTest, DirectoryPromptCancelledChangesNothing) {
    DirBrowser b = Load("C:\\DATA\\");
    // Copies the pointers, not the entries, so the comparison below asks for the same entry
    // objects and not just for equal names.
    std::vector<FileEntry*> list = b.List;
    display::ScreenImage before = display::CaptureScreen();
    host.Script("Alt-D \"c:\\data\\sub\\\" Esc");
    AskDirectory(b);
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(b.List, list);  // not even reloaded
    EXPECT_EQ(b.Spec.Str(), "C:\\DATA\\");
    EXPECT_EQ(b.Directory.Str(), "C:\\DATA\\");
    EXPECT_EQ(b.Mask.Str(), "*.*");
    EXPECT_TRUE(host.tones.empty());
    ExpectSameScreen(before);
    ExpectOnlyTheList(b);
}

// The list of C:\DATA takes four entries; the heap leaves room for the
// screen copy (25 x 160 bytes) or one byte less.
TEST_F(PromptTest, WithoutRoomForTheScreenCopyNoPromptOpens) {
    // The copy takes 4000 bytes: with exactly that much spare the prompt opens, with 3999 it must
    // not.
    for (int64_t spare : {int64_t{25 * 160}, int64_t{25 * 160 - 1}}) {
        bool opens = spare == 25 * 160;
        SCOPED_TRACE(opens ? "room" : "no room");
        StartWithDriveD(4 * EntryBytes + spare);
        DirBrowser b = Load("C:\\DATA\\");
        ASSERT_EQ(b.Count, 4);
        display::ScreenImage before = display::CaptureScreen();

        // Tab is a marker. A prompt that opens uses up Enter and leaves Tab to be read next; one
        // that does not open must leave Enter in the queue.
        host.Script("Enter Tab");
        EXPECT_EQ(AskFileName(b, 'Q').Str(), opens ? "Q" : "");
        ExpectSameScreen(before);
        EXPECT_EQ(textscreen::ReadKeyCode(), opens ? textscreen::KeyTab : textscreen::KeyEnter);

        // A new script replaces what was left of the last one, so the first key read is n and not
        // the old Tab.
        host.Script("\"n\" Enter Tab");
        // The prompt does not look at Count, so it can be tried here on a list of four. Without
        // room it answers as after Esc.
        EXPECT_EQ(AskWhenEmpty(b), opens ? EmptyAnswer::Accepted : EmptyAnswer::GivenUp);
        EXPECT_EQ(b.ResultName.Str(), opens ? "C:\\DATA\\N" : "");
        EXPECT_EQ(textscreen::ReadKeyCode(), opens ? textscreen::KeyTab : 'n');

        host.Script("Alt-D \"c:\\data\\sub\\\" Enter Tab");
        AskDirectory(b);
        EXPECT_EQ(b.Directory.Str(), opens ? "C:\\DATA\\SUB\\" : "C:\\DATA\\");
        EXPECT_EQ(textscreen::ReadKeyCode(), opens ? textscreen::KeyTab : textscreen::KeyAltD);
        // With room the box has been redrawn for the SUB folder, so the old screen is expected
        // just in the refused case.
        if (!opens) {
            ExpectSameScreen(before);
        }
        ExpectOnlyTheList(b);
    }
}

}  // namespace
}  // namespace browser_test
