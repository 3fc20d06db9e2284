// The one reader of the LUMI_ settings and the platform start that uses it:
// what each variable accepts, and that anything else ends the run with
// exit code 2 and one exact line before a backend or the PC starts.
#include "display/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/platform.h"
#include "pc/console.h"
#include "pc/heap.h"
#include "pc/pc.h"
#include "pc/runtime.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// 24 × 60 × 60 × 1000 milliseconds. The clock check in LoadsTheScreenFoundAtStartUp takes the
// remainder by this, so it holds whatever day the host's time carries.
constexpr int64_t DayMs = 86400000;

// The settings of an environment that must read.
display::Settings Read(const std::vector<std::string>& environment) {
    display::Settings settings;
    std::string error;
    // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, which a function
    // returning Settings cannot do. After a failure the caller therefore goes on with whatever the
    // reader left in settings.
    EXPECT_TRUE(display::ReadSettings(environment, settings, error)) << error;
    return settings;
}

// Short names that keep each row of PcCases readable as a line of values.
constexpr pc::Adapter Vga = pc::Adapter::Vga, Ega = pc::Adapter::Ega, Cga = pc::Adapter::Cga;
constexpr pc::MouseSetting On = pc::MouseSetting::On, None = pc::MouseSetting::None,
                           Iret = pc::MouseSetting::Iret;

struct PcCase {
    const char* name;
    std::vector<std::string> environment;
    // Only these five members are compared. A heap of -1 means that LUMI_HEAP_BYTES was not given,
    // and is kept apart from 0, which asks for a heap of no bytes.
    pc::PcSettings expected;  // mode, rows, adapter, mouse, heap
};

// The rows cover both spellings of a hexadecimal number: 10h and 0X10 are 16, and 0x6590 is 24576
// + 1280 + 144 = 26000. The names in the last row are near misses of real ones. Were LUMI_VIDEO
// taken for the mode, its 9 would be refused and Read would report it.
const PcCase PcCases[] = {
    {"nothing set: the defaults", {}, {3, 25, Vga, On, -1}},
    {"empty values are unset",
     {"LUMI_VIDEO_MODE=", "LUMI_SCREEN_ROWS=", "LUMI_ADAPTER=", "LUMI_MOUSE=", "LUMI_HEAP_BYTES="},
     {3, 25, Vga, On, -1}},
    {"monochrome, 50 rows, EGA, no mouse",
     {"LUMI_VIDEO_MODE=7", "LUMI_SCREEN_ROWS=50", "LUMI_ADAPTER=ega", "LUMI_MOUSE=none"},
     {7, 50, Ega, None, -1}},
    {"mode 10h as a DOS hexadecimal number, CGA in capitals",
     {"LUMI_VIDEO_MODE=10h", "LUMI_ADAPTER=CGA", "LUMI_MOUSE=off"},
     {16, 25, Cga, None, -1}},
    {"mode 10h as 0x10, 43 rows, a bare IRET for a mouse",
     {"LUMI_VIDEO_MODE=0X10", "LUMI_SCREEN_ROWS=43", "LUMI_MOUSE=Iret"},
     {16, 43, Vga, Iret, -1}},
    {"a 40-column mode", {"LUMI_VIDEO_MODE=1"}, {1, 25, Vga, On, -1}},
    {"a heap of 26000 bytes", {"LUMI_HEAP_BYTES=26000"}, {3, 25, Vga, On, 26000}},
    {"a heap in hexadecimal", {"LUMI_HEAP_BYTES=0x6590"}, {3, 25, Vga, On, 26000}},
    {"no heap at all", {"LUMI_HEAP_BYTES=0"}, {3, 25, Vga, On, 0}},
    {"the first of two entries counts, as for getenv",
     {"LUMI_VIDEO_MODE=2", "LUMI_VIDEO_MODE=7"},
     {2, 25, Vga, On, -1}},
    {"other variables are not read",
     {"LUMI_DRIVE=/x", "LUMI_DRIVE_CD=/x", "LUMI_VIDEO=9", "VIDEO_MODE=9"},
     {3, 25, Vga, On, -1}},
};

TEST(ReadSettings, TheEmulatedHardware) {
    for (const PcCase& c : PcCases) {
        // Names the row in every failure below, also in one reported from inside Read, whose own
        // line is the same for all rows.
        SCOPED_TRACE(c.name);
        display::Settings s = Read(c.environment);
        EXPECT_EQ(s.pc.videoMode, c.expected.videoMode);
        EXPECT_EQ(s.pc.screenRows, c.expected.screenRows);
        EXPECT_EQ(s.pc.adapter, c.expected.adapter);
        EXPECT_EQ(s.pc.mouse, c.expected.mouse);
        EXPECT_EQ(s.pc.heapBytes, c.expected.heapBytes);
    }
}

TEST(ReadSettings, TheBackends) {
    // With nothing set the choices stay open: Default is a value of its own, neither terminal nor
    // headless, and the start-up settles it later.
    display::Settings none = Read({});
    EXPECT_EQ(none.display, display::DisplayChoice::Default);
    EXPECT_EQ(none.graphics, display::PictureFormat::Auto);
    EXPECT_EQ(none.palette, display::TextPalette::Auto);
    EXPECT_FALSE(none.trueColour);

    // The files written must have folders to go into, and the snaps' folder be one.
    testsupport::TempFolder folder;
    ASSERT_TRUE(folder.Make("settings-backends"));
    const std::string snaps = (folder.Path() / "snaps").string();
    // Has to come before Read, because the dump, the snaps and the trace named below all lie in
    // this folder, and a missing one would be refused as a bad value.
    fs::create_directories(snaps);
    display::Settings s =
        Read({"LUMI_DISPLAY=Headless", "LUMI_GRAPHICS=blocks", "LUMI_KEYS=Enter \"a b\" Esc",
              "LUMI_TIME=9:05:00", "LUMI_SCREEN_DUMP=" + snaps + "/d.txt", "LUMI_SNAP_DIR=" + snaps,
              "LUMI_TRACE=" + snaps + "/t.txt", "TERM=xterm-256color", "COLORTERM=truecolor"});
    EXPECT_EQ(s.display, display::DisplayChoice::Headless);
    EXPECT_EQ(s.graphics, display::PictureFormat::Blocks);
    // The script is kept as its text, inner quotes included, not as parsed keys.
    EXPECT_EQ(s.keys, "Enter \"a b\" Esc");
    // An hour of one digit is accepted, and the text is not filled out to 09:05:00.
    EXPECT_EQ(s.startTime, "9:05:00");
    EXPECT_EQ(s.screenDump, snaps + "/d.txt");
    EXPECT_EQ(s.snapDir, snaps);
    EXPECT_EQ(s.trace, snaps + "/t.txt");
    EXPECT_TRUE(fs::is_empty(snaps)) << "reading the settings writes nothing";
    EXPECT_EQ(s.term, "xterm-256color");
    EXPECT_TRUE(s.trueColour);
    // Empty because LUMI_SCREEN_INIT is not among the entries above; the optional tells "no screen
    // given" from a screen that was read.
    EXPECT_FALSE(s.initialScreen.has_value());

    // The two LUMI_DISPLAY entries stand apart here, with others between them, and the first still
    // counts.
    display::Settings other = Read({"LUMI_DISPLAY=terminal", "LUMI_GRAPHICS=SIXEL",
                                    "COLORTERM=24bit", "LUMI_DISPLAY=headless"});
    EXPECT_EQ(other.display, display::DisplayChoice::Terminal);
    EXPECT_EQ(other.graphics, display::PictureFormat::Sixel);
    EXPECT_TRUE(other.trueColour);
    // A COLORTERM that is not recognised is no error, unlike a bad LUMI_ value: Read expects
    // success, and the flag just stays false.
    EXPECT_FALSE(Read({"COLORTERM=yes"}).trueColour);

    // Every picture format by name; the terminal's names that pick one.
    const struct {
        const char* value;
        display::PictureFormat way;
    } ways[] = {
        {"auto", display::PictureFormat::Auto},       {"Kitty", display::PictureFormat::Kitty},
        {"iterm", display::PictureFormat::Iterm},     {"sixel", display::PictureFormat::Sixel},
        {"symbols", display::PictureFormat::Symbols}, {"blocks", display::PictureFormat::Blocks},
    };
    // Each value gets an environment of its own. Put into one list, all but the first would be
    // ignored.
    for (const auto& w : ways)
        EXPECT_EQ(Read({std::string("LUMI_GRAPHICS=") + w.value}).graphics, w.way) << w.value;
    EXPECT_EQ(Read({"LUMI_PALETTE=Terminal"}).palette, display::TextPalette::Terminal);
    EXPECT_EQ(Read({"LUMI_PALETTE=auto"}).palette, display::TextPalette::Auto);
    display::Settings kitty = Read({"TERM_PROGRAM=WezTerm", "KITTY_WINDOW_ID=1"});
    EXPECT_EQ(kitty.termProgram, "WezTerm");
    EXPECT_TRUE(kitty.kittyWindow);
    // Guards against one terminal's variable setting another's flag.
    EXPECT_FALSE(kitty.insideTmux || kitty.mlterm);
    display::Settings tmux = Read({"TMUX=/tmp/tmux-1000/default,42,0"});
    EXPECT_TRUE(tmux.insideTmux);
    EXPECT_TRUE(Read({"MLTERM=3.9.0"}).mlterm);
}

// lumidir's chosen-file path is taken as given; an empty one is none.
TEST(ReadSettings, TheChosenFile) {
    EXPECT_EQ(Read({}).chosenFile, "");
    EXPECT_EQ(Read({"LUMI_CHOSEN_FILE="}).chosenFile, "");
    // The blank inside the path survives, the relative path is not made absolute, and the first of
    // two entries counts here too.
    EXPECT_EQ(Read({"LUMI_CHOSEN_FILE=out/chosen file", "LUMI_CHOSEN_FILE=other"}).chosenFile,
              "out/chosen file");
}

// A folder of its own for the files a start-up reads and must not write.
class PlatformStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test writes
        // to paths built from an empty dir.
        ASSERT_TRUE(folder.Make("settings"));
        dir = folder.Path();
    }
    void TearDown() override {
        // Some tests start a platform in this very process and not in a death test's child.
        // Starting the PC again with no host keeps their host and settings from reaching the next
        // test.
        pc::StartPc(pc::PcSettings{}, nullptr, 0);
        folder.Remove();
    }

    // A headless run's environment with the entries given first, so that
    // theirs are the values that count.
    dos::DosStartup Startup(const std::vector<std::string>& first) const {
        dos::DosStartup startup;
        // The order carries the meaning, since the first entry of a name counts.
        // Startup({"LUMI_DISPLAY=terminal"}) holds terminal and then headless, and terminal wins;
        // appended after the defaults, a test's own entry would be ignored.
        startup.environment = first;
        for (std::string entry : {"LUMI_DISPLAY=headless", "LUMI_TIME=08:00:00"})
            startup.environment.push_back(entry);
        // The trace and the dump go into the test's folder, where their presence or absence tells
        // how far a start-up got.
        startup.environment.push_back("LUMI_TRACE=" + (dir / "trace.txt").string());
        startup.environment.push_back("LUMI_SCREEN_DUMP=" + (dir / "dump.txt").string());
        startup.workingDir = dir.string();
        return startup;
    }

    testsupport::TempFolder folder;
    fs::path dir;
};

struct MalformedCase {
    const char* name;
    // The whole NAME=value entry, as it stands in the environment.
    std::string entry;
    // Empty where no refusal can be expected, as for the read-only folder when root runs the
    // tests; the loop skips such a row.
    std::string line;  // on standard error, without its line end
};

// LUMI_SCREEN_DUMP, LUMI_SNAP_DIR and LUMI_TRACE name what the run writes,
// the drive map folders: each is checked here, before anything is written.
TEST_F(PlatformStartTest, AMalformedValueEndsTheRunWithOneLineAndCode2) {
    std::string missing = (dir / "missing.txt").string();
    std::string notADump = (dir / "not-a-dump.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
    // text is on disk before a start-up reads it.
    std::ofstream(notADump) << "not a dump\n";
    std::string readOnly = (dir / "read-only").string();
    fs::create_directories(readOnly);
    // Without the write bit the folder can still be listed and entered, but no file can be made in
    // it; that is the "Permission denied" of the snap folder's row.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into it all the same, and is told nothing.
    const bool root = geteuid() == 0;
    // Built inside the test because several rows hold paths known only at run time. Each line
    // repeats the entry, then a colon and the reason, so LUMI_READ_ONLY=C: shows two colons in a
    // row. The heap of -1 has to be refused, since -1 inside the settings means none given. The
    // heap of 16 digits is refused for its length, though the number would fit in 64 bits.
    const MalformedCase cases[] = {
        {"a display not built", "LUMI_DISPLAY=window95",
         "logoshow: LUMI_DISPLAY=window95: expected terminal, headless, window or web"},
        {"a picture format not made", "LUMI_GRAPHICS=png",
         "logoshow: LUMI_GRAPHICS=png: expected auto, kitty, iterm, sixel, symbols or blocks"},
        {"a palette not known", "LUMI_PALETTE=ega",
         "logoshow: LUMI_PALETTE=ega: expected auto or terminal"},
        {"a mode the PC has not", "LUMI_VIDEO_MODE=5",
         "logoshow: LUMI_VIDEO_MODE=5: expected 0, 1, 2, 3, 7 or 16 (10h)"},
        {"a mode in words", "LUMI_VIDEO_MODE=mono",
         "logoshow: LUMI_VIDEO_MODE=mono: expected 0, 1, 2, 3, 7 or 16 (10h)"},
        {"a row count the adapters have not", "LUMI_SCREEN_ROWS=24",
         "logoshow: LUMI_SCREEN_ROWS=24: expected 25, 43 or 50"},
        {"a row count with a digit beyond ten", "LUMI_SCREEN_ROWS=4A",
         "logoshow: LUMI_SCREEN_ROWS=4A: expected 25, 43 or 50"},
        {"an adapter not emulated", "LUMI_ADAPTER=hercules",
         "logoshow: LUMI_ADAPTER=hercules: expected vga, ega or cga"},
        {"a mouse word not known", "LUMI_MOUSE=yes",
         "logoshow: LUMI_MOUSE=yes: expected on, none, off or iret"},
        {"a negative heap", "LUMI_HEAP_BYTES=-1",
         "logoshow: LUMI_HEAP_BYTES=-1: expected a number of bytes of at most 15 digits, decimal "
         "or hexadecimal (0x1000 or 1000h)"},
        {"a heap with a unit", "LUMI_HEAP_BYTES=2M",
         "logoshow: LUMI_HEAP_BYTES=2M: expected a number of bytes of at most 15 digits, decimal "
         "or hexadecimal (0x1000 or 1000h)"},
        {"a heap with a digit beyond ten", "LUMI_HEAP_BYTES=1A",
         "logoshow: LUMI_HEAP_BYTES=1A: expected a number of bytes of at most 15 digits, decimal "
         "or hexadecimal (0x1000 or 1000h)"},
        {"a heap of 16 digits", "LUMI_HEAP_BYTES=1000000000000000",
         "logoshow: LUMI_HEAP_BYTES=1000000000000000: expected a number of bytes of at most 15 "
         "digits, decimal or hexadecimal (0x1000 or 1000h)"},
        {"a misspelt key", "LUMI_KEYS=Enter Entr",
         "logoshow: LUMI_KEYS=Enter Entr: unknown token Entr"},
        {"a text without its closing quote", "LUMI_KEYS=Enter \"abc",
         "logoshow: LUMI_KEYS=Enter \"abc: text without its closing quote: \"abc"},
        {"an hour past 23", "LUMI_TIME=25:00:00",
         "logoshow: LUMI_TIME=25:00:00: expected a time of day HH:MM:SS from 00:00:00 to "
         "23:59:59"},
        {"a time in words", "LUMI_TIME=noon",
         "logoshow: LUMI_TIME=noon: expected a time of day HH:MM:SS from 00:00:00 to 23:59:59"},
        {"a screen file that is not there", "LUMI_SCREEN_INIT=" + missing,
         "logoshow: LUMI_SCREEN_INIT=" + missing + ": cannot be read (No such file or directory)"},
        {"a screen file that is no dump", "LUMI_SCREEN_INIT=" + notADump,
         "logoshow: LUMI_SCREEN_INIT=" + notADump +
             ": not a text screen dump (no screen of 1 to 50 rows before a line \"--\")"},
        {"a line end in a value stays one line", "LUMI_ADAPTER=e\nga",
         "logoshow: LUMI_ADAPTER=e?ga: expected vga, ega or cga"},
        {"a dump that is a folder", "LUMI_SCREEN_DUMP=" + dir.string(),
         "logoshow: LUMI_SCREEN_DUMP=" + dir.string() +
             ": expected a file that can be written (Is a directory)"},
        {"a trace in a folder that is a file", "LUMI_TRACE=" + notADump + "/trace.txt",
         "logoshow: LUMI_TRACE=" + notADump +
             "/trace.txt: expected a file that can be written (Not a directory)"},
        {"a snap folder no one may write into", "LUMI_SNAP_DIR=" + readOnly,
         root ? ""
              : "logoshow: LUMI_SNAP_DIR=" + readOnly +
                    ": expected a folder that can be written into (Permission denied)"},
        {"read-only drives that are no letters",
         "LUMI_READ_ONLY=C:", "logoshow: LUMI_READ_ONLY=C:: expected drive letters, such as C"},
        {"a drive that is a file", "LUMI_DRIVE_D=" + notADump,
         "logoshow: LUMI_DRIVE_D=" + notADump + ": expected a folder (Not a directory)"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.line.empty()) continue;
        // The row's entry goes first and so displaces the good default of the same name: 25:00:00
        // is read, not 08:00:00. The start-up then runs in a child process, and its standard error
        // must equal the line exactly, so a second message would fail the row as well.
        dos::DosStartup startup = Startup({c.entry});
        // Had the start-up gone on, the run would end with 0 and its dump.
        EXPECT_EXIT(
            {
                display::StartPlatform(display::PlatformFor("logoshow", startup), 1000);
                pc::Exit(0);
            },
            ::testing::ExitedWithCode(2),
            ::testing::Matcher<const std::string&>(::testing::Eq(c.line + "\n")));
        // No backend was made (it opens the trace) and none finished.
        EXPECT_FALSE(fs::exists(dir / "trace.txt"));
        // Files outlive the child that wrote them, so the parent can look for them here. The
        // folder is shared by all rows and not emptied between them: a file left by one row fails
        // the later ones too.
        EXPECT_FALSE(fs::exists(dir / "dump.txt"));
    }
}

// A main's start-up with only argument 0 and the process environment.
void StartFromMain(std::string program) {
    // The string is taken by value so that data() gives writable characters that live through the
    // call, as main's argv has. The null pointer ends the array and is not counted in the 1 passed
    // below.
    char* argv[] = {program.data(), nullptr};
    display::PlatformFromMain(1, argv);
}

TEST_F(PlatformStartTest, TheProgramNameIsTheBaseNameOfArgumentZero) {
    // PlatformFromMain reads the environment of the process, so the variable is set inside the
    // statement. That runs in a child, and the setting is gone with it before the next test.
    EXPECT_EXIT(
        {
            setenv("LUMI_MOUSE", "yes", 1);
            StartFromMain("/usr/local/bin/lumidir");
        },
        ::testing::ExitedWithCode(2),
        ::testing::Matcher<const std::string&>(
            ::testing::Eq("lumidir: LUMI_MOUSE=yes: expected on, none, off or iret\n")));
}

TEST_F(PlatformStartTest, UnknownTokenEndsTheStartWithCode2) {
    // PlatformFor alone must end the run; StartPlatform is not called, and a normal return would
    // fail the test. A plain string here is a regular expression, and ^ and $ keep other output
    // out.
    EXPECT_EXIT(display::PlatformFor("logoshow", Startup({"LUMI_KEYS=Enter Entr"})),
                ::testing::ExitedWithCode(2),
                "^logoshow: LUMI_KEYS=Enter Entr: unknown token Entr\n$");
}

TEST_F(PlatformStartTest, UnknownDisplayEndsTheStartWithCode2) {
    EXPECT_EXIT(display::PlatformFor("logoshow", Startup({"LUMI_DISPLAY=window95"})),
                ::testing::ExitedWithCode(2),
                "^logoshow: LUMI_DISPLAY=window95: expected terminal, headless, window or web\n$");
}

TEST_F(PlatformStartTest, BadScreenInitEndsTheStartWithCode2) {
    std::string path = (dir / "bad-init.txt").string();
    std::ofstream(path) << "not a dump\n";
    // Compared as exact text, not as a pattern: the message has parentheses and the path has dots,
    // which a regular expression would read as operators.
    EXPECT_EXIT(
        display::PlatformFor("logoshow", Startup({"LUMI_SCREEN_INIT=" + path})),
        ::testing::ExitedWithCode(2),
        ::testing::Matcher<const std::string&>(::testing::Eq(
            "logoshow: LUMI_SCREEN_INIT=" + path +
            ": not a text screen dump (no screen of 1 to 50 rows before a line \"--\")\n")));
}

// Without a terminal of its own (a new session has none) the default is the
// headless backend, and a terminal asked for by name ends the start.
TEST_F(PlatformStartTest, TheBackendLumiDisplayChooses) {
    dos::DosStartup startup = Startup({});
    // With no entries of the caller's, LUMI_DISPLAY=headless is the first element. The check that
    // follows stops the test if Startup's order ever changes and another entry was dropped.
    startup.environment.erase(startup.environment.begin());
    ASSERT_EQ(startup.environment[0], "LUMI_TIME=08:00:00") << "LUMI_DISPLAY left unset";
    // setsid is called in the child, so the process running the tests keeps its terminal. Exit
    // code 0 alone would not tell which backend ran; the dump looked for afterwards does.
    EXPECT_EXIT(
        {
            setsid();
            display::StartPlatform(display::PlatformFor("logoshow", startup), 1000);
            pc::Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(dir / "dump.txt")) << "the headless backend wrote no dump";
    // The terminal is named first and so beats the headless default of Startup. In the new session
    // /dev/tty has nothing to open, and the start ends instead of falling back to headless.
    EXPECT_EXIT(
        {
            setsid();
            display::PlatformFor("logoshow", Startup({"LUMI_DISPLAY=terminal"}));
        },
        ::testing::ExitedWithCode(2),
        ::testing::Matcher<const std::string&>(
            ::testing::Eq("logoshow: LUMI_DISPLAY=terminal: /dev/tty cannot be opened\n")));
    // A backend that cannot start says so on a line of the program's.
    EXPECT_EXIT(display::PlatformFor("logoshow",
                                     Startup({"LUMI_TRACE=" + (dir / "no" / "trace").string()})),
                ::testing::ExitedWithCode(2), "^logoshow: LUMI_TRACE");
}

TEST_F(PlatformStartTest, LoadsTheScreenFoundAtStartUp) {
    display::ScreenImage image;
    image.rows = 25;
    // 25 rows of 80 cells at two bytes a cell, the character first and then its attribute: 4000
    // bytes, which the loop fills in pairs.
    image.cells.assign(25 * 160, 0);
    for (size_t i = 0; i < image.cells.size(); i += 2) {
        image.cells[i] = '.';
        image.cells[i + 1] = 0x9E;  // blinking yellow on blue
    }
    // Column and row differ, so a dump that swapped them would show in WhereX and WhereY below.
    image.cursorCol = 5;
    image.cursorRow = 3;
    // FormatTextDump writes the very format LUMI_SCREEN_INIT reads, so the test checks the way out
    // and back together. The stream closes with the statement, before the start-up opens the file.
    std::ofstream(dir / "init.txt") << display::FormatTextDump(image);
    display::StartPlatform(display::PlatformFor("logoshow", Startup({"LUMI_SCREEN_INIT=" +
                                                                     (dir / "init.txt").string()})),
                           5000);
    EXPECT_EQ(display::CaptureScreen().cells, image.cells);
    EXPECT_EQ(pc::WhereX(), 5);
    EXPECT_EQ(pc::WhereY(), 3);
    // The attribute under the cursor, blink cleared, is the console's own.
    EXPECT_EQ(pc::Console().normAttr, 0x1E);
    // 8 × 3600000 ms is the 08:00:00 that Startup sets. The comparison is exact, so the headless
    // clock must not move during the start-up.
    EXPECT_EQ(pc::TheHost().LocalTimeMs() % DayMs, 8 * 3600000);
}

TEST_F(PlatformStartTest, TheHeapIsTheProgramsUnlessTheSettingsSayOtherwise) {
    display::PlatformStart platform;
    // Leaves out the DOS part, so this start needs no environment or drives and only the heap
    // matters.
    platform.dos.reset();
    display::StartPlatform(platform, 5000);
    // No heap size is set, so the second argument, the program's own figure, becomes the budget.
    EXPECT_EQ(pc::HeapBudget(), 5000);
    platform.pc.heapBytes = 26000;
    display::StartPlatform(platform, 5000);
    // The setting replaces the program's 5000 and is not added to it, and a second start sets the
    // budget afresh.
    EXPECT_EQ(pc::HeapBudget(), 26000);
    display::StartPlatform(display::PlatformFor("logoshow", Startup({"LUMI_HEAP_BYTES=1000h"})),
                           5000);
    // The same rule through the environment: 1000h is 4096, where a reader that dropped the h
    // would give 1000.
    EXPECT_EQ(pc::HeapBudget(), 4096);
}

}  // namespace
