// Browses of folders a Linux user has (unreadable ones, names with control
// bytes, the 32767-entry limit) and the answers of the prompts and the help
// window as the command loop acts on them. The prompt and help cases skip
// themselves in a build whose prompts and help window are not built yet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_loop_fixture.h"

namespace browser_test {
namespace {

class BrowseCasesTest : public CommandLoopTest {
  protected:
    // count empty files straight through the host, fast enough for a big folder.
    void MakeMany(const fs::path& folder, int count) {
        fs::create_directories(folder);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "n%05d.dat", i);
            int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }
};

// A folder that cannot be read lists nothing: the no-files notice, then the
// no-files prompt, given up with Esc (code 3, no name).
TEST_F(BrowseCasesTest, UnreadableFolderIsAnEmptyList) {
    MakeFile("SHUT/SECRET.TXT", 3);
    fs::permissions(root / "SHUT", fs::perms::none);
    // Root reads every folder; the browse then runs as another user.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    host.Script("Esc");
    DirBrowser b;
    BrowseResult start = BeginBrowse(b, "C:\\SHUT\\*.*");
    if (start == BrowseResult::Chosen) {
        EXPECT_EQ(b.Count, 0);
        EXPECT_EQ(Text(6, 67, 79), "..No Files!..");
        EXPECT_EQ(Text(4, 67, 74), "Files: 0");
        CommandLoop(b);
        LeaveBrowser(b);
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(start, BrowseResult::Chosen);
    EXPECT_EQ(b.ResultCode, BrowseResult::NothingChosen);
    EXPECT_EQ(b.ResultName.Str(), "");
}

// Host names with control bytes reach the list as DOS names: every cell of
// the box is a character of the screen, never a control byte.
TEST_F(BrowseCasesTest, ControlBytesNeverReachTheScreen) {
    for (const char* name :
         {"a\x01"
          "b.txt",
          "tab\tname", "bell\a", "esc\x1b[31m", "del\x7f", "line\nbreak", "caf\xc3\xa9.txt",
          "x\x9b"
          "y"})
        MakeFile(std::string("ODD/") + name, 1);
    // A folder whose name has a control byte, entered: the path caption.
    MakeFile("ODD/sub/dir\x02name/inner\x03.txt", 1);
    Settings().StartDetailed = 1;
    Browse("C:\\ODD\\*.*", "Snap:list Esc");
    display::ScreenImage list = host.snaps["list"];
    Browse("C:\\ODD\\SUB\\*.*", "End Enter Snap:inside Esc");
    host.snaps["list"] = list;
    for (const char* snap : {"list", "inside"}) {
        SCOPED_TRACE(snap);
        ASSERT_EQ(host.snaps.count(snap), 1u);
        const display::ScreenImage& image = host.snaps[snap];
        int named = 0;
        for (int row = 1; row <= 16; ++row)
            for (int col = 26; col <= 80; ++col) {
                uint8_t c = image.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)];
                EXPECT_TRUE(c >= 32 && c != 127) << "column " << col << " row " << row;
                if (row >= 6 && col == 28 && c != ' ') ++named;
            }
        EXPECT_GT(named, 1);
    }
    // Inside the folder of the odd name: its parent entry and the file.
    const display::ScreenImage& inside = host.snaps["inside"];
    std::string caption;
    for (int col = 28; col <= 40; ++col)
        caption += static_cast<char>(inside.cells[static_cast<size_t>((2 * 80 + col - 1) * 2)]);
    EXPECT_EQ(caption.substr(0, 11), "C:\\ODD\\SUB\\");
}

// 32767 entries fit the list; one more and the first load ends the browse
// as out of memory, the screen as it was and no name.
TEST_F(BrowseCasesTest, EntryLimit) {
    // 32766 files and the parent entry.
    MakeMany(root / "BIG", 32766);
    Fill('#', 0x07);
    Outcome fits = Browse("C:\\BIG\\*.*", "Ctrl-End Esc");
    EXPECT_EQ(fits.code, BrowseResult::Left);
    EXPECT_EQ(fits.count, 32767);
    EXPECT_EQ(fits.current, 32767);
    EXPECT_EQ(fits.first, 32758);
    EXPECT_EQ(fits.last, 32767);
    EXPECT_TRUE(fits.barOnCurrent);

    MakeMany(root / "BIG", 32767);
    host.Script("Esc");
    pc::ShortString<80> chosen = "KEEP";
    BrowseResult code = BrowseResult::Chosen;
    BrowseDirectory(chosen, "C:\\BIG\\*.*", code);
    EXPECT_EQ(code, BrowseResult::NoMemory);
    EXPECT_EQ(chosen.Str(), "");
    EXPECT_EQ(Text(1), std::string(80, '#'));
    EXPECT_EQ(Text(16), std::string(80, '#'));
    EXPECT_EQ(pc::HeapUsed(), 0);
}

// The filename prompt's answers, as the command loop acts on them.
TEST_F(BrowseCasesTest, FilenamePromptAnswers) {
    ASSERT_TRUE(PromptsBuilt()) << "the filename prompt did not open";
    MakeFile("TOP/A.TXT");
    MakeFile("TOP/B.DAT");
    MakeFile("OTHER/C.TXT");
    // Drive D with a current directory of its own.
    MakeFile("DDRIVE/HOME/D.TXT");
    dos::DosStartup startup;
    startup.environment = {"LUMI_DRIVE_C=" + root.string(),
                           "LUMI_DRIVE_D=" + (root / "DDRIVE").string()};
    startup.workingDir = root.string();
    dos::StartDos(startup);
    ASSERT_EQ(dos::ChDir("D:\\HOME"), 0);
    ASSERT_EQ(dos::ChDir("C:\\"), 0);
    struct Case {
        const char* name;
        const char* keys;
        BrowseResult code;
        const char* result;
        const char* directory;
        const char* mask;
    } cases[] = {
        {"PlainNameInTheDirectoryShown", "\"x\" Enter", BrowseResult::Chosen, "C:\\TOP\\X",
         "C:\\TOP\\", "*.*"},
        {"TypedLowerCaseIsUpperCase", "\"new.txt\" Enter", BrowseResult::Chosen, "C:\\TOP\\NEW.TXT",
         "C:\\TOP\\", "*.*"},
        // The ends of the characters that open the prompt.
        {"ExclamationMarkOpensThePrompt", "\"!\" Enter", BrowseResult::Chosen, "C:\\TOP\\!",
         "C:\\TOP\\", "*.*"},
        {"TildeOpensThePrompt", "\"~1\" Enter", BrowseResult::Chosen, "C:\\TOP\\~1", "C:\\TOP\\",
         "*.*"},
        {"NameWithAPathAsTyped", "\"c:\\other\\c.txt\" Enter", BrowseResult::Chosen,
         "C:\\OTHER\\C.TXT", "C:\\TOP\\", "*.*"},
        {"WildcardListsAnew", "\"*.TXT\" Enter Esc", BrowseResult::Left, "", "C:\\", "*.TXT"},
        {"PathWithWildcardListsThere", "\"c:\\other\\*.*\" Enter Esc", BrowseResult::Left, "",
         "C:\\OTHER\\", "*.*"},
        {"DirectoryAnswerListsIt", "\"c:\\other\\\" Enter Esc", BrowseResult::Left, "",
         "C:\\OTHER\\", "*.*"},
        {"DriveListsItsCurrentDirectory", "\"d:\" Enter Esc", BrowseResult::Left, "", "D:\\HOME\\",
         "*.*"},
        {"EscAfterAWildcardAnswerHandsBackNothing", "\"*.TXT\" Enter Esc", BrowseResult::Left, "",
         "C:\\", "*.TXT"},
        {"EscAtThePromptGoesOn", "\"x\" Esc Down Esc", BrowseResult::Left, "", "C:\\TOP\\", "*.*"},
        {"EmptiedFieldGoesOn", "\"x\" Backspace Enter Esc", BrowseResult::Left, "", "C:\\TOP\\",
         "*.*"},
        {"RightButtonAnswersTheOfferedText", "\"x\" Click:Right", BrowseResult::Chosen,
         "C:\\TOP\\X", "C:\\TOP\\", "*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Browse("C:\\TOP\\*.*", c.keys);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.name, c.result);
        EXPECT_EQ(o.directory, c.directory);
        EXPECT_EQ(o.mask, c.mask);
    }
}

// The no-files prompt comes before any key when the list is empty, and
// again after a key that leaves the list empty.
TEST_F(BrowseCasesTest, NoFilesPromptAnswers) {
    ASSERT_TRUE(PromptsBuilt()) << "the filename prompt did not open";
    MakeDir("EMPTY");
    MakeFile("FULL/F.TXT");
    MakeFile("FULL/G.TXT");
    Settings().DirChangeEnabled = 0;
    struct Case {
        const char* name;
        const char* spec;
        const char* keys;
        BrowseResult code;
        const char* result;
        int count;
    } cases[] = {
        {"PlainNameIsChosen", "C:\\EMPTY\\*.*", "\"name.txt\" Enter", BrowseResult::Chosen,
         "C:\\EMPTY\\NAME.TXT", 0},
        {"EscGivesUp", "C:\\EMPTY\\*.*", "Esc", BrowseResult::NothingChosen, "", 0},
        {"EmptyAnswerGivesUp", "C:\\EMPTY\\*.*", "Enter", BrowseResult::NothingChosen, "", 0},
        {"WildcardAnswerLoadsAnotherList", "C:\\EMPTY\\*.*", "\"c:\\full\\*.*\" Enter Down Esc",
         BrowseResult::Left, "", 2},
        {"AWildcardThatMatchesNothingAsksAgain", "C:\\EMPTY\\*.*", "\"*.xyz\" Enter Esc",
         BrowseResult::NothingChosen, "", 0},
        {"APathWithoutWildcardAsksAgain", "C:\\EMPTY\\*.*", "\"c:\\full\\f.txt\" Enter Esc",
         BrowseResult::NothingChosen, "", 0},
        {"AListEmptiedByATypedMaskAsks", "C:\\FULL\\*.*", "\"*.xyz\" Enter Esc",
         BrowseResult::NothingChosen, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Browse(c.spec, c.keys);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.name, c.result);
        EXPECT_EQ(o.count, c.count);
    }
}

// Alt-C to a place that lists nothing (a folder that is not there, the root
// of an empty drive) beeps and shows the old list again; a folder below the
// root lists its parent entry, so it is never empty while directory changes
// are allowed.
TEST_F(BrowseCasesTest, DirectoryPrompt) {
    ASSERT_TRUE(PromptsBuilt()) << "the filename prompt did not open";
    MakeDir("EMPTY");
    MakeDir("EDRIVE");
    MakeFile("FULL/F.TXT");
    MakeFile("FULL/G.TXT");
    dos::DosStartup startup;
    startup.environment = {"LUMI_DRIVE_C=" + root.string(),
                           "LUMI_DRIVE_E=" + (root / "EDRIVE").string()};
    startup.workingDir = root.string();
    dos::StartDos(startup);
    struct Case {
        const char* name;
        const char* keys;
        const char* directory;
        const char* mask;
        int count;
        size_t tones;
    } cases[] = {
        {"NoSuchFolder", "Alt-C Alt-D \"c:\\nowhere\\*.*\" Enter", "C:\\FULL\\", "*.*", 3, 1},
        {"EmptyDriveRoot", "Alt-C Alt-D \"e:\\\" Enter", "C:\\FULL\\", "*.*", 3, 1},
        {"NoMatchingFileButTheParent", "Alt-C Alt-D \"c:\\empty\\*.txt\" Enter", "C:\\EMPTY\\",
         "*.TXT", 1, 0},
        {"AnotherMask", "Alt-C End Backspace \"txt\" Enter", "C:\\FULL\\", "*.TXT", 3, 0},
        {"EscapedPromptChangesNothing", "Alt-C Alt-D Esc", "C:\\FULL\\", "*.*", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.tones.clear();
        Outcome o = Browse("C:\\FULL\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.directory, c.directory);
        EXPECT_EQ(o.mask, c.mask);
        EXPECT_EQ(o.count, c.count);
        ASSERT_EQ(host.tones.size(), c.tones);
        if (c.tones) {
            EXPECT_EQ(host.tones[0], std::make_pair(800, 200));
        }
    }
}

// F2 opens the help window over the box; the key that closes it is not
// acted on, and the clock goes on in the detailed display.
TEST_F(BrowseCasesTest, HelpWindow) {
    ASSERT_TRUE(HelpBuilt()) << "the help window did not open";
    MakeNumbered(12);
    struct Case {
        const char* name;
        uint8_t sortEnabled;
        const char* line;
        int row;
    } cases[] = {
        {"SortLines", 1, "Alt-D", 3},
        {"SortingDisabled", 0, "SORTING DISABLED", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SortEnabled = c.sortEnabled;
        Settings().StartDetailed = 1;
        Outcome o = Browse("C:\\*.*", "F2 Snap:help Wait:1000 Snap:later Down Esc",
                           (10 * 3600 + 59) * 1000LL);
        EXPECT_EQ(o.current, 1);
        const display::ScreenImage& help = host.snaps["help"];
        std::string line;
        for (int col = 11; col <= 65; ++col)
            line += static_cast<char>(
                help.cells[static_cast<size_t>(((c.row - 1) * 80 + col - 1) * 2)]);
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
        std::string clock;
        for (int col = 66; col <= 78; ++col)
            clock += static_cast<char>(
                host.snaps["later"].cells[static_cast<size_t>((2 * 80 + col - 1) * 2)]);
        EXPECT_EQ(clock, "10:01:00 a.m.");
    }
}

}  // namespace
}  // namespace browser_test
