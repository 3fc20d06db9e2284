// A tmux server of a test's own: a socket name never used before (a new
// server on the socket of one just killed may race its shutdown), tmux run
// on it, and at the end the server and the socket it leaves behind gone.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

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

}  // namespace tmuxtest
