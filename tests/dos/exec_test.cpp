/*
 * Starts host programs through dos::Exec and checks the result code, the text that lands in video
 * memory and what the child inherits. The fixture brings up the PC, the console and a cleared
 * screen before DOS, with a temporary folder as X:, while Z: reaches the host's root, so
 * Z:\BIN\ECHO is /bin/echo. Tests read output back with Row and Screen and executions from the
 * host's trace. The last test registers a function that runs in place of C:\COMMAND.COM.
 */
#include "dos/exec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/directory_services.h"
#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "pc/console.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

class TraceHost : public pc::NullHost {
  public:
    // Program executions only: mode sets and tones are traced too.
    void Trace(std::string_view line) override {
        // A line shorter than five characters just fails the comparison; substr from 0 does not
        // throw.
        if (line.substr(0, 5) == "exec ") lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

class ExecTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs without these two
        // programs.
        ASSERT_TRUE(access("/bin/echo", X_OK) == 0 && access("/bin/true", X_OK) == 0)
            << "needs the host's echo and true";
        pc::StartPc(pc::PcSettings{}, &host, 100000);
        pc::StartConsole();
        pc::ClrScr();
        // The names are in lower case while the tests ask for X:\FOLDER and X:\DATA.COM, so the
        // lookup must ignore case.
        drive.Folder("folder");
        // One file lacks the execute permission and the other has it but no program inside; that
        // keeps access denied and invalid format apart.
        drive.File("data.com", "plain data", 0644);
        drive.File("junk.com", "\x01\x02 not a program", 0755);
        dos::StartDos(drive.Startup());
    }
    // The host is a member of the fixture, so the PC must let go of it before it is destroyed.
    void TearDown() override { pc::StartPc(pc::PcSettings{}, nullptr, 100000); }

    // A cell takes two bytes with the character first, hence the doubled index. On a blank row
    // find_last_not_of gives npos, and adding 1 wraps to 0, which yields an empty string.
    static std::string Row(int row) {
        std::string text;
        for (int col = 0; col < pc::TextColumns; ++col)
            text += static_cast<char>(pc::Video().text[(row * pc::TextColumns + col) * 2]);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    static std::string Screen() {
        std::string all;
        for (int row = 0; row < 25; ++row) all += Row(row) + "\n";
        return all;
    }

    TraceHost host;
    TempDrive drive;
};

TEST_F(ExecTest, StartResults) {
    // Seven characters grow by two to exactly 75, each ".\" naming the same folder again; TRUE
    // then makes 79.
    std::string padded = "Z:\\BIN\\";
    while (padded.size() < 75) padded += ".\\";
    const struct {
        const char* name;
        std::string path;
        std::string tail;
        int result;
    } cases[] = {
        {"a good program", "Z:\\BIN\\TRUE", "", 0},
        {"missing", "X:\\NOPE.COM", "", dos::ErrFileNotFound},
        {"missing folder", "X:\\NOFOLDER\\A.COM", "", dos::ErrPathNotFound},
        {"unmapped drive", "Q:\\A.COM", "", dos::ErrInvalidDrive},
        {"a folder", "X:\\FOLDER", "", dos::ErrAccessDenied},
        {"no execute permission", "X:\\DATA.COM", "", dos::ErrAccessDenied},
        {"not a program", "X:\\JUNK.COM", "", dos::ErrInvalidFormat},
        {"path of 79 characters", padded.substr(0, 75) + "TRUE", "", 0},
        {"path of 80 characters", padded.substr(0, 75) + ".\\TRUE", "", dos::ErrInvalidFunction},
        {"tail of 126 characters", "Z:\\BIN\\TRUE", std::string(126, 'a'), 0},
        {"tail of 127 characters", "Z:\\BIN\\TRUE", std::string(127, 'a'), dos::ErrInvalidFunction},
    };
    // Index 7 is the 79-character case; a case inserted above it moves the index.
    ASSERT_EQ(cases[7].path.size(), 79u);
    for (auto& c : cases) EXPECT_EQ(dos::Exec(c.path, c.tail), c.result) << c.name;
}

TEST_F(ExecTest, ChildOutputLandsInVideoMemory) {
    ASSERT_EQ(dos::Exec("Z:\\BIN\\ECHO", "hello  world"), 0);
    // Two blanks survive: the tail is one argument, never split by a shell.
    EXPECT_EQ(Row(0), "hello  world");
    // The host's LF line end starts the next line at its left edge.
    ASSERT_EQ(dos::Exec("Z:\\BIN\\ECHO", "again"), 0);
    EXPECT_EQ(Row(1), "again");
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_EQ(host.lines[0], "exec Z:\\BIN\\ECHO hello  world");
}

TEST_F(ExecTest, CutCommandIsNeverStarted) {
    // The tail has 7 + 120 + 3 = 130 characters. Had it been shortened to 126 and run, "visible"
    // would be on the screen.
    std::string tail = "visible" + std::string(120, ' ') + "cut";
    EXPECT_EQ(dos::Exec("Z:\\BIN\\ECHO", tail), dos::ErrInvalidFunction);
    EXPECT_EQ(Screen(), std::string(25, '\n'));
}

TEST_F(ExecTest, ChildRunsInTheCurrentDirectoryWithOurDrives) {
    ASSERT_TRUE(access("/usr/bin/printenv", X_OK) == 0 && access("/bin/pwd", X_OK) == 0)
        << "needs the host's printenv and pwd";
    ASSERT_EQ(dos::ChDir("X:\\FOLDER"), 0);
    ASSERT_EQ(dos::Exec("Z:\\USR\\BIN\\PRINTENV", "LUMI_DRIVE_X"), 0);
    EXPECT_EQ(Row(0), drive.root);
    pc::ClrScr();
    // With -P pwd asks the host for the real folder and does not trust an inherited PWD.
    ASSERT_EQ(dos::Exec("Z:\\BIN\\PWD", "-P"), 0);
    EXPECT_EQ(Row(0), drive.Path("folder"));
}

TEST_F(ExecTest, ChildGetsNoneOfOurOpenFiles) {
    ASSERT_EQ(access("/bin/ls", X_OK), 0) << "needs the host's ls";
    dos::DosFile open;
    ASSERT_EQ(dos::OpenFile("X:\\DATA.COM", dos::OpenRead, open), 0);
    // ls holds one folder open itself (3): standard handles and that only.
    ASSERT_EQ(dos::Exec("Z:\\BIN\\LS", "/proc/self/fd"), 0);
    // Four digits with their line ends are 8 characters; the ninth is the empty fifth row, so a
    // leaked fifth handle would show.
    EXPECT_EQ(Screen().substr(0, 9), "0\n1\n2\n3\n\n");
}

TEST_F(ExecTest, ChildInputIsEmpty) {
    ASSERT_EQ(access("/bin/cat", X_OK), 0) << "needs the host's cat";
    // With "-" cat copies its standard input, so it ends at once without output only if that input
    // is at its end.
    EXPECT_EQ(dos::Exec("Z:\\BIN\\CAT", "-"), 0);
    EXPECT_EQ(Screen(), std::string(25, '\n'));
}

}  // namespace

namespace {

// What the interpreter registered by the test was given.
std::vector<std::string> interpreted;

void RecordCommand(std::string_view tail) {
    interpreted.emplace_back(tail);
    pc::Write("ran inside\r\n");
}

}  // namespace

// Registered, the interpreter runs for C:\COMMAND.COM alone, inside the
// program, even where the file is none the host could start; any other
// program is still a process, and taking it back makes COMMAND.COM one too.
TEST_F(ExecTest, RegisteredInterpreterRunsInside) {
    drive.File("COMMAND.COM", "no host program", 0644);
    drive.File("OTHER.COM", "no host program", 0644);
    dos::DosStartup startup = drive.Startup();
    startup.environment.push_back("LUMI_DRIVE_C=" + drive.root);
    dos::StartDos(startup);
    interpreted.clear();
    dos::SetInProcessCommand(RecordCommand);
    EXPECT_EQ(dos::Exec("C:\\COMMAND.COM", "/C DIR"), 0);
    EXPECT_EQ(dos::Exec("C:\\OTHER.COM", "/C DIR"), dos::ErrAccessDenied);
    EXPECT_EQ(dos::Exec("Z:\\BIN\\ECHO", "outside"), 0);
    dos::SetInProcessCommand(nullptr);
    EXPECT_EQ(dos::Exec("C:\\COMMAND.COM", "/C TYPE X"), dos::ErrAccessDenied);
    EXPECT_EQ(interpreted, std::vector<std::string>{"/C DIR"});
    EXPECT_EQ(Row(0), "ran inside");
    EXPECT_EQ(Row(1), "outside");
    // Each of the four Exec calls is traced, the one run inside and the two refused ones included.
    EXPECT_EQ(host.lines.size(), 4u);
}
