// The built lumidir, run headless on fixture drives with a key script: its
// command line, the box colour, the browse as the snapshots show it, and the
// screen, cursor position and cursor shape it found, put back at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen_dump.h"
#include "pc/cp437.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string BuildDir = LUMI_BUILD_DIR;
const std::string Program = BuildDir + "/bin/lumidir";
const std::string BundledDrive = BuildDir + "/drive/C";
// The host's line for a listing of C:\*.* that ran out of memory.
const std::string ShortOfMemoryOnC =
    "lumidir: C:\\*.*: the folder's entries do not fit in memory: at most 32767 are "
    "listed, fewer under a small LUMI_HEAP_BYTES\n";

struct ProgramRun {
    int exitCode = -1;
    std::string err;
    display::ScreenImage final;
    std::map<std::string, display::ScreenImage> snaps;
};

// Text of columns from..to of a row of an image, as UTF-8.
std::string Text(const display::ScreenImage& image, int row, int from = 1, int to = 80) {
    std::string bytes;
    for (int col = from; col <= to; ++col)
        bytes +=
            static_cast<char>(image.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)]);
    return pc::Cp437ToUtf8(bytes);
}
uint8_t Char(const display::ScreenImage& image, int col, int row) {
    return image.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)];
}
uint8_t Attr(const display::ScreenImage& image, int col, int row) {
    return image.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2 + 1)];
}

// A drive C of fixtures in a fresh folder (the program's working folder),
// and a screen found at start-up with a pattern and an odd cursor.
class LumidirProgram : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Program)) << "build the lumidir target first";
        ASSERT_TRUE(tempFolder_.Make("lumidir-program"));
        base_ = tempFolder_.Path();
        drive_ = base_ / "C";
        out_ = base_ / "out";
        fs::create_directories(drive_);
        fs::create_directories(out_);
        initial_.rows = 25;
        initial_.cells.resize(25 * 80 * 2);
        for (int i = 0; i < 25 * 80; ++i) {
            initial_.cells[static_cast<size_t>(i * 2)] = static_cast<uint8_t>('A' + i % 26);
            initial_.cells[static_cast<size_t>(i * 2 + 1)] = static_cast<uint8_t>(0x10 + i % 7);
        }
        initial_.cursorCol = 12;
        initial_.cursorRow = 7;
        initial_.cursorTop = 3;
        initial_.cursorBottom = 9;
    }
    void TearDown() override { tempFolder_.Remove(); }

    void MakeFile(const std::string& rel, size_t size = 0) {
        fs::path p = drive_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << std::string(size, 'x');
    }
    void MakeNumbered(int count, const std::string& folder = "") {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d", i);
            MakeFile(folder.empty() ? name : folder + "/" + name);
        }
    }

    // lumidir with the arguments, the key script and LUMI_ settings given,
    // on the fixture drive (or the bundled one with bundled), sorted by
    // nothing but the search order; user 65534 runs it when asked and the
    // test runs as root. That user may not reach the build tree (a checkout
    // in root's home), so it runs a copy of the program in the test's
    // folder: on the fixture drive the program needs nothing else.
    ProgramRun Start(const std::vector<std::string>& args, const std::string& keys,
                     std::map<std::string, std::string> env = {}, bool bundled = false,
                     bool asNobody = false) {
        ProgramRun run;
        for (auto& entry : fs::directory_iterator(out_)) fs::remove(entry.path());
        std::string init = (base_ / "init.txt").string();
        std::ofstream(init, std::ios::binary) << display::FormatTextDump(initial_);
        env.emplace("LUMI_DISPLAY", "headless");
        env.emplace("LUMI_TIME", "10:00:00");
        env["LUMI_KEYS"] = keys;
        env["LUMI_SCREEN_INIT"] = init;
        env["LUMI_SCREEN_DUMP"] = (out_ / "final.txt").string();
        env["LUMI_SNAP_DIR"] = out_.string();
        if (!bundled) env.emplace("LUMI_DRIVE_C", drive_.string());
        testsupport::ProgramCall call;
        call.path = Program;
        if (asNobody) {
            call.path = (base_ / "lumidir").string();
            fs::copy_file(Program, call.path, fs::copy_options::overwrite_existing);
        }
        call.args = args;
        call.environment = testsupport::OwnEnvironmentWithout({"LUMI_"});
        for (auto& [name, value] : env) call.environment.push_back(name + "=" + value);
        call.workingDir = bundled ? BundledDrive : drive_.string();
        if (asNobody) call.userId = 65534;
        testsupport::ProgramResult result = testsupport::RunProgram(call);
        run.exitCode = result.exitCode;
        run.err = result.err;
        std::string error;
        EXPECT_TRUE(
            display::ParseTextDump(testsupport::FileText(out_ / "final.txt"), run.final, error))
            << error;
        for (auto& entry : fs::directory_iterator(out_)) {
            if (entry.path().extension() != ".txt" || entry.path().stem() == "final") continue;
            display::ScreenImage image;
            EXPECT_TRUE(display::ParseTextDump(testsupport::FileText(entry.path()), image, error))
                << error;
            run.snaps[entry.path().stem().string()] = image;
        }
        return run;
    }

    // Exit code 0 and the start-up screen, cursor and shape exactly as found;
    // on standard error the host's hint, or nothing.
    void ExpectEndedClean(const ProgramRun& run, const std::string& hint = "") {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, hint);
        EXPECT_EQ(run.final.cells, initial_.cells);
        EXPECT_EQ(run.final.cursorCol, initial_.cursorCol);
        EXPECT_EQ(run.final.cursorRow, initial_.cursorRow);
        EXPECT_EQ(run.final.cursorTop, initial_.cursorTop);
        EXPECT_EQ(run.final.cursorBottom, initial_.cursorBottom);
    }

    testsupport::TempFolder tempFolder_;
    fs::path base_, drive_, out_;
    display::ScreenImage initial_;
};

// The bundled drive's logo folder: the detailed box with its header and the
// clock, then the help window, and the screen found at the start afterwards.
TEST_F(LumidirProgram, BundledLogoFolderDetailedWithClock) {
    ProgramRun run = Start({"C:\\LUMIVENT\\*.*", "1"}, "Tab Snap:d F2 Snap:h Esc Esc", {}, true);
    ExpectEndedClean(run);
    ASSERT_EQ(run.snaps.count("d"), 1u);
    const display::ScreenImage& d = run.snaps["d"];
    // The box spans columns 26 to 80 and rows 1 to 16, framed in blue.
    EXPECT_EQ(Char(d, 26, 1), 0xDA);
    EXPECT_EQ(Char(d, 80, 1), 0xBF);
    EXPECT_EQ(Char(d, 26, 16), 0xC0);
    EXPECT_EQ(Char(d, 80, 16), 0xD9);
    EXPECT_EQ(Char(d, 26, 5), 0xC3);
    EXPECT_EQ(Char(d, 80, 5), 0xB4);
    EXPECT_EQ(Attr(d, 26, 1), 0x17);
    EXPECT_EQ(Text(d, 1, 1, 25), Text(initial_, 1, 1, 25));
    // Header: labels, program name, caption, counts; the clock at 66, 3.
    EXPECT_EQ(Text(d, 2, 28, 34), "F2 Help");
    EXPECT_EQ(Attr(d, 28, 2), 0x1E);
    EXPECT_EQ(Text(d, 2, 48, 54), "LUMIDIR");
    EXPECT_EQ(Text(d, 2, 69, 78), "TAB Toggle");
    EXPECT_EQ(Text(d, 3, 28, 42), "C:\\LUMIVENT\\*.*");
    EXPECT_EQ(Text(d, 3, 66, 78), "10:00:00 a.m.");
    EXPECT_EQ(Attr(d, 66, 3), 0x1F);
    EXPECT_EQ(Attr(d, 78, 3), 0x1F);
    EXPECT_EQ(Text(d, 4, 28, 44), "Matching files: 8");
    // The list: the parent entry first (DOS order), with the bar on it.
    EXPECT_EQ(Text(d, 6, 28, 45), "..             <DI");
    EXPECT_EQ(Attr(d, 28, 6), 0x0F);
    EXPECT_EQ(Attr(d, 28, 7), 0x70);
    EXPECT_EQ(d.cursorTop, 14);
    EXPECT_EQ(d.cursorBottom, 0);
}

TEST_F(LumidirProgram, BundledLogoFolderHelpWindow) {
    ProgramRun run = Start({"C:\\LUMIVENT\\*.*", "1"}, "Tab Snap:d F2 Snap:h Esc Esc", {}, true);
    ExpectEndedClean(run);
    ASSERT_EQ(run.snaps.count("d"), 1u);
    ASSERT_EQ(run.snaps.count("h"), 1u);
    const display::ScreenImage& h = run.snaps["h"];
    ASSERT_NE(h.cells, run.snaps["d"].cells) << "the help window did not open";
    // The help window stands at columns 11 to 65 from row 1.
    EXPECT_EQ(Char(h, 11, 1), 0xDA);
    EXPECT_EQ(Char(h, 65, 1), 0xBF);
    EXPECT_EQ(Char(h, 11, 14), 0xC0);
    EXPECT_EQ(Char(h, 65, 14), 0xD9);
    EXPECT_NE(Text(h, 1, 11, 65).find(" press any key ... "), std::string::npos);
    EXPECT_NE(Text(h, 14, 11, 65).find(" Current:  DOS in ASCENDING order (not zoomed) "),
              std::string::npos);
    // The clock goes on beside it.
    EXPECT_EQ(Text(h, 3, 66, 78).substr(0, 3), "10:");
}

// The host's line for a command line the program cannot use: what was wrong
// and what was expected.
std::string WordsHint(const std::string& problem) {
    return "lumidir: " + problem +
           "; expected a file pattern and a colour number, as in lumidir '*.*' 1; quote the "
           "pattern, or the shell expands its wildcards into words of its own\n";
}

// Without a pattern or a colour number the program ends at once: the
// screen is not touched and no key is awaited (the script is empty); one
// line on standard error says what was expected.
TEST_F(LumidirProgram, CommandLinesThatEndAtOnce) {
    MakeNumbered(3);
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "no words"},
        {{"C:\\*.*"}, "no colour number after C:\\*.*"},
        // lumidir *.* 1 unquoted, as the shell hands it on.
        {{"F01", "F02", "F03", "1"}, "F02 is not a colour number"},
        {{"C:\\*.*", "x"}, "x is not a colour number"},
        {{"C:\\*.*", "12x"}, "12x is not a colour number"},
        {{"C:\\*.*", "$"}, "$ is not a colour number"},
        {{"C:\\*.*", "+"}, "+ is not a colour number"},
        {{"C:\\*.*", "-"}, "- is not a colour number"},
        {{"C:\\*.*", "$G"}, "$G is not a colour number"},
        {{"C:\\*.*", "0x1F"}, "0x1F is not a colour number"},
        {{"C:\\*.*", "1.5"}, "1.5 is not a colour number"},
        {{"C:\\*.*", "2147483648"}, "2147483648 is not a colour number"},
        {{"C:\\*.*", "-2147483648"}, "-2147483648 is not a colour number"},
        {{"C:\\*.*", "99999999999999999999"}, "99999999999999999999 is not a colour number"},
        {{"C:\\*.*", "$100000000"}, "$100000000 is not a colour number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no words" : c.args.back());
        ProgramRun run = Start(c.args, "");
        ExpectEndedClean(run, WordsHint(c.problem));
    }
}

// A folder of more entries than the list holds ends the browse at once, as
// out of memory; standard error says why.
TEST_F(LumidirProgram, FolderTooLargeToList) {
    for (int i = 0; i < 32767; ++i) {
        const fs::path name = drive_ / "BIG" / ("F" + std::to_string(i));
        if (i == 0) fs::create_directories(name.parent_path());
        std::ofstream{name};
    }
    ProgramRun run = Start({"C:\\BIG\\*.*", "1"}, "");
    ExpectEndedClean(run,
                     "lumidir: C:\\BIG\\*.*: the folder's entries do not fit in memory: at "
                     "most 32767 are listed, fewer under a small LUMI_HEAP_BYTES\n");
}

// Host paths and accented names as a Linux user types them: a host path
// is the folder it names, a name with accents meets its host file whether
// either is written precomposed or decomposed.
TEST_F(LumidirProgram, HostPathsAndAccentsAsTyped) {
    MakeFile("LOGOS/A.GIF");
    MakeFile("LOGOS/B.GIF");
    MakeFile("LOGOS/C.TXT");
    MakeFile("ACC/CAFE\u0301.GIF");
    MakeFile("ACC/TH\u00c9.GIF");
    MakeFile("ACC/OTHER.GIF");
    const std::string logos = (drive_ / "LOGOS").string();
    const struct {
        const char* name;
        std::string spec;
        const char* files;  // the box's count
        const char* first;  // the first name after the parent entry
    } cases[] = {
        {"HostPathAndMask", logos + "/*.GIF", "Files: 2", "A.GIF"},
        {"HostFolderWithItsSlash", logos + "/", "Files: 3", "A.GIF"},
        {"RelativeHostPath", "LOGOS/*.TXT", "Files: 1", "C.TXT"},
        {"HostPathWithBackslashes", drive_.string() + "\\LOGOS\\*.TXT", "Files: 1", "C.TXT"},
        {"PrecomposedTypedDecomposedOnTheHost", "C:\\ACC\\CAF\u00c9.*", "Files: 1",
         "CAF\u00c9.GIF"},
        {"DecomposedTypedPrecomposedOnTheHost", "C:\\ACC\\THE\u0301.*", "Files: 1", "TH\u00c9.GIF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = Start({c.spec, "1"}, "Snap:s Esc");
        ExpectEndedClean(run);
        ASSERT_EQ(run.snaps.count("s"), 1u);
        EXPECT_EQ(Text(run.snaps["s"], 4, 67, 74), c.files);
        std::string first = Text(run.snaps["s"], 7, 67, 78);
        first.erase(first.find_last_not_of(' ') + 1);
        EXPECT_EQ(first, c.first);
    }
}

// The colour word's low 8 bits are the box background; the frame is light
// grey on it.
TEST_F(LumidirProgram, ColourWords) {
    MakeNumbered(3);
    struct Case {
        std::vector<std::string> args;
        uint8_t frameAttr;
    } cases[] = {
        {{"C:\\*.*", "1"}, 0x17},
        {{"C:\\*.*", "257"}, 0x17},
        {{"C:\\*.*", "-255"}, 0x17},
        {{"C:\\*.*", "+1"}, 0x17},
        {{"C:\\*.*", "0"}, 0x07},
        {{"C:\\*.*", "$E"}, 0xE7},
        {{"C:\\*.*", "$e"}, 0xE7},
        {{"C:\\*.*", "$1F"}, 0xF7},
        {{"C:\\*.*", "-1"}, 0xF7},
        {{"C:\\*.*", "-$1"}, 0xF7},
        {{"C:\\*.*", "+$a"}, 0xA7},
        {{"C:\\*.*", "2147483647"}, 0xF7},
        {{"C:\\*.*", "$FFFFFFFF"}, 0xF7},
        {{"C:\\*.*", "$0000000010"}, 0x07},
        {{"C:\\*.*", "4", "more", "words"}, 0x47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        ProgramRun run = Start(c.args, "Snap:s Esc");
        ExpectEndedClean(run);
        ASSERT_EQ(run.snaps.count("s"), 1u);
        EXPECT_EQ(Attr(run.snaps["s"], 65, 1), c.frameAttr);
        EXPECT_EQ(Char(run.snaps["s"], 65, 1), 0xDA);
    }
}

// A heap too small for the program's screen copy, or for the browser's, or
// for the first list: the program ends with exit code 0 and the screen it
// found, whoever put it back.
TEST_F(LumidirProgram, SmallHeaps) {
    MakeNumbered(10);
    struct Case {
        const char* name;
        const char* heapBytes;
        const char* keys;
        bool shortOfMemory;  // standard error says so
    } cases[] = {
        // An empty script: a browse that waited for a key would not end.
        {"NoRoomForAnyScreenCopy", "3000", "", true},
        {"ProgramsCopyOnly", "4400", "", true},
        {"BrowsersCopyOnlyThenNoList", "4005", "", true},
        {"BothCopiesThenTooShortAList", "8200", "", true},
        {"DosBudget", "26000", "End Esc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEndedClean(Start({"C:\\*.*", "1"}, c.keys, {{"LUMI_HEAP_BYTES", c.heapBytes}}),
                         c.shortOfMemory ? ShortOfMemoryOnC : "");
    }
}

// A hundred entries around the end of the heap: the two screen copies take
// 8006 bytes (the program's 4006, the browser's 4000), the entries 3200.
// Under 32 bytes left after the last entry, the first load ran out of
// memory and the program ends at once; with 32 left the list is shown.
TEST_F(LumidirProgram, HeapBoundaryOfAHundredEntries) {
    MakeNumbered(100);
    struct Case {
        const char* name;
        const char* heapBytes;
        bool listed;
    } cases[] = {
        {"LastEntryDoesNotFit", "11205", false},
        {"NothingLeftAfterTheLast", "11206", false},
        {"ThirtyOneBytesLeft", "11237", false},
        {"ThirtyTwoBytesLeft", "11238", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = Start({"C:\\*.*", "1"}, "Snap:s Esc", {{"LUMI_HEAP_BYTES", c.heapBytes}});
        ExpectEndedClean(run, c.listed ? "" : ShortOfMemoryOnC);
        ASSERT_EQ(run.snaps.count("s"), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(Text(run.snaps["s"], 4, 66, 77), " Files: 100 ");
        }
    }
}

// The narrow one-column box of the program: which names the list rows show
// and where the bar stands after a script.
TEST_F(LumidirProgram, MovesInTheNarrowBox) {
    MakeNumbered(25);
    struct Case {
        const char* name;
        const char* keys;
        const char* firstName;  // on list row 1 (screen row 6)
        int barRow;
    } cases[] = {
        {"DownPastThePage", "Alt-N Down Down Down Down Down Down Down Down Down Down", "F02", 15},
        {"PgDnOnTheLastPage", "Alt-N PgDn PgDn PgDn", "F16", 15},
        {"PgUpFromTheEnd", "Alt-N Ctrl-End PgUp", "F06", 15},
        {"HomeAfterEnd", "Alt-N End Home", "F01", 6},
        {"MouseDown", "Alt-N Mouse:0,3 Mouse:0,3", "F01", 8},
        {"DescendingOrder", "Alt-N Alt-O Down", "F25", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = Start({"C:\\*.*", "1"}, std::string(c.keys) + " Snap:s Esc");
        ExpectEndedClean(run);
        ASSERT_EQ(run.snaps.count("s"), 1u);
        const display::ScreenImage& s = run.snaps["s"];
        EXPECT_EQ(Text(s, 6, 67, 69), c.firstName);
        for (int row = 6; row <= 15; ++row)
            EXPECT_EQ(Attr(s, 67, row), row == c.barRow ? 0x0F : 0x70) << row;
    }
}

// Enter on a directory shows it, Enter on ".." goes back up, Alt-B goes up
// and does nothing at a root; the mouse's buttons choose and leave.
TEST_F(LumidirProgram, DirectoryChangesAndButtons) {
    MakeFile("TOP/SUB/INNER.TXT", 5);
    MakeFile("TOP/FILE.TXT", 7);
    struct Case {
        const char* name;
        const char* spec;
        const char* keys;
        const char* caption;  // row 3 from column 67
    } cases[] = {
        {"EnterOnADirectory", "C:\\TOP\\*.*", "Alt-N End Enter", "\x11TOP\\SUB\\*.*"},
        {"EnterOnTheParentEntry", "C:\\TOP\\*.*", "Alt-N End Enter Enter", "C:\\TOP\\*.*"},
        {"LeftButtonOnADirectory", "C:\\TOP\\*.*", "Alt-N End Click:Left Wait:300",
         "\x11TOP\\SUB\\*.*"},
        {"AltBUp", "C:\\TOP\\SUB\\*.*", "Alt-B", "C:\\TOP\\*.*"},
        {"AltBAtTheRoot", "C:\\*.*", "Alt-B", "C:\\*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = Start({c.spec, "1"}, std::string(c.keys) + " Snap:s Click:Right");
        ExpectEndedClean(run);
        ASSERT_EQ(run.snaps.count("s"), 1u);
        std::string caption = c.caption;
        std::string shown;
        for (size_t i = 0; i < caption.size(); ++i)
            shown += static_cast<char>(Char(run.snaps["s"], 67 + static_cast<int>(i), 3));
        EXPECT_EQ(shown, caption);
    }
    // Choosing a file ends the program as leaving does.
    ExpectEndedClean(Start({"C:\\TOP\\*.*", "1"}, "Alt-N Down Enter"));
}

// The clock in the detailed display across noon and midnight; the shorter
// text after midnight leaves the 13th cell as it was.
TEST_F(LumidirProgram, ClockAcrossNoonAndMidnight) {
    MakeNumbered(3);
    struct Case {
        const char* start;
        const char* before;
        const char* after;
    } cases[] = {
        {"11:59:59", "11:59:59 a.m.", "12:00:00 p.m."},
        {"12:59:59", "12:59:59 p.m.", " 1:00:00 p.m."},
        {"23:59:59", "11:59:59 p.m.", "0:00:00 a.m.."},
        {"09:59:59", "9:59:59 a.m. ", "10:00:00 a.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ProgramRun run = Start({"C:\\*.*", "1"}, "Tab Snap:before Wait:1000 Snap:after Esc",
                               {{"LUMI_TIME", c.start}});
        ExpectEndedClean(run);
        EXPECT_EQ(Text(run.snaps["before"], 3, 66, 78), c.before);
        EXPECT_EQ(Text(run.snaps["after"], 3, 66, 78), c.after);
    }
}

// A folder the user may not read lists as empty: the no-files notice, then
// the no-files prompt; the program ends as always.
TEST_F(LumidirProgram, UnreadableFolderIsAnEmptyList) {
    // Root reads every folder, so the program then runs as another user.
    MakeFile("SHUT/SECRET.TXT", 3);
    fs::permissions(drive_ / "SHUT", fs::perms::none);
    fs::permissions(base_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(drive_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(out_, fs::perms::all);
    ProgramRun run = Start({"C:\\SHUT\\*.*", "1"}, "Snap:e Esc", {}, false, geteuid() == 0);
    ExpectEndedClean(run);
    ASSERT_EQ(run.snaps.count("e"), 1u) << "the browse ended without the no-files prompt";
    const display::ScreenImage& e = run.snaps["e"];
    EXPECT_EQ(Text(e, 6, 67, 79), "..No Files!..");
    EXPECT_NE(Text(e, 1).find("  No files  - enter filename  "), std::string::npos);
}

// The prompts of the list (built by the prompt module): a wildcard answer
// lists anew, a drive answer lists that drive's directory, a plain name
// ends the program, Esc after a wildcard answer leaves.
TEST_F(LumidirProgram, FilenamePromptAnswers) {
    MakeNumbered(3);
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    ProgramRun probe = Start({"C:\\*.*", "1"}, "\"*\" Snap:p Esc Esc");
    ExpectEndedClean(probe);
    ASSERT_EQ(probe.snaps.count("p"), 1u);
    ASSERT_NE(Text(probe.snaps["p"], 1).find("  Enter filename (or Esc)  "), std::string::npos)
        << "the filename prompt did not open";
    struct Case {
        const char* name;
        const char* keys;
        const char* caption;
    } cases[] = {
        {"WildcardListsAnew", "\"*.TXT\" Enter", "C:\\*.TXT"},
        {"LowerCaseIsUpperCased", "\"*.txt\" Enter", "C:\\*.TXT"},
        {"DriveListsItsDirectory", "\"c:\" Enter", "C:\\*.*"},
        {"EscapedPromptKeepsTheList", "\"*.TXT\" Esc", "C:\\*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Typed text takes its time: the snapshot waits for the prompt to end.
        ProgramRun run = Start({"C:\\*.*", "1"}, std::string(c.keys) + " Wait:500 Snap:s Esc");
        ExpectEndedClean(run);
        std::string caption = c.caption;
        EXPECT_EQ(Text(run.snaps["s"], 3, 67, 66 + static_cast<int>(caption.size())), caption);
    }
    // A plain name ends the program; Esc after a wildcard answer too.
    ExpectEndedClean(Start({"C:\\*.*", "1"}, "\"f01\" Enter"));
    ExpectEndedClean(Start({"C:\\*.*", "1"}, "\"*.TXT\" Enter Esc"));
}

// LUMI_CHOSEN_FILE: the file chosen by Enter or typed at the prompt names
// its host file there (the host's own long or accented name, not the 8.3
// one, and no line end); leaving leaves the file empty. The screen and the
// exit code are those of every run.
TEST_F(LumidirProgram, ChosenFileForAScript) {
    MakeFile("PICK/my-company-logo.gif", 3);
    MakeFile("PICK/caf\u00e9.gif", 3);
    MakeFile("PICK/plain.txt", 3);
    const fs::path chosen = base_ / "chosen";
    const std::string pick = (drive_ / "PICK").string();
    struct Case {
        const char* name;
        const char* spec;
        const char* keys;
        std::string expected;
    } cases[] = {
        {"EnterOnALongName", "C:\\PICK\\MY*.*", "End Enter", pick + "/my-company-logo.gif"},
        {"EnterOnAnAccentedName", "C:\\PICK\\CAF*.*", "End Enter", pick + "/caf\u00e9.gif"},
        {"LeftButton", "C:\\PICK\\PLAIN.*", "End Click:Left", pick + "/plain.txt"},
        {"TypedAtThePrompt", "C:\\PICK\\*.*", "\"plain.txt\" Enter", pick + "/plain.txt"},
        {"LeftWithEsc", "C:\\PICK\\*.*", "End Esc", ""},
        {"LeftWithTheRightButton", "C:\\PICK\\*.*", "Click:Right", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier run left there goes.
        std::ofstream(chosen, std::ios::binary) << "an earlier choice\n";
        ProgramRun run = Start({c.spec, "1"}, std::string(c.keys) + " Wait:300",
                               {{"LUMI_CHOSEN_FILE", chosen.string()}});
        ExpectEndedClean(run);
        EXPECT_EQ(testsupport::FileText(chosen), c.expected);
    }
    // Without a browse (no colour word) nothing was chosen either.
    ProgramRun none = Start({"C:\\PICK\\*.*"}, "", {{"LUMI_CHOSEN_FILE", chosen.string()}});
    ExpectEndedClean(none, WordsHint("no colour number after C:\\PICK\\*.*"));
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(testsupport::FileText(chosen), "");
}

// A chosen-file path that cannot be written: the browse and the exit code
// as always, and one line on standard error that names the path and why.
TEST_F(LumidirProgram, ChosenFileThatCannotBeWritten) {
    MakeFile("PICK/plain.txt", 3);
    const std::string path = (base_ / "no-such-folder" / "chosen").string();
    ProgramRun run = Start({"C:\\PICK\\*.*", "1"}, "End Enter", {{"LUMI_CHOSEN_FILE", path}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.final.cells, initial_.cells);
    EXPECT_EQ(run.err, "lumidir: LUMI_CHOSEN_FILE=" + path +
                           ": cannot be opened (No such file or directory)\n");
}

}  // namespace
