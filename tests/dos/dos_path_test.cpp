/*
 * Checks how DOS paths and host paths are turned into each other, and the DOS state such paths
 * depend on: drive map, current drive, a current directory for each drive, command line and
 * environment. Each fixture builds a host folder, maps it as X: and starts DOS; tests that need
 * other settings change the start-up record and start DOS again, which replaces the earlier state.
 * One fixture holds ordinary long names, the other names that collide, carry accents or cannot be
 * DOS names. Resolved paths are checked on both sides, as the host entry opened and as the 8.3
 * path shown.
 */
#include "dos/dos_path.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dos/directory_search.h"
#include "dos/directory_services.h"
#include "dos/dos_error.h"
#include "dos/environment.h"
#include "dos/host_folder.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

class DosPathTest : public testing::Test {
  protected:
    // The tree has a name too long for 8.3, so that aliases are needed, and a short one that
    // differs from its DOS name only in case.
    void SetUp() override {
        drive.Folder("Long Folder Name/deeper");
        drive.Folder("sub");
        drive.File("Long Folder Name/Report.txt", "r");
        dos::StartDos(drive.Startup());
    }
    std::string Dir() {
        pc::String255 dir;
        // Drive number 0 means the current drive here; numbered drives start at 1 for A:.
        EXPECT_EQ(dos::GetDir(0, dir), 0);
        return dir.Str();
    }
    TempDrive drive;
};

TEST_F(DosPathTest, DotDotNeverClimbsAboveTheRoot) {
    // Surplus parent steps are dropped at the root instead of failing. The fourth path has no
    // drive and starts from the current directory, which is the root of X: here; the last shows
    // that forward slashes separate too.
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
    // Changing directory follows the same rule: from SUB one step reaches the root and the other
    // two have no effect.
    EXPECT_EQ(dos::ChDir("X:\\SUB"), 0);
    EXPECT_EQ(dos::ChDir("..\\..\\.."), 0);
    EXPECT_EQ(Dir(), "X:\\");
}

TEST_F(DosPathTest, NamesAreFoundThroughCaseAndAliases) {
    dos::ResolvedPath r;
    // Both parts are typed in the wrong case and the first as its alias, yet the host path must
    // carry the host's own spelling.
    ASSERT_EQ(dos::ResolvePath("x:\\longfo~1\\REPORT.TXT", r), 0);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.hostPath, drive.Path("Long Folder Name/Report.txt"));
    EXPECT_EQ(r.dosPath, "X:\\LONGFO~1\\REPORT.TXT");
    // A missing last part is where it would be made.
    ASSERT_EQ(dos::ResolvePath("X:\\SUB\\new.txt", r), 0);
    EXPECT_FALSE(r.exists);
    // The new file's name is put in upper case, while the existing folder before it keeps its host
    // spelling.
    EXPECT_EQ(r.hostPath, drive.Path("sub/NEW.TXT"));
    // Only the last part may be missing. A missing folder and an empty part between two
    // backslashes are path errors, a wildcard in the last part is a file error, and an unmapped
    // letter is a drive error.
    EXPECT_EQ(dos::ResolvePath("X:\\NOSUCH\\NEW.TXT", r), dos::ErrPathNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\SUB\\A*.TXT", r), dos::ErrFileNotFound);
    EXPECT_EQ(dos::ResolvePath("Q:\\A.TXT", r), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::ResolvePath("X:\\SUB\\\\A.TXT", r), dos::ErrPathNotFound);
}

// A folder of host names Linux allows and DOS does not: what DOS shows for
// each, and which entry each name a user may type opens.
class TypedNamesTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : HostNames) drive.File(name, name);
        drive.Folder("company-logos");
        // This file has the same name as one in the root, so a lookup in the wrong folder shows up
        // as a wrong host path.
        drive.File("company-logos/my-company-logo.gif", "inner");
        dos::StartDos(drive.Startup());
    }
    // Some literals are cut in pieces because a hex escape takes every hex digit after it: without
    // the cut, the c, d or b that follows would become part of the byte before it.
    static constexpr const char* HostNames[] = {
        "my-company-logo.gif",
        "host.con",
        "host.conf",
        "archive.tar.gz",
        "README.txt",
        "Readme.txt",
        "ABC.TXT",
        "abc.txt",
        "ABC~1.TXT",
        "abc~1.txt",
        "\xC3\x9Cn\xC3\xAF"
        "c\xC3\xB6"
        "d\xC3\xA9.txt",  // NFC
        "U\xCC\x88"
        "be\xCC\x81.txt",  // NFD
        "bad\xFF.gif",
        "tab\tname",
        "\xC3\xA9t\xC3\xA9.txt",  // its UTF-8 bytes fit 8.3
    };
    testing_dos::TempDrive drive;
};

TEST_F(TypedNamesTest, EachHostNameShowsAsItsDosName) {
    const std::map<std::string, std::string> shown = {
        {"my-company-logo.gif", "MY-COM~1.GIF"},
        {"host.con", "HOST.CON"},
        {"host.conf", "HOST~1.CON"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"README.txt", "README~1.TXT"},
        {"Readme.txt", "README~2.TXT"},
        {"ABC.TXT", "ABC~1.TXT"},
        {"abc.txt", "ABC~2.TXT"},
        {"ABC~1.TXT", "ABC~1~1.TXT"},
        {"abc~1.txt", "ABC~1~2.TXT"},
        {"\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.txt",
         "\x9ANIC\x99"
         "D\x90.TXT"},
        {"U\xCC\x88"
         "be\xCC\x81.txt",
         "\x9A"
         "B\x90.TXT"},
        {"bad\xFF.gif", "BAD_~1.GIF"},
        {"tab\tname", "TAB_NA~1"},
        {"\xC3\xA9t\xC3\xA9.txt", "\x90T\x90.TXT"},
        {"company-logos", "COMPAN~1"},
    };
    dos::SearchRec rec;
    std::map<std::string, std::string> found;
    // Only the keys of this map matter; it collects the names a search gives, to be held against
    // the folder listing below.
    for (int e = dos::FindFirst("X:\\*.*", dos::Directory, rec); e == 0; e = dos::FindNext(rec))
        found[rec.Name.Str()] = "";
    std::vector<dos::HostEntry> entries;
    ASSERT_TRUE(dos::ListHostFolder(drive.root, entries));
    for (const dos::HostEntry& e : entries) {
        // An entry that the table does not know makes at() throw, which fails the test.
        EXPECT_EQ(e.dos.Str(), shown.at(e.host)) << e.host;
        EXPECT_EQ(found.count(e.dos.Str()), 1u) << e.host;
    }
    // Two host entries sharing one DOS name would leave fewer keys here than the table has rows,
    // and an unexpected name would leave more.
    EXPECT_EQ(found.size(), shown.size());
}

TEST_F(TypedNamesTest, EachTypedNameOpensItsEntry) {
    // The rows fix the order of the lookup. A DOS name or alias comes first, so abc~1.txt opens
    // ABC.TXT although a host file is spelled exactly that way. Next is the exact host name, then
    // one differing only in case, the first in byte order. Last, the name is cut to 8.3 and looked
    // up again: host.confx becomes HOST.CON and opens host.con, while no-such-logo.gif becomes
    // NO-SUCH-.GIF, which is missing.
    const struct {
        const char* name;
        const char* typed;
        const char* host;     // the entry opened, relative to the drive; nullptr: missing
        const char* dosPath;  // what DOS calls it
    } cases[] = {
        {"long name as on the host", "my-company-logo.gif", "my-company-logo.gif",
         "X:\\MY-COM~1.GIF"},
        {"long name in another case", "MY-COMPANY-LOGO.GIF", "my-company-logo.gif",
         "X:\\MY-COM~1.GIF"},
        {"its alias", "my-com~1.gif", "my-company-logo.gif", "X:\\MY-COM~1.GIF"},
        {"long folder and long file", "\\company-logos\\my-company-logo.gif",
         "company-logos/my-company-logo.gif", "X:\\COMPAN~1\\MY-COM~1.GIF"},
        {"host path separators", "/company-logos/MY-COM~1.GIF", "company-logos/my-company-logo.gif",
         "X:\\COMPAN~1\\MY-COM~1.GIF"},
        {"an 8.3 name keeps its entry", "HOST.CON", "host.con", "X:\\HOST.CON"},
        {"a longer extension is the host entry of that name", "host.conf", "host.conf",
         "X:\\HOST~1.CON"},
        {"no such host entry: cut to 8.3 as DOS cuts", "host.confx", "host.con", "X:\\HOST.CON"},
        {"dotted name", "archive.tar.gz", "archive.tar.gz", "X:\\ARCHIV~1.GZ"},
        {"names differing by case: the exact one", "Readme.txt", "Readme.txt", "X:\\README~2.TXT"},
        {"names differing by case: the first in byte order", "readme.TXT", "README.txt",
         "X:\\README~1.TXT"},
        {"an alias wins over a host entry of that name", "abc~1.txt", "ABC.TXT", "X:\\ABC~1.TXT"},
        {"accented 8.3 name in CP437",
         "\x9ANIC\x99"
         "D\x90.TXT",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.txt",
         "X:\\\x9ANIC\x99"
         "D\x90.TXT"},
        {"accented name in CP437 small letters",
         "\x81nic\x94"
         "d\x82.txt",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.txt",
         "X:\\\x9ANIC\x99"
         "D\x90.TXT"},
        {"accented name in UTF-8 as on the host",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.txt",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.txt",
         "X:\\\x9ANIC\x99"
         "D\x90.TXT"},
        {"decomposed name as on the host",
         "U\xCC\x88"
         "be\xCC\x81.txt",
         "U\xCC\x88"
         "be\xCC\x81.txt",
         "X:\\\x9A"
         "B\x90.TXT"},
        {"invalid UTF-8 as on the host", "bad\xFF.gif", "bad\xFF.gif", "X:\\BAD_~1.GIF"},
        {"its alias", "BAD_~1.GIF", "bad\xFF.gif", "X:\\BAD_~1.GIF"},
        {"control byte as on the host", "tab\tname", "tab\tname", "X:\\TAB_NA~1"},
        {"missing long name: cut to 8.3", "no-such-logo.gif", nullptr, "X:\\NO-SUCH-.GIF"},
        {"cut to 8.3, then the host entry of that spelling", "\xC3\xA9t\xC3\xA9.txtx",
         "\xC3\xA9t\xC3\xA9.txt", "X:\\\x90T\x90.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dos::ResolvedPath r;
        // Missing names must resolve without an error too; only the exists flag tells them apart.
        ASSERT_EQ(dos::ResolvePath(c.typed, r), 0);
        EXPECT_EQ(r.exists, c.host != nullptr);
        if (c.host) {
            EXPECT_EQ(r.hostPath, drive.Path(c.host));
        }
        EXPECT_EQ(r.dosPath, c.dosPath);
        // The DOS path names the same entry again.
        dos::ResolvedPath again;
        // A program may store the DOS path and open it later, so resolving it again must be
        // stable, for missing names as well.
        ASSERT_EQ(dos::ResolvePath(r.dosPath, again), 0);
        EXPECT_EQ(again.hostPath, r.hostPath);
        EXPECT_EQ(again.dosPath, r.dosPath);
    }
}

// A name DOS refuses still fails as it did when no host entry has it.
TEST_F(TypedNamesTest, NamesOfNoEntryFailAsBefore) {
    dos::ResolvedPath r;
    // The refused last part decides the error even though its folder is missing as well; with a
    // valid last part the same folder gives a path error.
    EXPECT_EQ(dos::ResolvePath("X:\\NOSUCH\\a+b.txt", r), dos::ErrFileNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\a+b\\NEW.TXT", r), dos::ErrPathNotFound);
    // A refused folder is an error although the next part steps back out of it and HOST.CON exists
    // in the root.
    EXPECT_EQ(dos::ResolvePath("X:\\a+b\\..\\HOST.CON", r), dos::ErrPathNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\a+b.txt", r), dos::ErrFileNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\*.GIF", r), dos::ErrFileNotFound);
    EXPECT_EQ(dos::ResolvePath("X:\\no-such-folder\\A.TXT", r), dos::ErrPathNotFound);
    // A folder found by its host name is the current directory by its 8.3 name.
    EXPECT_EQ(dos::ChDir("company-logos"), 0);
    pc::String255 dir;
    EXPECT_EQ(dos::GetDir(0, dir), 0);
    EXPECT_EQ(dir.Str(), "X:\\COMPAN~1");
}

TEST_F(DosPathTest, HostPathsGetTheirDosPaths) {
    pc::String255 dos;
    // The host path is turned into aliases part by part, so the long folder becomes LONGFO~1 and
    // the short one is only put in upper case.
    ASSERT_TRUE(dos::HostToDos(drive.Path("Long Folder Name/deeper"), dos));
    EXPECT_EQ(dos.Str(), "X:\\LONGFO~1\\DEEPER");
    ASSERT_TRUE(dos::HostToDos(drive.root, dos));
    EXPECT_EQ(dos.Str(), "X:\\");
    // Z: is the host's "/" unless mapped: every host folder has a DOS name.
    ASSERT_TRUE(dos::HostToDos("/", dos));
    EXPECT_EQ(dos.Str(), "Z:\\");
}

TEST_F(DosPathTest, StartUpDirectoryIsTheWorkingFolder) {
    // A second folder outside the first, so that X: cannot name it.
    TempDrive other;
    other.Folder("a/b");
    dos::DosStartup s = drive.Startup("Long Folder Name/deeper");
    dos::StartDos(s);
    // The current drive counts from 0 for A:, so X: is 23, whereas the directory call above would
    // take 24 for it.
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
    // The folder's place on the host differs from run to run, so the expected path is computed;
    // the letter is checked separately to show that Z: was chosen.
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
    // The path ends at an existing file, which cannot become a directory, so the error is the same
    // as for a missing one.
    EXPECT_EQ(dos::ChDir("\\SUB\\..\\LONGFO~1\\REPORT.TXT"), dos::ErrPathNotFound);
    // "D:" alone changes the drive; "D:\TMP" the drive and its directory.
    EXPECT_EQ(dos::ChDir("D:"), 0);
    EXPECT_EQ(Dir(), "D:\\");
    EXPECT_EQ(dos::ChDir("d:\\tmp"), 0);
    EXPECT_EQ(Dir(), "D:\\TMP");
    pc::String255 x;
    // X: still remembers SUB while D: is current, because each drive keeps its own directory.
    EXPECT_EQ(dos::GetDir('X' - 'A' + 1, x), 0);
    EXPECT_EQ(x.Str(), "X:\\SUB");
    EXPECT_EQ(dos::GetDir('Q' - 'A' + 1, x), dos::ErrInvalidDrive);
    // Selecting a drive counts from 0, unlike the call above, and a refused letter leaves D:
    // current.
    EXPECT_EQ(dos::SelectDrive('Q' - 'A'), dos::ErrInvalidDrive);
    EXPECT_EQ(dos::CurrentDrive(), 'D' - 'A');
    // Relative paths follow the drive's own directory.
    dos::ResolvedPath r;
    // A drive letter without a backslash starts from that drive's directory, even though D: is the
    // current drive. The file need not exist for this.
    ASSERT_EQ(dos::ResolvePath("X:REPORT.TXT", r), 0);
    EXPECT_EQ(r.dosPath, "X:\\SUB\\REPORT.TXT");
}

TEST_F(DosPathTest, DriveMapFromTheEnvironment) {
    dos::DosStartup s = drive.Startup();
    // An explicit mapping of Z: replaces its default, and a letter whose folder does not exist
    // gives no drive at all.
    s.environment.push_back("LUMI_DRIVE_Z=" + drive.Path("sub"));
    s.environment.push_back("LUMI_DRIVE_B=" + drive.Path("no such folder"));
    dos::StartDos(s);
    pc::String255 dir;
    EXPECT_EQ(dos::GetDir('B' - 'A' + 1, dir), dos::ErrInvalidDrive);
    // With Z: moved, no mapped folder contains the host's root any more, so the conversion has to
    // report failure.
    EXPECT_FALSE(dos::HostToDos("/", dir));  // Z: no longer "/"
    ASSERT_TRUE(dos::HostToDos(drive.Path("sub"), dir));
    EXPECT_EQ(dir.Str(), "Z:\\");
}

TEST_F(DosPathTest, CommandLineAndEnvironment) {
    dos::DosStartup s = drive.Startup();
    drive.Folder("bin");
    drive.File("bin/Program", "", 0755);
    // The arguments are joined with single spaces, but blanks inside one are kept as they are.
    // Splitting the tail again at spaces and tabs turns these three arguments into five words.
    s.args = {"/C", "DIR  C:\\LUMIVENT\\*.GIF", "a\tb"};
    s.exePath = drive.Path("bin/Program");
    s.environment.push_back("COMSPEC=C:\\COMMAND.COM");
    s.environment.push_back("EMPTY=");
    dos::StartDos(s);
    EXPECT_EQ(dos::CommandTail(), "/C DIR  C:\\LUMIVENT\\*.GIF a\tb");
    ASSERT_EQ(dos::ParamCount(), 5);
    // Word 0 is the program itself, given as a DOS path derived from its host path; the count of 5
    // leaves it out.
    const char* words[] = {"X:\\BIN\\PROGRAM", "/C", "DIR", "C:\\LUMIVENT\\*.GIF", "a", "b"};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(dos::ParamStr(i).Str(), words[i]) << i;
    // An index past the last word gives an empty string instead of an error.
    EXPECT_EQ(dos::ParamStr(6).Str(), "");
    EXPECT_EQ(dos::GetEnv("COMSPEC").Str(), "C:\\COMMAND.COM");
    EXPECT_EQ(dos::GetEnv("EMPTY").Str(), "");
    // A variable is found only by its whole name in the exact case; a shorter name or small
    // letters give an empty string, just as an empty value does.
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
        // A fresh start-up record for each row keeps the entry of one row from reaching the next.
        dos::DosStartup s = drive.Startup();
        if (c.hostEntry) s.environment.push_back(c.hostEntry);
        dos::StartDos(s);
        EXPECT_EQ(dos::GetEnv("COMSPEC").Str(), c.seen) << (c.hostEntry ? c.hostEntry : "none");
    }
}

}  // namespace
