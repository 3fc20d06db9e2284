// What the tests on an X server of their own share: a process of the
// test's, its output into a log, and Xvfb on a display it picks itself.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace xtest {

// Every wait is bounded by this, long enough for a loaded machine.
inline constexpr int WaitMs = 30000;

// How a child starts, besides its arguments and environment.
struct ChildOptions {
    std::string folder;       // its working folder (empty: the test's)
    int fd3 = -1;             // a descriptor it gets as its fd 3 (-1: none)
    bool ownSession = false;  // setsid: no controlling terminal to find
};

// A process of the test's: standard input from /dev/null, its output
// appended to a log file; ended, if it has not ended by itself, when the
// test ends.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& log, const ChildOptions& options = {});
    // Whether it ended within ms (its status in status).
    bool Wait(int ms);
    // SIGTERM, then SIGKILL after 2 seconds.
    void Stop();
    bool Running() { return !Wait(0); }
    // Its process id while it runs (-1 once ended).
    pid_t Pid() const { return pid_; }

    int status = 0;

  private:
    pid_t pid_ = -1;
};

// Xvfb with one screen, ended with the test.
class XvfbServer {
  public:
    // Starts xvfb (its path) with a screen of the size ("640x480x24"), no
    // TCP, its output into log; display is the one it took (":N") once it
    // takes clients. False with why in error when it gave none in WaitMs.
    bool Start(const std::string& xvfb, const std::string& screen,
               const std::vector<std::string>& env, const std::string& log, std::string& display,
               std::string& error);

  private:
    Child server_;
};

}  // namespace xtest
