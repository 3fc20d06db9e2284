// COMMAND.COM, run as the picker runs it, on entries that are no regular
// file (a FIFO, devices, a socket, a folder): TYPE, COPY and redirection
// refuse them at once; and a COPY killed at any moment leaves the target
// whole and no other file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/dos/temp_drive.h"
#include "tests/support/temp_folder.h"

#ifdef LUMI_COMMAND_COM

extern char** environ;

namespace {

using testing_dos::TempDrive;

const std::string Refused = "Access denied\r\n";
const std::string NoneCopied = "        0 file(s) copied\r\n";

struct Outcome {
    int exitCode = -1;
    bool killed = false;  // it waited, or wrote without end
    std::string out;
};

class SpecialFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.File("DATA.GIF", "GIF87a data");
        ASSERT_EQ(mkfifo(drive.Path("FIFO.GIF").c_str(), 0644), 0);
        ASSERT_EQ(symlink("/dev/zero", drive.Path("ZERO.GIF").c_str()), 0);
        ASSERT_EQ(symlink("/dev/null", drive.Path("NULL.GIF").c_str()), 0);
        drive.Folder("X.GIF");
        listener = testsupport::ListeningSocket(drive.Path("SOCK.GIF"));
        ASSERT_GE(listener, 0);
    }
    void TearDown() override {
        if (listener >= 0) close(listener);
    }
    // The shell as a child, watched: one that waits on an entry (10 s) or
    // pours out a device's endless bytes (64 KiB) is killed, so the case
    // fails instead of hanging or filling the suite.
    Outcome Run(const std::string& command) {
        Outcome outcome;
        const std::string program = LUMI_COMMAND_COM, env0 = "LUMI_DRIVE_X=" + drive.root;
        const char* argv[] = {program.c_str(), "/C", command.c_str(), nullptr};
        const char* envp[] = {env0.c_str(), "PATH=/usr/bin:/bin", nullptr};
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return outcome;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = -1;
        int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                  const_cast<char**>(argv), const_cast<char**>(envp));
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            close(pipeFds[0]);
            return outcome;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p = {pipeFds[0], POLLIN, 0};
            if (left.count() <= 0 || outcome.out.size() > 65536 ||
                poll(&p, 1, static_cast<int>(left.count())) == 0) {
                outcome.killed = true;
                kill(pid, SIGKILL);
                break;
            }
            char buffer[4096];
            ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            outcome.out.append(buffer, static_cast<size_t>(n));
        }
        close(pipeFds[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return outcome;
    }
    std::set<std::string> HostNames() {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(drive.root))
            names.insert(e.path().filename().string());
        return names;
    }
    TempDrive drive;
    int listener = -1;
};

TEST_F(SpecialFilesTest, TypeCopyAndRedirectionRefuseAtOnce) {
    const std::set<std::string> before = HostNames();
    const struct {
        const char* name;
        const char* command;
        std::string out;
    } cases[] = {
        {"type a FIFO with no writer", "TYPE X:\\FIFO.GIF", Refused},
        {"type /dev/zero", "TYPE X:\\ZERO.GIF", Refused},
        {"type /dev/null", "TYPE X:\\NULL.GIF", Refused},
        {"type a socket", "TYPE X:\\SOCK.GIF", Refused},
        {"type a folder", "TYPE X:\\X.GIF", Refused},
        {"copy from a FIFO", "COPY X:\\FIFO.GIF X:\\OUT.GIF", Refused + NoneCopied},
        {"copy from /dev/zero", "COPY X:\\ZERO.GIF X:\\OUT.GIF", Refused + NoneCopied},
        {"copy from a socket", "COPY X:\\SOCK.GIF X:\\OUT.GIF", Refused + NoneCopied},
        // A folder source is not found, as it always was.
        {"copy from a folder", "COPY X:\\X.GIF X:\\OUT.GIF", "File not found\r\n" + NoneCopied},
        {"copy onto a FIFO", "COPY X:\\DATA.GIF X:\\FIFO.GIF", Refused + NoneCopied},
        {"copy onto /dev/null", "COPY X:\\DATA.GIF X:\\NULL.GIF", Refused + NoneCopied},
        {"copy onto a socket", "COPY X:\\DATA.GIF X:\\SOCK.GIF", Refused + NoneCopied},
        {"listing into a FIFO", "DIR X:\\*.BIN >X:\\FIFO.GIF", "File creation error\r\n"},
        {"listing added to a FIFO", "DIR X:\\*.BIN >>X:\\FIFO.GIF", "File creation error\r\n"},
        {"listing into /dev/zero", "DIR X:\\*.BIN >X:\\ZERO.GIF", "File creation error\r\n"},
        {"listing into a socket", "DIR X:\\*.BIN >X:\\SOCK.GIF", "File creation error\r\n"},
        {"listing into a folder", "DIR X:\\*.BIN >X:\\X.GIF", "File creation error\r\n"},
        // DOS's own device takes it as before.
        {"listing into NUL", "DIR X:\\*.BIN >NUL", ""},
    };
    for (const auto& c : cases) {
        Outcome result = Run(c.command);
        EXPECT_FALSE(result.killed) << c.name;
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out.substr(0, 200), c.out) << c.name;
    }
    EXPECT_EQ(HostNames(), before);
    struct stat st;
    ASSERT_EQ(lstat(drive.Path("FIFO.GIF").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(drive.Read("DATA.GIF"), "GIF87a data");
}

// Bytes of a logo that differ from each other at every 4 KiB block.
std::string LogoBytes(char seed, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + (i >> 12));
    return bytes;
}

pid_t StartCopy(const TempDrive& drive) {
    const std::string command = LUMI_COMMAND_COM;
    const std::string env0 = "LUMI_DRIVE_X=" + drive.root;
    const char* argv[] = {command.c_str(), "/C",   "COPY", "X:\\NEW.GIF",
                          "X:\\LOGO.GIF",  ">NUL", nullptr};
    const char* envp[] = {env0.c_str(), "PATH=/usr/bin:/bin", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, command.c_str(), &actions, nullptr, const_cast<char**>(argv),
                    const_cast<char**>(envp)) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Twenty copies of a 4 MB logo, each killed at its own moment spread over
// the time a whole copy takes: the logo is the old one or the new one, whole,
// and the folder holds nothing else.
TEST(CopyKilled, LeavesTheOldOrTheNewLogoAndNothingElse) {
    TempDrive drive;
    const std::string oldLogo = LogoBytes('o', 4 << 20), newLogo = LogoBytes('n', 4 << 20);
    drive.File("NEW.GIF", newLogo);
    drive.File("LOGO.GIF", oldLogo);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = StartCopy(drive);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(drive.Read("LOGO.GIF"), newLogo);
    const auto whole = std::chrono::steady_clock::now() - start;

    const int kills = 20;
    int oldKept = 0, newPlaced = 0, leftBehind = 0;
    for (int i = 0; i < kills; ++i) {
        drive.File("LOGO.GIF", oldLogo);
        pid = StartCopy(drive);
        ASSERT_GT(pid, 0);
        const auto delay = whole * (2 * i + 1) / (2 * kills);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
        struct timespec pause = {static_cast<time_t>(ns / 1000000000), ns % 1000000000};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A kill between naming the finished copy and its rename leaves it
        // under the killed copier's temporary name, for the next copy to
        // remove; nothing else may be left.
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(drive.root)) {
            const std::string name = e.path().filename().string();
            const bool left =
                name.size() == 12 && name.rfind("LC", 0) == 0 && name.compare(8, 4, ".$$$") == 0;
            if (left)
                ++leftBehind;
            else
                names.insert(name);
        }
        EXPECT_EQ(names, (std::set<std::string>{"LOGO.GIF", "NEW.GIF"})) << "kill " << i;
        const std::string logo = drive.Read("LOGO.GIF");
        EXPECT_TRUE(logo == oldLogo || logo == newLogo)
            << "kill " << i << ": a logo of " << logo.size() << " bytes";
        (logo == oldLogo ? oldKept : newPlaced) += 1;
    }
    // Some kills land before the copy is placed; the counts show where.
    RecordProperty("old_kept", oldKept);
    RecordProperty("new_placed", newPlaced);
    RecordProperty("left_behind", leftBehind);

    // The next whole copy clears what killed ones left.
    pid = StartCopy(drive);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(drive.root))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"LOGO.GIF", "NEW.GIF"}));
}

}  // namespace

#endif
