// A tmux server of a test's own: a socket name never used before (a new
// server on the socket of one just killed may race its shutdown), tmux run
// on it, and at the end the server and the socket it leaves behind gone;
// and the fixture of the tests that run lumidir in a pane of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace tmuxtest {

// Generous for the sanitizer build on a busy machine; a wait ends as soon
// as what it waits for is there.
inline constexpr auto WaitLimit = std::chrono::seconds(30);

// Polls until done holds; false when it still does not after the limit.
inline bool WaitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + WaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class TmuxServer {
  public:
    // tmux from PATH (empty when there is none: scripts/deps.sh installs it).
    explicit TmuxServer(const std::string& prefix) : tmux_(testsupport::FindOnPath("tmux")) {
        static int runs = 0;
        socket_ = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    }
    ~TmuxServer() { Stop(); }
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    const std::string& Path() const { return tmux_; }
    const std::string& Socket() const { return socket_; }

    // Runs tmux on the socket; its standard output.
    std::string Run(const std::vector<std::string>& args, int* exitCode = nullptr) {
        testsupport::ProgramCall call;
        call.path = tmux_;
        call.args = {"-L", socket_, "-f", "/dev/null"};
        call.args.insert(call.args.end(), args.begin(), args.end());
        call.environment = testsupport::OwnEnvironmentWithout({});
        testsupport::ProgramResult result = testsupport::RunProgram(call);
        if (exitCode) *exitCode = result.exitCode;
        if (!args.empty() && args[0] == "new-session" && result.exitCode == 0) started_ = true;
        return result.out;
    }

    // The text target's pane shows.
    std::string Capture(const std::string& target) {
        return Run({"capture-pane", "-p", "-t", target});
    }

    // Ends the server, if one was started, and removes its socket.
    void Stop() {
        if (!started_) return;
        started_ = false;
        std::string socketPath = Run({"display-message", "-p", "#{socket_path}"});
        while (!socketPath.empty() && (socketPath.back() == '\n' || socketPath.back() == ' '))
            socketPath.pop_back();
        Run({"kill-server"});
        std::error_code ignored;
        if (!socketPath.empty()) std::filesystem::remove(socketPath, ignored);
    }

  private:
    std::string tmux_, socket_;
    bool started_ = false;
};

// A test of lumidir in a tmux pane: a server of its own, a folder for the
// pane's script, and the pane read back as text.
class LumidirPaneTest : public testing::Test {
  protected:
    // socket: the server's socket name before its run number; folder: the
    // folder's name before its random part.
    LumidirPaneTest(const std::string& socket, const std::string& folder)
        : tmux_(socket), folderPrefix_(folder) {}

    void SetUp() override {
        ASSERT_FALSE(tmux_.Path().empty()) << "tmux is needed: scripts/deps.sh installs it";
        ASSERT_TRUE(folder_.Make(folderPrefix_));
    }
    void TearDown() override { tmux_.Stop(); }

    std::string Tmux(const std::vector<std::string>& args, int* exitCode = nullptr) {
        return tmux_.Run(args, exitCode);
    }
    std::string Text() { return tmux_.Capture("t"); }
    bool Shows(const std::string& text) { return Text().find(text) != std::string::npos; }

    // Session "t" of cols x rows: lumidir in its terminal display on the
    // bundled drive, none of the caller's LUMI_ settings, listing
    // C:\LUMIVENT\*.* with its argument 1; once it ends, "exit=N" and the
    // pane stays.
    void Start(int cols, int rows) {
        const std::string buildDir = LUMI_BUILD_DIR;
        std::string lumidir = buildDir + "/bin/lumidir";
        ASSERT_TRUE(std::filesystem::exists(lumidir)) << "build lumidir first";
        std::string script =
            "for v in $(env | sed -n 's/^\\(LUMI_[A-Z0-9_]*\\)=.*/\\1/p'); do unset $v; done\n"
            "export LUMI_DISPLAY=terminal\n"
            "cd " +
            testsupport::ShellQuoted(buildDir + "/drive/C") + " || exit 1\n" +
            testsupport::ShellQuoted(lumidir) +
            " 'C:\\LUMIVENT\\*.*' 1\necho \"exit=$?\"\nexec sleep 600\n";
        std::ofstream(folder_.Path() / "run.sh") << script;
        int exitCode = -1;
        Tmux({"new-session", "-d", "-x", std::to_string(cols), "-y", std::to_string(rows), "-s",
              "t", "sh " + testsupport::ShellQuoted((folder_.Path() / "run.sh").string())},
             &exitCode);
        ASSERT_EQ(exitCode, 0) << "tmux new-session failed";
    }

    TmuxServer tmux_;
    testsupport::TempFolder folder_;

  private:
    std::string folderPrefix_;
};

}  // namespace tmuxtest
