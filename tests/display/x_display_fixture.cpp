/*
 * Runs a child process with its output in a log, and on top of that an Xvfb server that reports
 * its display number through a pipe. A child is set up between fork and exec, then reaped by the
 * polling wait, which stopping uses too. The process number is the shared state: above zero a
 * child is still to be reaped, and reaping resets it so that a later stop signals nobody.
 */
#include "tests/display/x_display_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace xtest {

bool Child::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& log, const ChildOptions& options) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // Opened before the change of folder, so a relative log path counts from the test's
        // folder. A failed setup step checked here exits with 126, a failed exec with 127.
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (out < 0 || null < 0) _exit(126);
        int fd3 = options.fd3;
        if (fd3 >= 0 && (dup2(fd3, 3) < 0 || (fd3 != 3 && close(fd3) != 0))) _exit(126);
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(126);
        if (options.ownSession) setsid();
        dup2(null, 0);
        dup2(out, 1);
        dup2(out, 2);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid_ > 0;
}

bool Child::Wait(int ms) {
    // With ms 25 it looks at 0, 10, 20 and 30 before giving up; with 0 it looks once.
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

void Child::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (Wait(2000)) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool XvfbServer::Start(const std::string& xvfb, const std::string& screen,
                       const std::vector<std::string>& env, const std::string& log,
                       std::string& display, std::string& error) {
    // The server writes the display it took to fd 3 once it takes clients.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe for the display";
        return false;
    }
    bool started =
        server_.Start({xvfb, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, env,
                      log, {"", fds[1], false});
    // If the test kept this write end, the read below would see no end of file when the server
    // dies early.
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (started && poll(&p, 1, WaitMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!started) {
        error = "Xvfb did not start";
        return false;
    }
    if (number.empty()) {
        error = "Xvfb gave no display";
        return false;
    }
    display = ":" + number;
    return true;
}

}  // namespace xtest
