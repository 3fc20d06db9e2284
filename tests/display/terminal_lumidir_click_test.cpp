// The built lumidir on a pseudo-terminal, clicked as a touchpad taps: the
// press and the release of the left button come in one write, so the
// program reads them together. The tap must choose the file under the bar.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal_vterm.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int Cols = 80, Rows = 25;

class LumidirOnPty : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.Make("lumi-pty-click")); }
    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // lumidir in the terminal display on folder (its drive C), *.* with colour 1.
    void Start(const std::filesystem::path& folder, const std::vector<std::string>& settings) {
        const std::string program = std::string(LUMI_BUILD_DIR) + "/bin/lumidir";
        ASSERT_TRUE(std::filesystem::exists(program)) << "build lumidir first";
        std::vector<std::string> env =
            testsupport::OwnEnvironmentWithout({"LUMI_", "TERM=", "COLORTERM=", "TMUX"});
        env.push_back("TERM=xterm-256color");
        env.push_back("LUMI_DISPLAY=terminal");
        env.insert(env.end(), settings.begin(), settings.end());
        winsize ws{};
        ws.ws_col = Cols;
        ws.ws_row = Rows;
        int slave = -1;
        ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, &ws), 0);
        fcntl(master_, F_SETFL, O_NONBLOCK);
        // Everything the child needs is made before the fork.
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("*.*"),
                                   const_cast<char*>("1"), nullptr};
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string dir = folder.string();
        child_ = fork();
        if (child_ == 0) {
            close(master_);
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
            if (slave > 2) close(slave);
            if (chdir(dir.c_str()) != 0) _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(slave);
        ASSERT_GT(child_, 0);
    }

    // Reads what the program wrote for up to ms, into the replayed screen;
    // false once the program has let go of the terminal.
    bool Read(int ms) {
        char buffer[65536];
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return true;
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) term_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
        return n > 0 || (n < 0 && errno == EAGAIN);
    }

    bool Shows(const std::string& text) {
        for (int r = 0; r < Rows; ++r) {
            std::string line;
            for (int c = 0; c < Cols; ++c) line += static_cast<char>(term_.Char(c, r));
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Reads on until the program ends (its exit code) or ten seconds have
    // passed (-1): a lost click leaves it waiting, and the fixture ends it.
    // The end is watched on the child's pidfd, and the bound is time, not
    // reads: once the program has let go of the terminal every poll of it
    // returns at once, and a loaded machine may take a while from there to
    // the exit.
    int WaitForExit() {
        // By its system call: this glibc's header declares it without C linkage.
        int exited = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
        if (exited < 0) {
            ADD_FAILURE() << "no pidfd for the program";
            return -1;
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {exited, POLLIN, 0}};
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
            // Hung up: only the exit is left to wait for.
            if (fds[0].revents && !Read(0)) fds[0].fd = -1;
            if (fds[1].revents & POLLIN) break;
        }
        close(exited);
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) != child_) return -1;
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void Write(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    testsupport::TempFolder folder_;
    ReplayTerminal term_{Rows, Cols};
    int master_ = -1;
    pid_t child_ = -1;
};

TEST_F(LumidirOnPty, APressAndItsReleaseInOneWriteChooseTheFile) {
    std::filesystem::path list = folder_.Path() / "list";
    std::filesystem::create_directory(list);
    std::ofstream(list / "only.txt") << "x";
    std::filesystem::path chosen = folder_.Path() / "chosen";
    // The folder is drive C's root: no ".." before the file, the bar is on it.
    Start(list, {"LUMI_CHOSEN_FILE=" + chosen.string(), "LUMI_DRIVE_C=" + list.string()});
    if (HasFatalFailure()) return;
    for (int reads = 0; reads < 400 && !Shows("ONLY.TXT"); ++reads) Read(50);
    ASSERT_TRUE(Shows("ONLY.TXT")) << "the browser's list did not show";
    // A pointer report of the terminal first, then the tap in one write.
    Write("\x1b[<35;40;13M");
    Read(200);
    Write("\x1b[<0;40;13M\x1b[<0;40;13m");
    EXPECT_EQ(WaitForExit(), 0) << "the tap did not end the browse";
    EXPECT_EQ(testsupport::FileText(chosen), (list / "only.txt").string());
}

}  // namespace
