/*
 * Tests the COPY command on a temporary drive, with attention to what must not change. The fixture
 * starts DOS inside LUMIVENT, so bare names refer to that folder. The tests compare the printed
 * message and count with the file contents and with the names on the host, which would reveal a
 * leftover temporary file or a second file differing in case. Refused copies are checked as
 * closely as successful ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "dos/dos_state.h"
#include "shell/commands.h"
#include "shell/messages.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

const std::string Copied = "        1 file(s) copied\r\n";
const std::string NoneCopied = "        0 file(s) copied\r\n";

class CopyCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.Folder("LUMIVENT");
        drive.Folder("OUT");
        drive.File("LUMIVENT/Lumivent.gif", "GIF87a current logo");
        drive.File("LUMIVENT/PICK.GIF", "GIF87a picked");
        drive.File("LUMIVENT/a long picture.gif", "GIF87a long");
        drive.File("LUMIVENT/locked.gif", "GIF87a locked", 0444);
        // An old, fixed time, so a kept timestamp cannot be mistaken for the moment of copying.
        drive.Touch("LUMIVENT/PICK.GIF", 1994, 1, 5, 12, 0, 0);
        dos::StartDos(drive.Startup("LUMIVENT"));
    }
    std::string Run(const std::string& command) {
        shell::ShellOutput out;
        shell::RunCommand(command, out, nullptr);
        return out.captured;
    }
    // Gives the names as the host spells them, including their case. The directory is read in no
    // fixed order, and the set makes the comparison independent of it.
    std::set<std::string> HostNames(const char* folder) {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(drive.Path(folder)))
            names.insert(e.path().filename().string());
        return names;
    }
    TempDrive drive;
};

TEST_F(CopyCommandTest, OntoItselfIsRefusedAndLeavesTheFileIntact) {
    drive.File("LUMIVENT/twin.gif", "x");
    // A hard link has a different name but is the same file, so comparing paths is not enough to
    // catch this copy.
    ASSERT_EQ(
        link(drive.Path("LUMIVENT/PICK.GIF").c_str(), drive.Path("LUMIVENT/HARD.GIF").c_str()), 0);
    const char* commands[] = {
        "COPY PICK.GIF PICK.GIF",
        "copy pick.gif X:\\LUMIVENT\\PICK.GIF",
        "COPY X:\\LUMIVENT\\ALONGP~1.GIF .\\ALONGP~1.GIF",
        "COPY PICK.GIF X:\\LUMIVENT",  // the folder: the same name in it
        "COPY PICK.GIF",               // no target: the current directory
        "COPY PICK.GIF HARD.GIF",      // another name for the same file
    };
    for (const char* command : commands) {
        EXPECT_EQ(Run(command), std::string(shell::CopiedOntoItself) + "\r\n" + NoneCopied)
            << command;
        // Opening the target for writing before noticing that it is the source would empty the
        // file, so the contents are read again after each command.
        EXPECT_EQ(drive.Read("LUMIVENT/PICK.GIF"), "GIF87a picked") << command;
        EXPECT_EQ(drive.Read("LUMIVENT/a long picture.gif"), "GIF87a long") << command;
    }
    EXPECT_EQ(HostNames("LUMIVENT"),
              (std::set<std::string>{"Lumivent.gif", "PICK.GIF", "a long picture.gif", "locked.gif",
                                     "twin.gif", "HARD.GIF"}));
}

TEST_F(CopyCommandTest, CopiesOverTheLogoKeepingItsHostName) {
    EXPECT_EQ(Run("COPY X:\\LUMIVENT\\PICK.GIF X:\\LUMIVENT\\LUMIVENT.GIF"), Copied);
    EXPECT_EQ(drive.Read("LUMIVENT/Lumivent.gif"), "GIF87a picked");
    EXPECT_EQ(drive.Read("LUMIVENT/PICK.GIF"), "GIF87a picked");
    // No temporary file is left behind, and no second logo appears.
    EXPECT_EQ(HostNames("LUMIVENT"), (std::set<std::string>{"Lumivent.gif", "PICK.GIF",
                                                            "a long picture.gif", "locked.gif"}));
    // COPY keeps the source's date and time.
    struct stat a, b;
    // These stop the test on failure, because the times in a and b are not set unless stat
    // succeeds.
    ASSERT_EQ(stat(drive.Path("LUMIVENT/PICK.GIF").c_str(), &a), 0);
    ASSERT_EQ(stat(drive.Path("LUMIVENT/Lumivent.gif").c_str(), &b), 0);
    EXPECT_EQ(a.st_mtime, b.st_mtime);
}

TEST_F(CopyCommandTest, CopiesIntoAnotherFolder) {
    // ALONGP~1.GIF is the short name of "a long picture.gif". The copy gets the short name as its
    // host name, as the listing of OUT below shows.
    EXPECT_EQ(Run("COPY ALONGP~1.GIF ..\\OUT"), Copied);
    EXPECT_EQ(drive.Read("OUT/ALONGP~1.GIF"), "GIF87a long");
    EXPECT_EQ(Run("COPY PICK.GIF X:\\OUT\\NEW.GIF"), Copied);
    EXPECT_EQ(drive.Read("OUT/NEW.GIF"), "GIF87a picked");
    EXPECT_EQ(HostNames("OUT"), (std::set<std::string>{"ALONGP~1.GIF", "NEW.GIF"}));
}

TEST_F(CopyCommandTest, RefusalsLeaveEverythingAsItWas) {
    // The first three rows fail on the source: a missing file, a mask and a folder all count as
    // not found. The others have a good source and fail on the target, which is read-only, in a
    // missing folder or on an unknown drive.
    const struct {
        const char* command;
        std::string message;
    } cases[] = {
        {"COPY MISSING.GIF X:\\OUT", std::string(shell::FileNotFound)},
        {"COPY *.GIF X:\\OUT", std::string(shell::FileNotFound)},
        {"COPY X:\\LUMIVENT X:\\OUT", std::string(shell::FileNotFound)},
        {"COPY PICK.GIF LOCKED.GIF", std::string(shell::AccessDenied)},
        {"COPY PICK.GIF X:\\NOSUCH\\A.GIF", std::string(shell::PathNotFound)},
        {"COPY PICK.GIF Q:\\A.GIF", std::string(shell::InvalidDrive)},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.command), c.message + "\r\n" + NoneCopied) << c.command;
        EXPECT_EQ(drive.Read("LUMIVENT/locked.gif"), "GIF87a locked");
        // OUT stays empty through the whole loop, so a refused copy leaves no partial file there.
        EXPECT_TRUE(HostNames("OUT").empty()) << c.command;
    }
    // Errors in the command line itself come without the count of copied files. With three names
    // the message ends in the first one too many, here C.
    EXPECT_EQ(Run("COPY"), std::string(shell::ParameterMissing) + "\r\n");
    EXPECT_EQ(Run("COPY A B C"), std::string(shell::TooManyParameters) + "C\r\n");
    EXPECT_EQ(Run("COPY /Q A B"), std::string(shell::InvalidSwitch) + "/Q\r\n");
    // The four files from SetUp and nothing else.
    EXPECT_EQ(HostNames("LUMIVENT").size(), 4u);
}

}  // namespace
