/*
 * Checks the DOS file calls on real files of a temporary drive X:, comparing their result codes
 * and what is then on the host. The fixture writes the files first and starts the DOS layer after
 * that; each test adds what else it needs. Reads, writes and seeks go through a handle that an
 * open or create fills. A new file is created, written, committed and then placed over its target,
 * or discarded. Text reading sits on top, with a buffer whose size must not show in the lines.
 */
#include "dos/dos_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/text_file.h"
#include "tests/dos/temp_drive.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_dos::TempDrive;

class DosFileTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.File("data.bin", "0123456789");
        // Read-only for its owner too; several tests use it to see that a write, create, delete or
        // replace is refused and the content stays.
        drive.File("locked.gif", "GIF87a", 0444);
        drive.Folder("folder");
        dos::StartDos(drive.Startup());
    }
    // Lists the folder through the host and not through the DOS search, so leftovers show under
    // their real names and case. An empty folder name lists the drive's root.
    std::set<std::string> HostNames(const std::string& folder) {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(drive.Path(folder)))
            names.insert(e.path().filename().string());
        return names;
    }
    TempDrive drive;
};

TEST_F(DosFileTest, OpenModesAndErrors) {
    // The DOS names are capitals while the host files are in lower case, so each successful row
    // also shows that case is ignored. A folder exists but does not open, hence access denied and
    // not file not found.
    const struct {
        const char* path;
        int mode;
        int result;
    } cases[] = {
        {"X:\\DATA.BIN", dos::OpenRead, 0},
        {"X:\\DATA.BIN", dos::OpenReadWrite, 0},
        {"X:\\LOCKED.GIF", dos::OpenRead, 0},
        // The run time's default mode writes too: a read-only file is refused.
        {"X:\\LOCKED.GIF", dos::OpenReadWrite, dos::ErrAccessDenied},
        {"X:\\LOCKED.GIF", dos::OpenWrite, dos::ErrAccessDenied},
        {"X:\\FOLDER", dos::OpenRead, dos::ErrAccessDenied},
        {"X:\\MISSING.GIF", dos::OpenRead, dos::ErrFileNotFound},
        {"X:\\NOFOLDER\\DATA.BIN", dos::OpenRead, dos::ErrPathNotFound},
        {"Q:\\DATA.BIN", dos::OpenRead, dos::ErrInvalidDrive},
        {"X:\\DATA.BIN", 7, dos::ErrInvalidFunction},
    };
    for (auto& c : cases) {
        // A fresh handle for each case, so that one left open by an earlier row cannot pass for
        // the result of this one.
        dos::DosFile f;
        EXPECT_EQ(dos::OpenFile(c.path, c.mode, f), c.result) << c.path << " mode " << c.mode;
        EXPECT_EQ(f.IsOpen(), c.result == 0) << c.path;
    }
}

TEST_F(DosFileTest, ReadWriteSeekAndSize) {
    dos::DosFile f;
    ASSERT_EQ(dos::OpenFile("x:\\data.bin", dos::OpenReadWrite, f), 0);
    char buffer[16] = {};
    int32_t done = 0;
    // From position 6 of ten bytes a read of 16 gets 4. Then 2 bytes written at position 2 replace
    // "23" and leave the position at 4, while the size stays 10 because the write ends inside the
    // file.
    ASSERT_EQ(dos::SeekFile(f, 6), 0);
    ASSERT_EQ(dos::ReadFile(f, buffer, 16, done), 0);
    EXPECT_EQ(std::string(buffer, done), "6789");  // short at the end of the file
    ASSERT_EQ(dos::SeekFile(f, 2), 0);
    ASSERT_EQ(dos::WriteFile(f, "ab", 2, done), 0);
    EXPECT_EQ(done, 2);
    int32_t size = 0, pos = 0;
    EXPECT_EQ(dos::FileSize(f, size), 0);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(dos::FilePos(f, pos), 0);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(dos::CloseFile(f), 0);
    // The first close empties the handle, so a second close and a later read both report an
    // invalid handle.
    EXPECT_EQ(dos::CloseFile(f), dos::ErrInvalidHandle);
    EXPECT_EQ(dos::ReadFile(f, buffer, 1, done), dos::ErrInvalidHandle);
    EXPECT_EQ(drive.Read("data.bin"), "01ab456789");

    // Opened for reading although the host file is writable: the refusal below comes from the mode
    // of the handle, not from permissions.
    dos::DosFile r;
    ASSERT_EQ(dos::OpenFile("X:\\DATA.BIN", dos::OpenRead, r), 0);
    EXPECT_EQ(dos::WriteFile(r, "z", 1, done), dos::ErrAccessDenied);
}

TEST_F(DosFileTest, CreateDeleteRename) {
    dos::DosFile f;
    // The name is given in lower case and a new file appears on the host in capitals, which is how
    // the read below looks for it.
    ASSERT_EQ(dos::CreateFile("X:\\FOLDER\\new.txt", f), 0);
    int32_t done = 0;
    ASSERT_EQ(dos::WriteFile(f, "hi", 2, done), 0);
    dos::CloseFile(f);
    EXPECT_EQ(drive.Read("folder/NEW.TXT"), "hi");
    EXPECT_EQ(dos::CreateFile("X:\\LOCKED.GIF", f), dos::ErrAccessDenied);
    EXPECT_EQ(dos::CreateFile("X:\\FOLDER", f), dos::ErrAccessDenied);
    EXPECT_EQ(dos::CreateFile("X:\\NOFOLDER\\A.TXT", f), dos::ErrPathNotFound);

    // An existing target is not overwritten by a rename. The source must survive the refusal, as
    // the next line renames that same file.
    EXPECT_EQ(dos::RenameFile("X:\\FOLDER\\NEW.TXT", "X:\\DATA.BIN"), dos::ErrAccessDenied);
    EXPECT_EQ(dos::RenameFile("X:\\FOLDER\\NEW.TXT", "X:\\MOVED.TXT"), 0);
    EXPECT_EQ(drive.Read("MOVED.TXT"), "hi");
    EXPECT_EQ(dos::RenameFile("X:\\GONE.TXT", "X:\\B.TXT"), dos::ErrFileNotFound);

    EXPECT_EQ(dos::DeleteFile("X:\\LOCKED.GIF"), dos::ErrAccessDenied);
    // The host itself lets an owner unlink a read-only file in a writable folder; DOS does not, so
    // the file has to be there still.
    EXPECT_TRUE(drive.Exists("locked.gif"));
    EXPECT_EQ(dos::DeleteFile("X:\\FOLDER"), dos::ErrAccessDenied);
    EXPECT_EQ(dos::DeleteFile("X:\\MOVED.TXT"), 0);
    EXPECT_EQ(dos::DeleteFile("X:\\MOVED.TXT"), dos::ErrFileNotFound);
}

TEST_F(DosFileTest, ReplaceKeepsTheHostNameAndPermissions) {
    // The mixed case and the mode 0640 are there to be kept: the content comes from new.tmp, the
    // host name and permissions from the file it replaces.
    drive.File("Logo.gif", "old", 0640);
    drive.File("new.tmp", "new");
    ASSERT_EQ(dos::ReplaceFile("X:\\NEW.TMP", "X:\\LOGO.GIF"), 0);
    EXPECT_EQ(drive.Read("Logo.gif"), "new");
    EXPECT_FALSE(drive.Exists("new.tmp"));
    struct stat st;
    ASSERT_EQ(stat(drive.Path("Logo.gif").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    drive.File("other.tmp", "x");
    EXPECT_EQ(dos::ReplaceFile("X:\\OTHER.TMP", "X:\\LOCKED.GIF"), dos::ErrAccessDenied);
    EXPECT_EQ(drive.Read("locked.gif"), "GIF87a");
}

TEST_F(DosFileTest, TemporaryFileHasAPlainDosName) {
    dos::DosFile f;
    pc::String255 path;
    ASSERT_EQ(dos::CreateTempFile("X:\\FOLDER", f, path), 0);
    dos::SearchRec rec;
    // The folder was empty, so the first match is the temporary file. Its listed name equals the
    // path handed back, which means the file needs no alias to be reached from DOS.
    ASSERT_EQ(dos::FindFirst("X:\\FOLDER\\*.*", 0, rec), 0);
    EXPECT_EQ("X:\\FOLDER\\" + rec.Name.Str(), path.Str());
    EXPECT_EQ(dos::CreateTempFile("X:\\NOFOLDER", f, path), dos::ErrPathNotFound);
}

TEST_F(DosFileTest, SameFileThroughAliasesAndLinks) {
    drive.File("long picture.gif", "p");
    // A hard link gives one file two unrelated names, so comparing paths cannot answer the
    // question. A missing file is not the same as anything, not even itself.
    ASSERT_EQ(link(drive.Path("long picture.gif").c_str(), drive.Path("hard.gif").c_str()), 0);
    EXPECT_TRUE(dos::SameFile("X:\\LONGPI~1.GIF", "x:\\folder\\..\\longpi~1.gif"));
    EXPECT_TRUE(dos::SameFile("X:\\LONGPI~1.GIF", "X:\\HARD.GIF"));
    EXPECT_FALSE(dos::SameFile("X:\\LONGPI~1.GIF", "X:\\DATA.BIN"));
    EXPECT_FALSE(dos::SameFile("X:\\MISSING.GIF", "X:\\MISSING.GIF"));
}

// Every kind of host entry a DOS name can stand for; only the regular file
// opens. A FIFO without a writer blocks an open that waits: the alarm ends
// the test program then instead of letting the suite hang.
TEST_F(DosFileTest, OnlyARegularFileOpensAndNothingIsWaitedOn) {
    ASSERT_EQ(mkfifo(drive.Path("fifo.gif").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", drive.Path("zero.gif").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", drive.Path("null.gif").c_str()), 0);
    drive.Folder("x.gif");
    int listener = testsupport::ListeningSocket(drive.Path("sock.gif"));
    ASSERT_GE(listener, 0);

    const struct {
        const char* name;
        const char* path;
        int result;
    } kinds[] = {
        {"regular file", "X:\\DATA.BIN", dos::ErrNone},
        {"FIFO with no writer or reader", "X:\\FIFO.GIF", dos::ErrAccessDenied},
        {"/dev/zero", "X:\\ZERO.GIF", dos::ErrAccessDenied},
        {"/dev/null", "X:\\NULL.GIF", dos::ErrAccessDenied},
        {"listening socket", "X:\\SOCK.GIF", dos::ErrAccessDenied},
        {"folder with a file's name", "X:\\X.GIF", dos::ErrAccessDenied},
    };
    // SIGALRM ends the process by default, since no handler is set here. One limit of 20 seconds
    // covers the whole loop.
    alarm(20);
    for (const auto& kind : kinds) {
        for (int mode : {dos::OpenRead, dos::OpenWrite, dos::OpenReadWrite}) {
            dos::DosFile f;
            EXPECT_EQ(dos::OpenFile(kind.path, mode, f), kind.result)
                << kind.name << ", mode " << mode;
            EXPECT_EQ(f.IsOpen(), kind.result == dos::ErrNone) << kind.name;
        }
        // Comes after the three opens because creating empties the regular file; the text open
        // that follows still succeeds on the empty file.
        dos::DosFile created;
        EXPECT_EQ(dos::CreateFile(kind.path, created), kind.result) << kind.name << ", created";
        dos::TextFile text;
        EXPECT_EQ(dos::OpenText(kind.path, 128, text), kind.result) << kind.name << ", as text";
    }
    // Cancels the alarm, which would otherwise end the program in the middle of a later test.
    alarm(0);
    // Kept open until here so that the socket is a listening one throughout the loop.
    close(listener);
    EXPECT_EQ(drive.Read("data.bin"), "");  // the one that opened was created anew
}

// The new file has no name while it is written; placing it gives the target
// the new bytes whole and leaves no other entry in the folder.
TEST_F(DosFileTest, NewFileIsNamedOnlyWhenPlaced) {
    drive.File("folder/Logo.gif", "old logo", 0640);
    // Both ways of holding the unfinished file, without a name and under a temporary one, must end
    // alike. Each is tried on a target that exists and on one that does not.
    for (bool unnamed : {true, false}) {
        for (const char* target : {"X:\\FOLDER\\LOGO.GIF", "X:\\FOLDER\\FRESH.GIF"}) {
            SCOPED_TRACE(std::string(target) + (unnamed ? ", unnamed" : ", named"));
            const std::set<std::string> before = HostNames("folder");
            dos::NewFile f;
            ASSERT_EQ(dos::CreateNewFile(target, f, unnamed), 0);
            int32_t done = 0;
            ASSERT_EQ(dos::WriteFile(f.file, "new logo", 8, done), 0);
            // In the first round the folder holds one entry: it stays at one while an unnamed file
            // is written and goes to two with a named one.
            EXPECT_EQ(HostNames("folder").size(), before.size() + (unnamed ? 0 : 1));
            ASSERT_EQ(dos::CommitFile(f.file), 0);
            ASSERT_EQ(dos::PlaceNewFile(f, target), 0);
            // Placing also closes the new file, so the content is read back through a handle of
            // its own.
            EXPECT_FALSE(f.file.IsOpen());
            dos::DosFile placed;
            ASSERT_EQ(dos::OpenFile(target, dos::OpenRead, placed), 0);
            char buffer[16] = {};
            ASSERT_EQ(dos::ReadFile(placed, buffer, 16, done), 0);
            EXPECT_EQ(std::string(buffer, done), "new logo");
        }
        // The replaced file keeps its host spelling, the fresh one gets capitals, and no temporary
        // name is left beside them.
        EXPECT_EQ(HostNames("folder"), (std::set<std::string>{"FRESH.GIF", "Logo.gif"}));
        struct stat st;
        ASSERT_EQ(stat(drive.Path("folder/Logo.gif").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);  // a replaced file keeps its permissions
        // Removed so that the second round starts from the same single file and FRESH.GIF is a new
        // target again.
        ASSERT_EQ(unlink(drive.Path("folder/FRESH.GIF").c_str()), 0);
    }
    // Discarded, it leaves nothing; a read-only target is not replaced.
    for (bool unnamed : {true, false}) {
        dos::NewFile f;
        // Creating succeeds even for a read-only target; the refusal comes when placing. After
        // that the caller still holds the new file and has to discard it.
        ASSERT_EQ(dos::CreateNewFile("X:\\LOCKED.GIF", f, unnamed), 0);
        EXPECT_EQ(dos::PlaceNewFile(f, "X:\\LOCKED.GIF"), dos::ErrAccessDenied);
        dos::DiscardNewFile(f);
        EXPECT_EQ(drive.Read("locked.gif"), "GIF87a");
        EXPECT_EQ(HostNames(""), (std::set<std::string>{"data.bin", "folder", "locked.gif"}));
    }
    dos::NewFile f;
    EXPECT_EQ(dos::CreateNewFile("X:\\NOFOLDER\\A.GIF", f), dos::ErrPathNotFound);
}

// A copy killed between naming its finished file and the rename leaves it
// under its temporary name: the next new file in that folder removes what
// processes that are gone left, and nothing else.
TEST_F(DosFileTest, NewFileRemovesWhatKilledCopiesLeft) {
    // A process number that is no process any more.
    pid_t gone = fork();
    // The child exits at once through _exit, which skips the exit handlers and stream flushing it
    // inherited from the test. It must be waited for: until then it is a zombie and its number
    // still belongs to a process.
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    char leftName[16], liveName[16];
    // The number is written as six capital hex digits, which with LC make the eight characters of
    // a DOS name: process 4660 gives LC001234.$$$. The parent serves as the living process, as it
    // is not the test itself.
    std::snprintf(leftName, sizeof leftName, "LC%06X.$$$", static_cast<unsigned>(gone));
    std::snprintf(liveName, sizeof liveName, "LC%06X.$$$", static_cast<unsigned>(getppid()));
    drive.File(std::string("folder/") + leftName, "half a logo");
    drive.File(std::string("folder/") + liveName, "a copy still running");
    drive.File("folder/LC00ZZZZ.$$$", "not a copy's");         // not a process number
    drive.File("folder/lc00abcd.$$$", "not a copy's either");  // a copy's names are capitals
    // The first round has to remove the leftover; in the second the target exists already and the
    // three other files must survive once more.
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        dos::NewFile f;
        ASSERT_EQ(dos::CreateNewFile("X:\\FOLDER\\LOGO.GIF", f, unnamed), 0);
        ASSERT_EQ(dos::PlaceNewFile(f, "X:\\FOLDER\\LOGO.GIF"), 0);
        EXPECT_EQ(HostNames("folder"),
                  (std::set<std::string>{"LOGO.GIF", liveName, "LC00ZZZZ.$$$", "lc00abcd.$$$"}));
    }
}

struct TextCase {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

TEST_F(DosFileTest, TextLinesThroughAnyBuffer) {
    // A line end closes a line and does not open another, so text that ends in one gives no empty
    // line at the end. Of the 300 letters the first 255 are kept and 45 are dropped up to the line
    // end, so "next" is still a line of its own.
    const TextCase cases[] = {
        {"dos line ends", "one\r\ntwo\r\n", {"one", "two"}},
        {"unix line ends", "one\ntwo\n", {"one", "two"}},
        {"lone carriage return", "one\rtwo", {"one", "two"}},
        {"no line end at the end", "one\r\ntwo", {"one", "two"}},
        {"empty lines", "\r\n\r\nx", {"", "", "x"}},
        {"ctrl-z ends the text", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
        {"ctrl-z at the start",
         "\x1A"
         "one",
         {}},
        {"long line keeps 255",
         std::string(300, 'a') + "\r\nnext",
         {std::string(255, 'a'), "next"}},
    };
    // With a buffer of 1 the two characters of a DOS line end arrive in separate fills and must
    // still count as one. With 5, "one\r\n" fills the buffer exactly.
    for (int bufferSize : {1, 2, 5, 1024}) {
        for (const TextCase& c : cases) {
            drive.File("text.lst", c.content);
            dos::TextFile t;
            ASSERT_EQ(dos::OpenText("X:\\TEXT.LST", bufferSize, t), 0);
            std::vector<std::string> lines;
            // The end is asked for before each read, so text that starts with ctrl-z gives no line
            // at all.
            while (!dos::TextEof(t)) {
                pc::String255 line;
                ASSERT_EQ(dos::ReadLine(t, line), 0);
                lines.push_back(line.Str());
                // Three lines are the longest case; the limit stops the loop should the end never
                // be reported.
                ASSERT_LT(lines.size(), 10u) << c.name;
            }
            EXPECT_EQ(lines, c.lines) << c.name << ", buffer " << bufferSize;
            EXPECT_EQ(dos::CloseText(t), 0);
        }
    }
    dos::TextFile t;
    EXPECT_EQ(dos::OpenText("X:\\LOCKED.GIF", 128, t), 0);  // reading only: read-only opens
    EXPECT_EQ(dos::OpenText("X:\\NONE.LST", 128, t), dos::ErrFileNotFound);
}

}  // namespace
