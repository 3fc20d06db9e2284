// Host words in the form the programs read: host paths through the drives,
// DOS words as typed, and text the code page cannot say reported.
#include "host/command_words.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/dos_state.h"
#include "tests/dos/temp_drive.h"

namespace {

class HostWords : public testing::Test {
  protected:
    void SetUp() override {
        drive.Folder("LOGOS");
        drive.File("LOGOS/A.GIF");
        drive.File("LOGOS/my-company-logo.gif");
        drive.Folder("ROT");
        drive.File("\xC5\x91.txt");
        Start({"LUMI_DRIVE_D=" + drive.root});
    }
    void Start(std::vector<std::string> environment) {
        dos::DosStartup startup;
        startup.environment = std::move(environment);
        startup.workingDir = drive.root;
        dos::StartDos(startup);
    }
    // The drive's root as a host path with backslashes after its first "/".
    std::string RootWithBackslashes() const {
        std::string r = drive.root;
        for (size_t i = 1; i < r.size(); ++i)
            if (r[i] == '/') r[i] = '\\';
        return r;
    }

    testing_dos::TempDrive drive;
};

TEST_F(HostWords, EachKindOfWord) {
    const std::string r = drive.root;
    struct Case {
        const char* name;
        std::string word, dos;
        bool noted;
    } cases[] = {
        {"MaskInAHostFolder", r + "/LOGOS/*.GIF", "D:\\LOGOS\\*.GIF", false},
        {"HostFolder", r + "/LOGOS", "D:\\LOGOS", false},
        {"HostFolderWithItsSlash", r + "/LOGOS/", "D:\\LOGOS\\", false},
        {"DotsOnTheWay", r + "/ROT/../LOGOS/./A.GIF", "D:\\LOGOS\\A.GIF", false},
        {"LongHostNameAsItsAlias", r + "/LOGOS/my-company-logo.gif", "D:\\LOGOS\\MY-COM~1.GIF",
         false},
        {"MissingPartsAsTyped", r + "/NEW/logo.gif", "D:\\NEW\\logo.gif", false},
        {"BackslashesSeparateToo", r + "\\ROT", "D:\\ROT", false},
        {"AllBackslashesAfterTheRoot", RootWithBackslashes() + "\\ROT", "D:\\ROT", false},
        {"RelativeToTheWorkingFolder", "LOGOS/*.GIF", "D:\\LOGOS\\*.GIF", false},
        {"MissingPartCodePageLacks", r + "/LOGOS/\xC5\x91.gif", "D:\\LOGOS\\_.gif", true},
        {"HostRoot", "/", "Z:\\", false},
        {"SlashButNoHostFolder", "NOPE/x.gif", "NOPE/x.gif", false},
        {"DosPath", "C:\\LUMIVENT\\*.GIF", "C:\\LUMIVENT\\*.GIF", false},
        {"DosPathFromTheRoot", "\\X\\*.*", "\\X\\*.*", false},
        {"DosName", "X.GIF", "X.GIF", false},
        {"Colour", "$1F", "$1F", false},
        {"AccentedDosName", "CAF\xC3\x89.GIF", "CAF\x90.GIF", false},
        {"DecomposedDosName", "CAFE\xCC\x81.GIF", "CAF\x90.GIF", false},
        {"UnspellableNameOfTheFolder", "\xC5\x91.txt", "_~1.TXT", false},
        {"UnspellableAndMissing", "\xC5\x91.gif", "_.gif", true},
        {"NotUtf8", "CAF\x90.GIF", "CAF_.GIF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::DosWord got = host::HostWordToDos(c.word, drive.root);
        EXPECT_EQ(got.text, c.dos);
        EXPECT_EQ(!got.note.empty(), c.noted) << got.note;
    }
}

// A host folder that no drive shows stays as typed, and says so.
TEST_F(HostWords, HostPathNoDriveHolds) {
    Start({"LUMI_DRIVE_D=" + drive.root, "LUMI_DRIVE_Z=" + drive.root + "/ROT"});
    host::DosWord got = host::HostWordToDos("/usr/x.gif", drive.root);
    EXPECT_EQ(got.text, "/usr/x.gif");
    EXPECT_EQ(got.note, "/usr/x.gif: no DOS drive holds this host folder; given as typed");
}

// The line a word gets when the code page cannot spell it says what the
// program is given instead.
TEST_F(HostWords, WhatTheNotesSay) {
    EXPECT_EQ(host::HostWordToDos("\xC5\x91.gif", drive.root).note,
              "\xC5\x91.gif: code page 437 has no \xC5\x91; given as _.gif");
    EXPECT_EQ(host::HostWordToDos("CAF\x90.GIF", drive.root).note,
              "a word is not UTF-8; given as CAF_.GIF");
}

TEST_F(HostWords, TheCommandLineAndItsVariables) {
    dos::DosStartup startup;
    startup.args = {drive.root + "/LOGOS", "CAF\xC3\x89.GIF"};
    startup.environment = {"LUMI_DRIVE_D=" + drive.root, "LTMP=" + drive.root + "/ROT",
                           "COMSPEC=C:\\CAF\xC3\x89.COM", "USERID=CAF\xC3\x89"};
    startup.workingDir = drive.root;
    host::TranslateCommandLine("logospin", startup);
    EXPECT_EQ(startup.args, (std::vector<std::string>{"D:\\LOGOS", "CAF\x90.GIF"}));
    // LTMP and COMSPEC are DOS text: converted, a host path in them as it is.
    EXPECT_EQ(startup.environment[1], "LTMP=" + drive.root + "/ROT");
    EXPECT_EQ(startup.environment[2], "COMSPEC=C:\\CAF\x90.COM");
    EXPECT_EQ(startup.environment[3], "USERID=CAF\xC3\x89");

    // Words that need no drive: LTMP and COMSPEC are converted all the same.
    dos::DosStartup plain;
    plain.args = {"*.*", "1"};
    plain.environment = {"COMSPEC=C:\\CAF\xC3\x89.COM"};
    plain.workingDir = drive.root;
    host::TranslateCommandLine("lumidir", plain);
    EXPECT_EQ(plain.args, (std::vector<std::string>{"*.*", "1"}));
    EXPECT_EQ(plain.environment[0], "COMSPEC=C:\\CAF\x90.COM");
}

}  // namespace
