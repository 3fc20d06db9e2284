/*
 * Checks how the picker settles its paths from the command line, the LTMP variable and its own
 * place on the drive. Two table tests cover the rules for a picture name and a logo directory as
 * plain text. The rest start DOS through the fixture and then call SettlePaths, which reads the
 * arguments and environment of that start, so StartDos has to come first each time. On failure it
 * returns false and leaves its message on the screen, where the tests read it.
 */
#include "logopick/picker_paths.h"

#include <gtest/gtest.h>

#include "dos/directory_services.h"
#include "picker_fixture.h"

namespace {

struct NameCase {
    const char* text;
    bool passes;
};

// The four characters from the first dot on have to be ".GIF" in capitals. "X.GIF.BAK" passes,
// while "A.B.GIF" fails because its first dot begins ".B.G".
TEST(PictureName, FirstDotAndCaseDecide) {
    const NameCase cases[] = {
        {"LOGO.GIF", true},  {"LOGO.GIFX", true}, {".GIF", true},  {"logo.gif", false},
        {"LOGO.Gif", false}, {"A.B.GIF", false},  {"LOGO", false}, {"LOGO.GI", false},
        {"", false},         {"X.GIF.BAK", true},
    };
    for (const NameCase& c : cases) EXPECT_EQ(logopick::IsGifName(c.text), c.passes) << c.text;
}

// A backslash or colon makes the directory part, so a bare "LUMIVENT" fails. Only a dot in the
// last part is an extension: "C:\LOGO.D\PICS" passes and "C:\LOGO.DIR" does not.
TEST(LogoDirectory, NeedsADirectoryPartAndNoExtension) {
    const NameCase cases[] = {
        {"C:\\LUMIVENT\\", true},   {"C:", true},        {"\\", true},
        {"..\\LOGOS", true},        {"LUMIVENT", false}, {"C:\\LOGO.DIR", false},
        {"C:\\LOGO.D\\PICS", true}, {"", false},         {"C:\\LUMIVENT", true},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(logopick::IsLogoDirectory(c.text), c.passes) << c.text;
}

using SettlePaths = picktest::PickerFixture;

TEST_F(SettlePaths, DefaultsWithoutArguments) {
    StartDos({});
    logopick::PickerPaths p;
    ASSERT_TRUE(logopick::SettlePaths(p));
    EXPECT_EQ(p.LogoDir, "C:\\LUMIVENT\\");
    EXPECT_EQ(p.LogoName, "LUMIVENT.GIF");
    EXPECT_EQ(p.ProgramDir, "C:\\BIN\\");
    // Without LTMP the listing goes beside the program, not into the logo directory.
    EXPECT_EQ(p.ListPath, "C:\\BIN\\GIFDIR.LST");
    EXPECT_EQ(Row(1), "");
}

struct DirCase {
    const char* argument;
    const char* logoDir;
};

TEST_F(SettlePaths, LogoDirectoryGetsOneTrailingBackslash) {
    const DirCase cases[] = {
        {"C:\\LUMIVENT\\", "C:\\LUMIVENT\\"},
        {"C:", "C:\\"},
        {"\\", "\\"},
        {"..\\LOGOS", "..\\LOGOS\\"},
    };
    for (const DirCase& c : cases) {
        StartDos({c.argument});
        logopick::PickerPaths p;
        ASSERT_TRUE(logopick::SettlePaths(p)) << c.argument;
        EXPECT_EQ(p.LogoDir, c.logoDir);
    }
}

TEST_F(SettlePaths, ALongDirectoryIsCutBeforeItsBackslash) {
    std::string longDir = "C:\\" + std::string(70, 'A');
    StartDos({longDir});
    logopick::PickerPaths p;
    ASSERT_TRUE(logopick::SettlePaths(p));
    // The argument has 3 + 70 = 73 characters. The first 64 are kept and the backslash is added
    // after the cut, 65 in all, so it is never the part that is lost.
    EXPECT_EQ(p.LogoDir.View(), longDir.substr(0, 64) + "\\");
}

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    const char* env;
    const char* row;
};

TEST_F(SettlePaths, EachTestStopsWithItsMessage) {
    const MessageCase cases[] = {
        {"bad name",
         {"C:\\LUMIVENT", "logo.gif"},
         "",
         "\a(LOGOSPIN) Illegal GIF Filename: logo.gif"},
        {"name before directory",
         {"LUMIVENT", "LOGO"},
         "",
         "\a(LOGOSPIN) Illegal GIF Filename: LOGO"},
        {"directory as given",
         {"C:\\LOGO.DIR"},
         "",
         "\a(LOGOSPIN) Illegal Directory: C:\\LOGO.DIR"},
        {"missing scratch", {}, "LTMP=C:\\NOPE\\", "\a(LOGOSPIN) Unknown Directory: C:\\NOPE"},
        {"missing drive", {}, "LTMP=Q:\\TMP", "\a(LOGOSPIN) Unknown Directory: Q:\\TMP"},
    };
    for (const MessageCase& c : cases) {
        // Every row starts the PC and DOS anew, so row 1 holds this case's message alone. Rows
        // without a variable pass an empty environment entry.
        StartDos(c.args, {c.env});
        logopick::PickerPaths p;
        EXPECT_FALSE(logopick::SettlePaths(p)) << c.name;
        std::string row = Row(1);
        // The bell is written, not shown: it leaves no cell behind.
        EXPECT_EQ("\a" + row, c.row) << c.name;
        EXPECT_EQ(Row(2), "") << c.name;
        int r, col;
        uint8_t s, e;
        pc::BiosGetCursor(r, col, s, e);
        // The BIOS counts rows from 0, so 1 is the line below the message.
        EXPECT_EQ(r, 1) << c.name << ": the message ends with a line end";
    }
}

struct ScratchCase {
    const char* ltmp;
    const char* listPath;
};

TEST_F(SettlePaths, ScratchDirectoryForms) {
    const ScratchCase cases[] = {
        {"C:\\LUMIVENT\\", "C:\\LUMIVENT\\GIFDIR.LST"},
        {"C:\\", "C:\\GIFDIR.LST"},
        {"C:", "C:\\GIFDIR.LST"},
        {"D:\\SCR", "D:\\SCR\\GIFDIR.LST"},
    };
    for (const ScratchCase& c : cases) {
        StartDos({}, {std::string("LTMP=") + c.ltmp});
        // Moved off the root on purpose: "C:" must still mean the root and not this current
        // directory, and the check of the scratch directory must lead back here.
        ASSERT_EQ(dos::ChDir("C:\\BIN"), 0);
        logopick::PickerPaths p;
        ASSERT_TRUE(logopick::SettlePaths(p)) << c.ltmp;
        EXPECT_EQ(p.ListPath, c.listPath);
        pc::String255 dir;
        EXPECT_EQ(dos::GetDir(0, dir), 0);
        EXPECT_EQ(dir, "C:\\BIN") << c.ltmp << ": the run is back where it started";
    }
}

TEST_F(SettlePaths, ScratchOnAnotherDriveMovesThatDrivesDirectoryOnly) {
    StartDos({}, {"LTMP=D:\\SCR\\"});
    logopick::PickerPaths p;
    ASSERT_TRUE(logopick::SettlePaths(p));
    // CurrentDrive counts from 0, so C is 2, while GetDir counts from 1 and keeps 0 for the
    // current drive, so D is 4.
    EXPECT_EQ(dos::CurrentDrive(), 2);
    pc::String255 d;
    ASSERT_EQ(dos::GetDir(4, d), 0);
    EXPECT_EQ(d, "D:\\SCR");
}

TEST_F(SettlePaths, EmptyArgumentZeroPutsTheListingInTheCurrentDirectory) {
    // Set up by hand because the fixture's StartDos puts the program on drive C. This one lies on
    // no mapped drive, which leaves argument 0 empty and the listing without a directory.
    dos::DosStartup s;
    s.environment = {"LUMI_DRIVE_C=" + (root / "C").string(),
                     "LUMI_DRIVE_Z=" + (root / "C").string()};
    s.exePath = "/nonexistent/elsewhere/LOGOSPIN";
    s.workingDir = (root / "C").string();
    dos::StartDos(s);
    logopick::PickerPaths p;
    ASSERT_TRUE(logopick::SettlePaths(p));
    EXPECT_EQ(p.ListPath, "GIFDIR.LST");
}

}  // namespace
