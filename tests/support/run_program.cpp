/*
 * Forks and executes child programs for tests, either with their output caught through two pipes
 * or on a pseudo-terminal handed to the caller. Both ways build the argument and environment
 * arrays before forking, and a child that cannot become the program says so only through its exit
 * code. RunProgram blocks: it drains both pipes to their end and reaps the child afterwards,
 * whereas StartOnPty returns while the child may still be running. The remaining functions prepare
 * a call: a filtered environment, a program's path, a quoted shell word.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace testsupport {

namespace {

constexpr int NoWorkingDir = 126;
constexpr int NoUser = 125;
constexpr int NoProgram = 127;

// Reads both pipes as the child writes them, so that a full one never
// stops it while we wait on the other; each is closed at its end.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&out, &err};
    char buffer[8192];
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe sets revents as well, and the read below then returns 0, which is how
            // its end is noticed.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll ignores negative descriptors, so a finished pipe no longer wakes the loop,
                // and the clean-up below passes over it.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
}

}  // namespace

ProgramResult RunProgram(const ProgramCall& call) {
    ProgramResult result;
    // Everything the child needs is made before the fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<char*> argv{const_cast<char*>(call.path.c_str())};
    for (const std::string& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& v : call.environment) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);

    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t pid = ::fork();
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies the program keeps.
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0)
            ::_exit(NoProgram);
        if (call.ownSession && ::setsid() < 0) ::_exit(NoProgram);
        // The working folder first: it may be one that only we may enter.
        if (!call.workingDir.empty() && ::chdir(call.workingDir.c_str()) != 0)
            ::_exit(NoWorkingDir);
        if (call.userId >= 0) {
            // The group goes first: once setuid has given up root, the process may no longer
            // change its group.
            auto id = static_cast<uid_t>(call.userId);
            if (::setgid(static_cast<gid_t>(id)) != 0 || ::setuid(id) != 0) ::_exit(NoUser);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(NoProgram);
    }
    // The parent must drop its copies of the write ends before reading: while one is open, that
    // pipe never reports its end and ReadBoth would wait forever.
    if (null >= 0) ::close(null);
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    ReadBoth(out[0], err[0], result.out, result.err);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    // An exit with 3 gives 3; a death by SIGKILL (9) gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::vector<std::string> OwnEnvironmentWithout(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        bool dropped = false;
        for (std::string_view prefix : prefixes) dropped = dropped || entry.starts_with(prefix);
        if (!dropped) kept.emplace_back(entry);
    }
    return kept;
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry, as between the colons of "/bin::/usr/bin", means the current folder.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

PtyChild StartOnPty(const ProgramCall& call, int cols, int rows) {
    std::vector<std::string> words{call.path};
    words.insert(words.end(), call.args.begin(), call.args.end());
    std::vector<std::string> environment = call.environment;
    std::vector<char*> argv, envp;
    // Pointers are taken only once both vectors are complete, since growing one could move its
    // strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    PtyChild child;
    // forkpty itself gives the child a new session with the terminal as its controlling one, so
    // ownSession plays no part here.
    child.pid = forkpty(&child.master, nullptr, nullptr, &ws);
    if (child.pid == 0) {
        if (!call.workingDir.empty() && chdir(call.workingDir.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

}  // namespace testsupport
