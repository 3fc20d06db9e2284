// The keys of a real xterm with its default resources, under an X server of
// the test's own (Xvfb on a display it picks itself): xdotool types them,
// and the probe program (key_probe.cpp) in the xterm writes the BIOS keys
// the PC read. By default xterm sends Alt-z as "ú"; with the mode the
// terminal backend sets it sends Esc z, which is Alt-Z for the PC. The
// keyboard is French, so é has a key of its own: xdotool would otherwise
// lend é a key for a moment, and a busy xterm reads that key after it is
// given back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/term_tty.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

// Every wait is bounded by this, long enough for a loaded machine.
constexpr int WaitMs = 30000;

// A process of the test's: its output goes to a log file; ended, if it
// has not ended by itself, when the test ends.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // fd3: a descriptor the process gets as its fd 3 (-1: none).
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& log, int fd3 = -1) {
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (out < 0 || null < 0) _exit(126);
            if (fd3 >= 0 && (dup2(fd3, 3) < 0 || (fd3 != 3 && close(fd3) != 0))) _exit(126);
            dup2(null, 0);
            dup2(out, 1);
            dup2(out, 2);
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        return pid_ > 0;
    }

    // Whether it ended within ms (its status in status).
    bool Wait(int ms) {
        for (int waited = 0; pid_ > 0; waited += 10) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            if (waited >= ms) return false;
            usleep(10000);
        }
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (Wait(2000)) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    bool Running() { return !Wait(0); }

    int status = 0;

  private:
    pid_t pid_ = -1;
};

// Waits until the file holds text (false after WaitMs, or when the process
// that should write it ended).
bool WaitForText(const std::string& path, const std::string& text, Child& writer) {
    for (int waited = 0; waited < WaitMs; waited += 20) {
        if (testsupport::FileText(path).find(text) != std::string::npos) return true;
        if (!writer.Running()) return testsupport::FileText(path).find(text) != std::string::npos;
        usleep(20000);
    }
    return false;
}

class RealXterm : public ::testing::Test {
  protected:
    void SetUp() override {
        // Never skipped: scripts/deps.sh installs them all.
        for (const char* tool : {"Xvfb", "xterm", "xdotool", "setxkbmap"}) {
            tools_.push_back(testsupport::FindOnPath(tool));
            ASSERT_FALSE(tools_.back().empty()) << tool << " is not installed: run scripts/deps.sh";
        }
        ASSERT_TRUE(folder_.Make("lumi-xterm"));
        log_ = (folder_.Path() / "tools.log").string();
        const char* path = std::getenv("PATH");
        path_ = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
        // The server writes the display it took to fd 3 once it takes clients.
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        bool started = server_.Start(
            {tools_[0], "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"},
            {path_}, log_, fds[1]);
        close(fds[1]);
        ASSERT_TRUE(started);
        std::string number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, WaitMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display: " << testsupport::FileText(log_);
        // Nothing of the user's: no resources from home, the C locale in UTF-8.
        env_ = {path_, "DISPLAY=:" + number, "HOME=" + folder_.Path().string(), "LC_ALL=C.UTF-8"};
        Child layout;
        ASSERT_TRUE(layout.Start({tools_[3], "fr"}, env_, log_));
        ASSERT_TRUE(layout.Wait(WaitMs)) << "setxkbmap hangs: " << testsupport::FileText(log_);
        ASSERT_TRUE(WIFEXITED(layout.status) && WEXITSTATUS(layout.status) == 0)
            << testsupport::FileText(log_);
    }

    // xdotool with the arguments, bounded.
    void Type(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {tools_[2]};
        argv.insert(argv.end(), args.begin(), args.end());
        Child xdotool;
        ASSERT_TRUE(xdotool.Start(argv, env_, log_));
        ASSERT_TRUE(xdotool.Wait(WaitMs)) << "xdotool hangs: " << testsupport::FileText(log_);
        ASSERT_TRUE(WIFEXITED(xdotool.status) && WEXITSTATUS(xdotool.status) == 0)
            << testsupport::FileText(log_);
    }

    std::vector<std::string> tools_;
    testsupport::TempFolder folder_;
    std::string log_, path_;
    std::vector<std::string> env_;
    Child server_;
};

TEST_F(RealXterm, AltKeysAndTypedAccentsReachThePcAsBiosKeys) {
    std::string keys = (folder_.Path() / "keys.txt").string();
    Child xterm;
    ASSERT_TRUE(xterm.Start({tools_[1], "-e", LUMI_KEY_PROBE, keys}, env_, log_));
    ASSERT_TRUE(WaitForText(keys, "ready\n", xterm)) << testsupport::FileText(log_);
    // A plain key first: once it is through, the xterm has taken the mode too.
    Type({"search", "--sync", "--onlyvisible", "--class", "xterm", "windowfocus", "--sync", "%1",
          "key", "x"});
    ASSERT_TRUE(WaitForText(keys, "78 2d\n", xterm))
        << testsupport::FileText(keys) << testsupport::FileText(log_);
    Type({"key", "alt+z", "alt+d"});
    Type({"key", "eacute"});
    Type({"key", "Return"});
    ASSERT_TRUE(xterm.Wait(WaitMs)) << "the probe did not end: " << testsupport::FileText(keys);
    // x, Alt-Z, Alt-D, é (CP437 82h), Enter.
    EXPECT_EQ(testsupport::FileText(keys), "ready\n78 2d\n00 2c\n00 20\n82 00\n0d 1c\n")
        << testsupport::FileText(log_);
}

}  // namespace
}  // namespace display
