// Drive C and COMMAND.COM of a program in the build tree and of an installed
// one: the build's own drive, or each user's drive laid out from the
// installed read-only one, with the installed interpreter behind
// C:\COMMAND.COM.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/directory_services.h"
#include "dos/dos_file.h"
#include "dos/dos_state.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "dos/user_drive.h"
#include "pc/console.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

// A tree laid out as this build's CMake lays out a build and an install.
dos::InstallLayout TreeLayout(const TempDrive& tree) {
    // The last three paths are relative, so one layout serves any prefix. From usr/bin,
    // ../share/lumivent/drive/C leads to usr/share/lumivent/drive/C; from usr/libexec/lumivent two
    // steps up reach the same folder.
    dos::InstallLayout layout;
    layout.buildRoot = tree.Path("build");
    layout.buildDriveC = tree.Path("build/drive/C");
    layout.driveFromBin = "../share/lumivent/drive/C";
    layout.libexecFromBin = "../libexec/lumivent";
    layout.driveFromLibexec = "../../share/lumivent/drive/C";
    return layout;
}

// The installed prefix: programs, COMMAND.COM, the read-only drive.
void Install(const TempDrive& tree, const std::string& prefix) {
    tree.Folder(prefix + "/bin");
    tree.Folder(prefix + "/libexec/lumivent");
    tree.Folder(prefix + "/share/lumivent/drive/C/LUMIVENT");
    // The programs are empty because most tests only need their paths; a test that runs the
    // interpreter writes a script over it.
    tree.File(prefix + "/bin/logospin", "", 0755);
    tree.File(prefix + "/libexec/lumivent/COMMAND.COM", "", 0755);
    tree.File(prefix + "/share/lumivent/drive/C/LUMIVENT/LUMIVENT.GIF", "logo", 0444);
    tree.File(prefix + "/share/lumivent/drive/C/LUMIVENT/OTHER.GIF", "other", 0444);
    // This comes last, since a folder without write permission takes no new files from an ordinary
    // user.
    chmod(tree.Path(prefix + "/share/lumivent/drive/C/LUMIVENT").c_str(), 0555);
}

// Each case places a program somewhere in the tree and expects the host folder behind C: and the
// interpreter that goes with it. A program in neither place gets no drive C and no interpreter.
TEST(InstallLayout, DriveCOfEachKindOfProgram) {
    const struct {
        const char* name;
        const char* exe;
        const char* driveC;      // "" : unmapped
        const char* commandCom;  // "" : none but drive C's own
    } cases[] = {
        {"build tree program", "build/bin/prog", "build/drive/C", ""},
        {"command interpreter in the build's drive", "build/drive/C/COMMAND.COM", "build/drive/C",
         ""},
        {"test a folder deeper", "build/tests/display/probe", "build/drive/C", ""},
        {"installed program: the user's drive", "usr/bin/logospin", "home/.local/share/lumivent/C",
         "usr/libexec/lumivent/COMMAND.COM"},
        {"installed interpreter", "usr/libexec/lumivent/COMMAND.COM",
         "home/.local/share/lumivent/C", "usr/libexec/lumivent/COMMAND.COM"},
        {"installed inside the build tree", "build/inst/bin/logospin",
         "home/.local/share/lumivent/C", "build/inst/libexec/lumivent/COMMAND.COM"},
        {"neither", "elsewhere/prog", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case keeps a user drive laid out by one case from being found by
        // the next.
        TempDrive tree;
        tree.Folder("build/drive/C");
        tree.Folder("home");
        tree.Folder("elsewhere");
        Install(tree, "usr");
        // This install lies below the build root, so a test of the path's beginning alone would
        // take its programs for build programs; the case expects the user's drive.
        Install(tree, "build/inst");
        std::string exe = c.exe;
        tree.Folder(exe.substr(0, exe.rfind('/')));
        // Install has already made some of these programs, and only the others are added here,
        // such as build/drive/C/COMMAND.COM.
        if (!tree.Exists(exe)) tree.File(exe, "", 0755);
        dos::DosStartup s;
        s.layout = TreeLayout(tree);
        s.exePath = tree.Path(exe);
        s.environment = {"HOME=" + tree.Path("home")};
        std::string error;
        // PrepareDriveC has to come before StartDos, because the user's drive must be laid out
        // before the drives are mapped.
        ASSERT_TRUE(dos::PrepareDriveC(s, error)) << c.name << ": " << error;
        dos::StartDos(s);
        std::string driveC = *c.driveC ? tree.Path(c.driveC) : "";
        // Drives count from A as 0, so index 2 is C. An unmapped drive has an empty root, which is
        // why an empty expectation must not go through tree.Path: that would give the tree's root
        // and a slash.
        EXPECT_EQ(dos::Dos().driveRoot[2], driveC) << c.name;
        EXPECT_EQ(dos::Dos().commandCom, *c.commandCom ? tree.Path(c.commandCom) : "") << c.name;
    }
}

// The environment names a folder for C:, and that beats the installed layout. The absence of
// home/.local shows that nothing was laid out on the side.
TEST(InstallLayout, SetDriveCWinsAndMakesNoUserDrive) {
    TempDrive tree;
    Install(tree, "usr");
    tree.Folder("home");
    tree.Folder("mine");
    dos::DosStartup s;
    s.layout = TreeLayout(tree);
    s.exePath = tree.Path("usr/bin/logospin");
    s.environment = {"HOME=" + tree.Path("home"), "LUMI_DRIVE_C=" + tree.Path("mine")};
    std::string error;
    ASSERT_TRUE(dos::PrepareDriveC(s, error)) << error;
    dos::StartDos(s);
    EXPECT_EQ(dos::Dos().driveRoot[2], tree.Path("mine"));
    EXPECT_FALSE(tree.Exists("home/.local"));
    // Set but naming no folder: C: stays unmapped rather than guessed.
    s.environment = {"HOME=" + tree.Path("home"), "LUMI_DRIVE_C=" + tree.Path("nothing")};
    // A second start replaces the first mapping: "mine" must not linger as the root of C: once the
    // variable names a folder that does not exist.
    dos::StartDos(s);
    EXPECT_TRUE(dos::Dos().driveRoot[2].empty());
}

// An installed program's own file is seen in the root of its user's C:, so
// what it keeps beside itself (the picker's listing) is on that drive.
TEST(InstallLayout, InstalledProgramSitsInTheRootOfC) {
    TempDrive tree;
    Install(tree, "usr");
    tree.Folder("home");
    dos::DosStartup s;
    s.layout = TreeLayout(tree);
    s.exePath = tree.Path("usr/bin/logospin");
    s.environment = {"HOME=" + tree.Path("home")};
    std::string error;
    ASSERT_TRUE(dos::PrepareDriveC(s, error)) << error;
    dos::StartDos(s);
    // The host path usr/bin/logospin turns into a DOS name in upper case directly under C:\,
    // although the file itself is not in the user's drive folder.
    EXPECT_EQ(dos::ParamStr(0).Str(), "C:\\LOGOSPIN");
}

// An absolute XDG_DATA_HOME gives the base folder, otherwise HOME with .local/share does, and
// lumivent/C is added to either. Without a usable base the call returns false and its error names
// HOME.
TEST(UserDrive, FolderFromTheEnvironment) {
    const struct {
        const char* name;
        std::vector<std::string> environment;
        const char* folder;  // nullptr: none
    } cases[] = {
        {"HOME", {"HOME=/home/ann"}, "/home/ann/.local/share/lumivent/C"},
        {"HOME with a slash", {"HOME=/home/ann/"}, "/home/ann/.local/share/lumivent/C"},
        {"XDG_DATA_HOME", {"HOME=/home/ann", "XDG_DATA_HOME=/data"}, "/data/lumivent/C"},
        {"relative XDG_DATA_HOME is ignored",
         {"HOME=/home/ann", "XDG_DATA_HOME=data"},
         "/home/ann/.local/share/lumivent/C"},
        {"empty XDG_DATA_HOME is ignored",
         {"HOME=/home/ann", "XDG_DATA_HOME="},
         "/home/ann/.local/share/lumivent/C"},
        {"no HOME", {}, nullptr},
        {"empty HOME", {"HOME="}, nullptr},
        {"relative HOME", {"HOME=ann"}, nullptr},
    };
    for (const auto& c : cases) {
        std::string folder, error;
        bool found = dos::UserDriveFolder(c.environment, folder, error);
        EXPECT_EQ(found, c.folder != nullptr) << c.name;
        // A null folder marks a case that must fail; it cannot be compared with a string, so only
        // the error is checked then.
        if (c.folder) {
            EXPECT_EQ(folder, c.folder) << c.name;
        } else {
            EXPECT_NE(error.find("HOME"), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(UserDrive, LaidOutOnceWritableAndNeverOverwritten) {
    TempDrive tree;
    Install(tree, "usr");
    // A program on the drive stays one in the copy.
    tree.File("usr/share/lumivent/drive/C/LUMIVENT/RUN.COM", "tool", 0555);
    const std::string installed = tree.Path("usr/share/lumivent/drive/C");
    const std::string mine = tree.Path("home/.local/share/lumivent/C");
    std::string error;
    // Nothing below home exists yet, not even home itself, so this call makes the whole chain of
    // folders as well as the copy.
    ASSERT_TRUE(dos::MakeUserDrive(installed, mine, error)) << error;
    EXPECT_EQ(tree.Read("home/.local/share/lumivent/C/LUMIVENT/LUMIVENT.GIF"), "logo");
    struct stat st = {};
    ASSERT_EQ(stat((mine + "/LUMIVENT/LUMIVENT.GIF").c_str(), &st), 0);
    // The owner's write bit is added to the installed mode: 0444 becomes 0644 here, and 0555
    // becomes 0755 for RUN.COM below, which keeps its execute bits.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the user's copy is writable, its mode else kept";
    ASSERT_EQ(stat((mine + "/LUMIVENT/RUN.COM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(tree.Read("home/.local/share/lumivent/C/LUMIVENT/RUN.COM"), "tool");
    ASSERT_EQ(stat((mine + "/LUMIVENT").c_str(), &st), 0);
    // The installed folder is 0555; copied with that mode it would keep the user from adding or
    // deleting files.
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    ASSERT_EQ(stat(tree.Path("home/.local").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "new data folders are the user's alone";
    // The user's changes stay; a second run lays nothing out again.
    tree.File("home/.local/share/lumivent/C/LUMIVENT/LUMIVENT.GIF", "changed");
    // An existing drive counts as success, so a program can make this call at every start without
    // losing the user's edits.
    ASSERT_TRUE(dos::MakeUserDrive(installed, mine, error)) << error;
    EXPECT_EQ(tree.Read("home/.local/share/lumivent/C/LUMIVENT/LUMIVENT.GIF"), "changed");
    // Nothing but C is left beside it.
    std::vector<std::string> names;
    // The listing would show a temporary copy that was left behind after the drive was made.
    for (const auto& e :
         std::filesystem::directory_iterator(tree.Path("home/.local/share/lumivent")))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"C"});
}

TEST(UserDrive, AHalfMadeCopyDoesNotCount) {
    TempDrive tree;
    Install(tree, "usr");
    // A file the user cannot read stops the copy half way.
    tree.File("usr/share/lumivent/drive/C/ZZSECRET.GIF", "x", 0000);
    chmod(tree.Path("usr/share/lumivent/drive/C").c_str(), 0555);
    if (access(tree.Path("usr/share/lumivent/drive/C/ZZSECRET.GIF").c_str(), R_OK) == 0)
        chmod(tree.Path("usr/share/lumivent/drive/C/ZZSECRET.GIF").c_str(), 0000);
    const std::string installed = tree.Path("usr/share/lumivent/drive/C");
    const std::string mine = tree.Path("home/.local/share/lumivent/C");
    std::string error;
    bool made = dos::MakeUserDrive(installed, mine, error);
    // File modes do not stop root, so the outcome depends on who runs the test. Asking access for
    // the file itself tells which of the two results to expect.
    if (access(tree.Path("usr/share/lumivent/drive/C/ZZSECRET.GIF").c_str(), R_OK) == 0) {
        // Root reads every file: the copy is whole then.
        EXPECT_TRUE(made) << error;
        return;
    }
    EXPECT_FALSE(made);
    // The error must say what failed in words a user can follow, as it is the only explanation the
    // caller gets.
    EXPECT_NE(error.find("cannot make the user's drive C"), std::string::npos) << error;
    // No folder C may appear under its final name, because a later run takes an existing one as
    // complete and would never fill in the rest.
    EXPECT_FALSE(tree.Exists("home/.local/share/lumivent/C"));
    std::vector<std::string> left;
    // The parent folder is expected to stay after the failure; the iterator throws if it is gone.
    for (const auto& e :
         std::filesystem::directory_iterator(tree.Path("home/.local/share/lumivent")))
        left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << "the temporary copy is gone";
}

// A user who cannot have a drive of their own (no HOME, or one they may not
// write to) runs on the installed drive, read-only, and is told why.
TEST(UserDrive, NoneToBeHadRunsOnTheInstalledDriveReadOnly) {
    TempDrive tree;
    Install(tree, "usr");
    tree.Folder("home");
    // Without write permission here .local cannot be made, which is the second case's reason for
    // falling back.
    chmod(tree.Path("home").c_str(), 0555);
    const struct {
        const char* name;
        std::vector<std::string> environment;
        std::string why;  // in the note
    } cases[] = {
        {"no HOME", {}, "HOME is not set"},
        {"a HOME the user may not write to",
         {"HOME=" + tree.Path("home")},
         "cannot make the user's drive C: cannot make the folder " + tree.Path("home/.local")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dos::DosStartup s;
        s.layout = TreeLayout(tree);
        s.exePath = tree.Path("usr/bin/logospin");
        s.environment = c.environment;
        std::string note;
        // Falling back is not a failure: the call returns true and the string carries a note for
        // the user, unlike in the tests above where a text comes with a false result.
        ASSERT_TRUE(dos::PrepareDriveC(s, note)) << note;
        // Only the case with a HOME differs for root. Without HOME there is no folder to make, so
        // that case runs to its end for root too.
        if (!c.environment.empty() && geteuid() == 0) {
            // Root writes anywhere: its drive is made.
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_NE(note.find(c.why), std::string::npos) << note;
        EXPECT_NE(note.find("drive C is the installed one, read-only"), std::string::npos) << note;
        dos::StartDos(s);
        EXPECT_EQ(dos::Dos().driveRoot[2], tree.Path("usr/share/lumivent/drive/C"));
        EXPECT_TRUE(dos::DriveReadOnly(2));
        // Index 25 is Z:, which shows that the read-only mark belongs to one drive and not to all.
        EXPECT_FALSE(dos::DriveReadOnly(25)) << "only drive C";
        EXPECT_EQ(dos::ParamStr(0).Str(), "C:\\LOGOSPIN");
        // Both cases share the tree, so this also confirms that neither attempt left a part of the
        // user's folders behind.
        EXPECT_FALSE(tree.Exists("home/.local"));
    }
}

// On a read-only drive every change DOS can make fails with access denied,
// whatever the host's modes allow (here the file and folder are writable);
// reading works, and a missing file is still not found.
TEST(UserDrive, EveryWriteOnAReadOnlyDriveIsAccessDenied) {
    TempDrive tree;
    tree.Folder("C/SUB");
    tree.File("C/NOTE.TXT", "note");
    tree.File("C/OTHER.TXT", "other");
    dos::DosStartup s = tree.Startup();
    // The drive letter is given in lower case on purpose; the child at the end of this test sees
    // it as C.
    s.environment = {"LUMI_DRIVE_C=" + tree.Path("C"), "LUMI_READ_ONLY=c"};
    dos::StartDos(s);
    ASSERT_TRUE(dos::DriveReadOnly(2));
    using Write = int (*)();
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and each case
        // opens its own files and depends on no other case.
        Write write;
        // These are DOS error codes: 5 is access denied, 2 is file not found and 0 is success.
        int expected;
    } cases[] = {
        {"open for writing",
         [] {
             dos::DosFile f;
             return dos::OpenFile("C:\\NOTE.TXT", dos::OpenWrite, f);
         },
         5},
        {"write what was opened for reading and writing",
         [] {
             // It opens, as the run time's default mode does for readers.
             dos::DosFile f;
             int32_t done = 0;
             int opened = dos::OpenFile("C:\\NOTE.TXT", dos::OpenReadWrite, f);
             // Adding 100 keeps a failed open apart from the refused write: an open denied with 5
             // would return 105 and fail the case, where a bare 5 would pass it.
             return opened != 0 ? 100 + opened : dos::WriteFile(f, "x", 1, done);
         },
         5},
        {"open a missing file for writing",
         [] {
             dos::DosFile f;
             // The missing file is reported before the read-only drive, so a program can still
             // tell the two apart.
             return dos::OpenFile("C:\\NONE.TXT", dos::OpenWrite, f);
         },
         2},
        {"create a new file",
         [] {
             dos::DosFile f;
             return dos::CreateFile("C:\\NEW.TXT", f);
         },
         5},
        {"create over a file",
         [] {
             dos::DosFile f;
             return dos::CreateFile("C:\\NOTE.TXT", f);
         },
         5},
        {"a temporary file",
         [] {
             dos::DosFile f;
             pc::String255 path;
             return dos::CreateTempFile("C:\\SUB", f, path);
         },
         5},
        {"a file written whole before it has a name",
         [] {
             dos::NewFile f;
             return dos::CreateNewFile("C:\\NEW.TXT", f);
         },
         5},
        {"a file's time",
         [] {
             dos::DosFile f;
             int opened = dos::OpenFile("C:\\NOTE.TXT", dos::OpenRead, f);
             // The file is opened for reading, which a read-only drive allows, so the refusal must
             // come from SetFileTime itself.
             return opened != 0 ? 100 + opened : dos::SetFileTime(f, 0x21000000);
         },
         5},
        {"delete", [] { return dos::DeleteFile("C:\\NOTE.TXT"); }, 5},
        {"delete a missing file", [] { return dos::DeleteFile("C:\\NONE.TXT"); }, 2},
        {"rename", [] { return dos::RenameFile("C:\\NOTE.TXT", "C:\\SUB\\NOTE.TXT"); }, 5},
        {"replace", [] { return dos::ReplaceFile("C:\\NOTE.TXT", "C:\\OTHER.TXT"); }, 5},
        {"read",
         [] {
             dos::DosFile f;
             char buffer[8];
             int32_t done = 0;
             int opened = dos::OpenFile("C:\\NOTE.TXT", dos::OpenRead, f);
             return opened != 0 ? opened
                                : dos::ReadFile(f, buffer, 8, done) + (done == 4 ? 0 : 100);
         },
         0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.write(), c.expected) << c.name;
    EXPECT_EQ(tree.Read("C/NOTE.TXT"), "note");
    EXPECT_EQ(tree.Read("C/OTHER.TXT"), "other");
    std::vector<std::string> names;
    // The walk goes into SUB too, where a temporary file or the renamed note would turn up. Folder
    // order is not defined, hence the sort before comparing.
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree.Path("C")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NOTE.TXT", "OTHER.TXT", "SUB"}));
    // A child program (COMMAND.COM) is given the same drive, read-only.
    pc::NullHost host;
    // The child's output is read from video memory, so the PC and the console must be up before
    // Exec.
    pc::StartPc(pc::PcSettings{}, &host, 100000);
    pc::StartConsole();
    pc::ClrScr();
    tree.Folder("D");
    // The host starts this script by its #! line whatever its extension, and the script prints the
    // two variables it was given.
    tree.File("D/SHOW.COM", "#!/bin/sh\necho \"$LUMI_DRIVE_C $LUMI_READ_ONLY\"\n", 0755);
    s.environment = {"LUMI_DRIVE_C=" + tree.Path("C"), "LUMI_DRIVE_D=" + tree.Path("D"),
                     "LUMI_READ_ONLY=c", "PATH=/usr/bin:/bin"};
    dos::StartDos(s);
    ASSERT_EQ(dos::Exec("D:\\SHOW.COM", ""), 0);
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(pc::Video().text[c * 2]);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // The first row holds the host folder of C:, a blank and the read-only letter, so the child
    // learns of both.
    EXPECT_EQ(row, tree.Path("C") + " C");
}

// C:\COMMAND.COM of an installed program runs the installed interpreter
// when the user's drive has none; a COMMAND.COM of the drive's own wins.
TEST(InstallLayout, DefaultInterpreterRunsFromLibexec) {
    pc::NullHost host;
    pc::StartPc(pc::PcSettings{}, &host, 100000);
    pc::StartConsole();
    pc::ClrScr();
    TempDrive tree;
    Install(tree, "usr");
    tree.Folder("home");
    // This replaces the empty stub from Install. The script prints its first argument, which shows
    // that the tail reached it.
    tree.File("usr/libexec/lumivent/COMMAND.COM", "#!/bin/sh\necho installed $1\n", 0755);
    dos::DosStartup s;
    s.layout = TreeLayout(tree);
    s.exePath = tree.Path("usr/bin/logospin");
    s.environment = {"HOME=" + tree.Path("home"), "PATH=/usr/bin:/bin"};
    std::string error;
    ASSERT_TRUE(dos::PrepareDriveC(s, error)) << error;
    dos::StartDos(s);
    // The freshly laid out drive has no COMMAND.COM, as Install puts one in libexec only, so this
    // call must fall back to that one.
    ASSERT_EQ(dos::Exec("C:\\COMMAND.COM", "/C"), 0);
    ASSERT_EQ(dos::Exec("c:\\command.com", "/C"), 0) << "any case, as DOS names go";
    EXPECT_EQ(dos::Exec("C:\\OTHER.COM", "/C"), 2) << "only the interpreter is mapped";
    // The file is added after StartDos and no restart follows, so the choice between the two
    // interpreters is made at each Exec.
    tree.File("home/.local/share/lumivent/C/COMMAND.COM", "#!/bin/sh\necho own $1\n", 0755);
    ASSERT_EQ(dos::Exec("C:\\COMMAND.COM", "/C"), 0);
    std::string screen;
    for (int r = 0; r < 3; ++r) {
        std::string row;
        // A row is 80 cells of two bytes, so row 1 begins at byte 160.
        for (int c = 0; c < 80; ++c) row += static_cast<char>(pc::Video().text[(r * 80 + c) * 2]);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        screen += row + "|";
    }
    // The refused OTHER.COM printed nothing, so the drive's own interpreter lands on the third
    // row.
    EXPECT_EQ(screen, "installed /C|installed /C|own /C|");
}

}  // namespace
