/*
 * Runs a real COMMAND.COM program as a child process and checks what its commands leave on the
 * simulated screen and on a temporary drive. It is compiled only when LUMI_COMMAND_COM gives the
 * path of that program. SetUp starts the machine and the console, fills the drive and then starts
 * DOS; after that the tests go through dos::Exec and read the screen with Row.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/directory_services.h"
#include "dos/dos_state.h"
#include "dos/exec.h"
#include "dos/text_file.h"
#include "pc/console.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/dos/temp_drive.h"

#ifdef LUMI_COMMAND_COM

namespace {

using testing_dos::TempDrive;

// COMMAND.COM started as a child: its drive Y: is the folder it lies in.
class CommandComTest : public testing::Test {
  protected:
    void SetUp() override {
        pc::StartPc(pc::PcSettings{}, nullptr, 100000);
        pc::StartConsole();
        pc::ClrScr();
        drive.Folder("LUMIVENT");
        // 1Ah ends a text file for TYPE, so the words after it must not reach the screen.
        drive.File("LUMIVENT/logo.lgo", "Lumivent\r\n\xC9\xCD\xBB\r\n\x1Anever shown");
        drive.File("LUMIVENT/LUMIVENT.GIF", "GIF87a");
        drive.File("LUMIVENT/other.gif", "GIF87a other");
        std::string exe = LUMI_COMMAND_COM;
        dos::DosStartup s = drive.Startup();
        // Has to be added before StartDos receives the settings.
        s.environment.push_back("LUMI_DRIVE_Y=" + exe.substr(0, exe.rfind('/')));
        dos::StartDos(s);
    }
    static std::string Row(int row) {
        std::string text;
        // A cell is a character byte and an attribute byte, so doubling the cell number picks the
        // characters.
        for (int col = 0; col < pc::TextColumns; ++col)
            text += static_cast<char>(pc::Video().text[(row * pc::TextColumns + col) * 2]);
        // For a blank row the search gives npos, and adding 1 wraps it to 0, so the result is
        // empty.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    TempDrive drive;
};

TEST_F(CommandComTest, TypedTextLogoLandsOnTheScreen) {
    // Relative to the DOS current directory, which the child inherits.
    ASSERT_EQ(dos::ChDir("X:\\LUMIVENT"), 0);
    ASSERT_EQ(dos::Exec("Y:\\COMMAND.COM", "/C TYPE logo.lgo"), 0);
    EXPECT_EQ(Row(0), "Lumivent");
    EXPECT_EQ(Row(1), "\xC9\xCD\xBB");  // raw CP437 bytes into a pipe
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(Row(3), "");
}

TEST_F(CommandComTest, ListingAndCopyGoWhereTheyAreSent) {
    ASSERT_EQ(dos::Exec("Y:\\COMMAND.COM", "/C DIR X:\\LUMIVENT\\*.GIF >X:\\GIFDIR.LST"), 0);
    ASSERT_EQ(dos::Exec("Y:\\COMMAND.COM",
                        "/C COPY X:\\LUMIVENT\\OTHER.GIF X:\\LUMIVENT\\LUMIVENT.GIF >NUL"),
              0);
    EXPECT_EQ(Row(0), "");  // everything went to the listing or to NUL
    EXPECT_EQ(drive.Read("LUMIVENT/LUMIVENT.GIF"), "GIF87a other");

    dos::TextFile t;
    ASSERT_EQ(dos::OpenText("X:\\GIFDIR.LST", 1024, t), 0);
    int entries = 0;
    while (!dos::TextEof(t)) {
        pc::String255 line;
        dos::ReadLine(t, line);
        // An entry has its name in columns 0 to 7, a blank and then the extension. The length is
        // tested first because substr throws when it starts past the end.
        if (line.Length() >= 12 && line[0] != ' ' && line.View().substr(8, 4) == " GIF") ++entries;
    }
    EXPECT_EQ(entries, 2);
    ASSERT_EQ(dos::Exec("Y:\\COMMAND.COM", "/C DEL X:\\GIFDIR.LST"), 0);
    EXPECT_FALSE(drive.Exists("GIFDIR.LST"));
    ASSERT_EQ(dos::Exec("Y:\\COMMAND.COM", "/C DEL X:\\GIFDIR.LST"), 0);
    // The first DEL printed nothing, so the message of the second lands in the top row.
    EXPECT_EQ(Row(0), "File not found");
}

}  // namespace

#endif
