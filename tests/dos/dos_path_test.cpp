#include "dos/dos_path.h"

#include <gtest/gtest.h>

#include "dos/directory_services.h"
#include "dos/dos_error.h"
#include "dos/environment.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

class DosPathTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.Folder("Long Folder Name/deeper");
        drive.Folder("sub");
        drive.File("Long Folder Name/Report.txt", "r");
        dos::StartDos(drive.Startup());
    }
    std::string Dir() {
        pc::String255 dir;
        EXPECT_EQ(dos::GetDir(0, dir), 0);
        return dir.Str();
    }
    TempDrive drive;
};

TEST_F(DosPathTest, DotDotNeverClimbsAboveTheRoot) {
    const struct {
        const char* path;
        const char* full;
    } cases[] = {
        {"X:\\..", "X:\\"},
        {"X:\\..\\..\\SUB", "X:\\SUB"},
        {"X:\\SUB\\..\\..\\..", "X:\\"},
        {"..\\..\\SUB\\.", "X:\\SUB"},
        {"X:/sub/../SUB", "X:\\SUB"},
    };
    for (auto& c : cases) {
        pc::String255 full;
        EXPECT_EQ(dos::FullDosPath(c.path, full), 0) << c.path;
        EXPECT_EQ(full.Str(), c.full) << c.path;
    }
    EXPECT_EQ(dos::ChDir("X:\\SUB"), 0);
    EXPECT_EQ(dos::ChDir("..\\..\\.."), 0);
    EXPECT_EQ(Dir(), "X:\\");
}

TEST_F(DosPathTest, NamesAreFoundThroughCaseAndAliases) {
    dos::ResolvedPath r;
    ASSERT_EQ(dos::ResolvePath("x:\\longfo~1\\REPORT.TXT", r), 0);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.hostPath, drive.Path("Long Folder Name/Report.txt"));
    EXPECT_EQ(r.dosPath, "X:\\LONGFO~1\\REPORT.TXT");
    // A missing last part is where it would be made.
    ASSERT_EQ(dos::ResolvePath("X:\\SUB\\new.txt", r), 0);
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.hostPath, drive.Path("sub/NEW.TXT"));
    EXPECT_EQ(dos::ResolvePath("X:\\NOSUCH\\NEW.TXT", r), dos::ErrPathNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\SUB\\A*.TXT", r), dos::ErrFileNotFound);
    EXPECT_EQ(dos::ResolvePath("Q:\\A.TXT", r), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::ResolvePath("X:\\SUB\\\\A.TXT", r), dos::ErrPathNotFound);
}

TEST_F(DosPathTest, HostPathsGetTheirDosPaths) {
    pc::String255 dos;
    ASSERT_TRUE(dos::HostToDos(drive.Path("Long Folder Name/deeper"), dos));
    EXPECT_EQ(dos.Str(), "X:\\LONGFO~1\\DEEPER");
    ASSERT_TRUE(dos::HostToDos(drive.root, dos));
    EXPECT_EQ(dos.Str(), "X:\\");
    // Z: is the host's "/" unless mapped: every host folder has a DOS name.
    ASSERT_TRUE(dos::HostToDos("/", dos));
    EXPECT_EQ(dos.Str(), "Z:\\");
}

TEST_F(DosPathTest, StartUpDirectoryIsTheWorkingFolder) {
    TempDrive other;
    other.Folder("a/b");
    dos::DosStartup s = drive.Startup("Long Folder Name/deeper");
    dos::StartDos(s);
    EXPECT_EQ(dos::CurrentDrive(), 'X' - 'A');
    EXPECT_EQ(Dir(), "X:\\LONGFO~1\\DEEPER");
    // The most specific root wins: Y: inside X: holds the working folder.
    s.environment.push_back("LUMI_DRIVE_Y=" + drive.Path("Long Folder Name"));
    dos::StartDos(s);
    EXPECT_EQ(Dir(), "Y:\\DEEPER");
    // Outside every mapped folder but "/": drive Z:.
    s = drive.Startup();
    s.workingDir = other.Path("a/b");
    dos::StartDos(s);
    pc::String255 expected;
    ASSERT_TRUE(dos::HostToDos(other.Path("a/b"), expected));
    EXPECT_EQ(expected[0], 'Z');
    EXPECT_EQ(Dir(), expected.Str());
}

TEST_F(DosPathTest, ChangeDirectoryAndDrive) {
    TempDrive other;
    other.Folder("tmp");
    dos::DosStartup s = drive.Startup();
    s.environment.push_back("LUMI_DRIVE_D=" + other.root);
    dos::StartDos(s);

    EXPECT_EQ(dos::ChDir("sub"), 0);
    EXPECT_EQ(Dir(), "X:\\SUB");
    // A failing change leaves drive and directory as they were.
    EXPECT_EQ(dos::ChDir("D:\\NOSUCH"), dos::ErrPathNotFound);
    EXPECT_EQ(Dir(), "X:\\SUB");
    EXPECT_EQ(dos::ChDir("Q:\\"), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::ChDir(""), dos::ErrPathNotFound);
    EXPECT_EQ(dos::ChDir("\\SUB\\..\\LONGFO~1\\REPORT.TXT"), dos::ErrPathNotFound);
    // "D:" alone changes the drive; "D:\TMP" the drive and its directory.
    EXPECT_EQ(dos::ChDir("D:"), 0);
    EXPECT_EQ(Dir(), "D:\\");
    EXPECT_EQ(dos::ChDir("d:\\tmp"), 0);
    EXPECT_EQ(Dir(), "D:\\TMP");
    pc::String255 x;
    EXPECT_EQ(dos::GetDir('X' - 'A' + 1, x), 0);
    EXPECT_EQ(x.Str(), "X:\\SUB");
    EXPECT_EQ(dos::GetDir('Q' - 'A' + 1, x), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::SelectDrive('Q' - 'A'), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::CurrentDrive(), 'D' - 'A');
    // Relative paths follow the drive's own directory.
    dos::ResolvedPath r;
    ASSERT_EQ(dos::ResolvePath("X:REPORT.TXT", r), 0);
    EXPECT_EQ(r.dosPath, "X:\\SUB\\REPORT.TXT");
}

TEST_F(DosPathTest, DriveMapFromTheEnvironment) {
    dos::DosStartup s = drive.Startup();
    s.environment.push_back("LUMI_DRIVE_Z=" + drive.Path("sub"));
    s.environment.push_back("LUMI_DRIVE_B=" + drive.Path("no such folder"));
    dos::StartDos(s);
    pc::String255 dir;
    EXPECT_EQ(dos::GetDir('B' - 'A' + 1, dir), dos::ErrInvalidDrive);
    EXPECT_FALSE(dos::HostToDos("/", dir));  // Z: no longer "/"
    ASSERT_TRUE(dos::HostToDos(drive.Path("sub"), dir));
    EXPECT_EQ(dir.Str(), "Z:\\");
}

TEST_F(DosPathTest, CommandLineAndEnvironment) {
    dos::DosStartup s = drive.Startup();
    drive.Folder("bin");
    drive.File("bin/Program", "", 0755);
    s.args = {"/C", "DIR  C:\\LUMIVENT\\*.GIF", "a\tb"};
    s.exePath = drive.Path("bin/Program");
    s.environment.push_back("COMSPEC=C:\\COMMAND.COM");
    s.environment.push_back("EMPTY=");
    dos::StartDos(s);
    EXPECT_EQ(dos::CommandTail(), "/C DIR  C:\\LUMIVENT\\*.GIF a\tb");
    ASSERT_EQ(dos::ParamCount(), 5);
    const char* words[] = {"X:\\BIN\\PROGRAM", "/C", "DIR", "C:\\LUMIVENT\\*.GIF", "a", "b"};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(dos::ParamStr(i).Str(), words[i]) << i;
    EXPECT_EQ(dos::ParamStr(6).Str(), "");
    EXPECT_EQ(dos::GetEnv("COMSPEC").Str(), "C:\\COMMAND.COM");
    EXPECT_EQ(dos::GetEnv("EMPTY").Str(), "");
    EXPECT_EQ(dos::GetEnv("COMSPE").Str(), "");
    EXPECT_EQ(dos::GetEnv("comspec").Str(), "");
}

// As on DOS, COMSPEC always names an interpreter: the one on C: unless the
// host names another; an empty value is kept as the user set it.
TEST_F(DosPathTest, ComSpecDefaultsToTheInterpreterOnC) {
    const struct {
        const char* hostEntry;  // nullptr: none
        const char* seen;
    } cases[] = {
        {nullptr, "C:\\COMMAND.COM"},
        {"COMSPEC=D:\\SHELL.COM", "D:\\SHELL.COM"},
        {"COMSPEC=", ""},
    };
    for (const auto& c : cases) {
        dos::DosStartup s = drive.Startup();
        if (c.hostEntry) s.environment.push_back(c.hostEntry);
        dos::StartDos(s);
        EXPECT_EQ(dos::GetEnv("COMSPEC").Str(), c.seen) << (c.hostEntry ? c.hostEntry : "none");
    }
}

}  // namespace

namespace {

TEST(BundledDrive, FoundBesideTheProgram) {
    const struct {
        const char* name;
        const char* exe;
        const char* driveC;
    } cases[] = {
        {"build tree program", "bin/prog", "drive/C"},
        {"command interpreter in the drive", "drive/C/COMMAND.COM", "drive/C"},
        {"test a folder deeper", "build/tests/prog_tests", "build/drive/C"},
        {"installed", "bin/prog", "share/lumivent/drive/C"},
    };
    for (auto& c : cases) {
        testing_dos::TempDrive tree;
        tree.Folder(c.driveC);
        std::string exe = c.exe;
        tree.Folder(exe.substr(0, exe.rfind('/')));
        tree.File(exe, "", 0755);
        dos::DosStartup s;
        s.exePath = tree.Path(exe);
        s.workingDir = tree.Path(c.driveC);
        dos::StartDos(s);
        EXPECT_EQ(dos::Dos().driveRoot[2], tree.Path(c.driveC)) << c.name;
        pc::String255 dir;
        EXPECT_EQ(dos::GetDir(0, dir), 0);
        EXPECT_EQ(dir.Str(), "C:\\") << c.name;
    }
    // Set but naming no folder: C: stays unmapped rather than guessed.
    testing_dos::TempDrive tree;
    tree.Folder("drive/C");
    tree.Folder("bin");
    dos::DosStartup s;
    s.exePath = tree.Path("bin/prog");
    s.environment = {"LUMI_DRIVE_C=" + tree.Path("nothing")};
    dos::StartDos(s);
    EXPECT_TRUE(dos::Dos().driveRoot[2].empty());
}

}  // namespace
