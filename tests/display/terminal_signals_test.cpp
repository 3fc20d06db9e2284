// A process ended by a signal (or a crash) puts the terminal back first:
// the restore bytes, then the console's lines, then it dies by the signal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>

#include "display/terminal/signals.h"

namespace display {
namespace {

struct SignalCase {
    const char* name;
    int signal;
};

const SignalCase SignalCases[] = {
    {"interrupt", SIGINT}, {"terminate", SIGTERM}, {"hang-up", SIGHUP}, {"quit", SIGQUIT},
    {"segfault", SIGSEGV}, {"bus error", SIGBUS},  {"abort", SIGABRT},  {"fpe", SIGFPE},
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

// Everything the other end writes until it closes; the pipe is closed after.
std::string ReadToEnd(int fd) {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    close(fd);
    return got;
}

class RestoreOnSignal : public ::testing::TestWithParam<SignalCase> {};

// The child stands for a program on a terminal; the pipe for its tty.
std::string RunChild(int sig, bool ignored, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (ignored) signal(sig, SIG_IGN);
        StartSignals();
        InstallRestoreHandlers(fds[1], nullptr);
        SetRestoreBytes("<restore>");
        SetReplayBytes("an old line\nthe last line\n");
        SetReplayBytes("the last line\n");
        raise(sig);
        _exit(0);
    }
    close(fds[1]);
    std::string got = ReadToEnd(fds[0]);
    waitpid(child, &status, 0);
    return got;
}

TEST_P(RestoreOnSignal, RestoresThenDiesOfTheSameSignal) {
    int status = 0;
    std::string got = RunChild(GetParam().signal, false, status);
    EXPECT_EQ(got, "<restore>the last line\n");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, RestoreOnSignal, ::testing::ValuesIn(SignalCases),
                         [](const auto& info) {
                             return "signal" + std::to_string(info.param.signal);
                         });

// Started under nohup, a hang-up stays ignored: the program goes on.
TEST(RestoreOnSignal, IgnoredSignalStaysIgnored) {
    int status = 0;
    std::string got = RunChild(SIGHUP, true, status);
    EXPECT_EQ(got, "");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A screen clear empties the replay: only the restore bytes go out.
TEST(ReplayBytes, ClearedReplayWritesNothing) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        StartSignals();
        InstallRestoreHandlers(fds[1], nullptr);
        SetRestoreBytes("<restore>");
        SetReplayBytes("a line before the clear\n");
        SetReplayBytes(std::string_view());
        raise(SIGTERM);
        _exit(0);
    }
    close(fds[1]);
    std::string got = ReadToEnd(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(got, "<restore>");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

TEST(ReplayBytes, LongTextKeepsItsEndFromALineStart) {
    StartSignals();
    std::string text;
    for (int i = 0; text.size() < 2 * ReplayCapacity; ++i)
        text += "line " + std::to_string(i) + "\n";
    // What is kept is whole lines, the last of them.
    std::string last = text.substr(text.find('\n', text.size() - ReplayCapacity) + 1);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        StartSignals();
        InstallRestoreHandlers(pipeFds[1], nullptr);
        SetReplayBytes(text);
        raise(SIGTERM);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string got = ReadToEnd(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(got, last);
}

// A stop from outside puts the terminal back before the process stops;
// once continued the program is told to take the terminal again. The child
// is a job of its own under this waiting parent, as a shell would start it:
// the kernel drops a stop signal to a group with no such parent (a suite
// run by setsid, a detached tmux, a container's first process).
TEST(StopSignal, RestoresStopsAndReportsTheContinue) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        close(fds[0]);
        StartSignals();
        InstallRestoreHandlers(fds[1], nullptr);
        SetRestoreBytes("<restore>");
        bool before = TakeResume();
        raise(SIGTSTP);
        const char* said = !before && TakeResume() && !TakeResume() ? "<resumed>" : "<not told>";
        ssize_t ignored = write(fds[1], said, std::strlen(said));
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    // Also here, so the group exists whichever of the two runs first.
    setpgid(child, child);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    char buffer[64];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0))), "<restore>");
    kill(child, SIGCONT);
    std::string rest = ReadToEnd(fds[0]);
    waitpid(child, &status, 0);
    EXPECT_EQ(rest, "<resumed>");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ResizeSignal, IsNotedOnce) {
    StartSignals();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    InstallRestoreHandlers(fds[1], nullptr);
    EXPECT_FALSE(TakeResize());
    raise(SIGWINCH);
    EXPECT_TRUE(TakeResize());
    EXPECT_FALSE(TakeResize());
    RemoveRestoreHandlers();
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace display
