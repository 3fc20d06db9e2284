// Runs a built program as a child process with an environment of its own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable, as the standard headers need not.
extern char** environ;

namespace picktest {

// exitCode stays -1 when the program could not be started; out and err are then empty.
struct ProgramResult {
    int exitCode = -1;
    std::string out, err;
};

inline std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    // The loop ends at the end of the file or on a read error, and either way the bytes gathered
    // so far are returned.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
}

// The environment is the test's own with the LUMI_ variables, COMSPEC,
// LTMP and USERID taken out, then the extras added.
inline ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                                const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        if (v.rfind("LUMI_", 0) == 0 || v.rfind("COMSPEC=", 0) == 0 || v.rfind("LTMP=", 0) == 0 ||
            v.rfind("USERID=", 0) == 0)
            continue;
        env.push_back(v);
    }
    for (const std::string& v : extraEnv) env.push_back(v);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The pointers lead into the strings of env, so env must be complete by now: a later push_back
    // could move the strings.
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    ProgramResult r;
    // Files take the output rather than pipes, so the child can write any amount to either stream
    // while the parent just waits for it.
    char outName[] = "/tmp/lumi-out-XXXXXX";
    char errName[] = "/tmp/lumi-err-XXXXXX";
    int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    // The child's copies share their file offset with these descriptors, so without the rewinding
    // the reads would begin where its output ended.
    r.out = ReadAll(outFd);
    r.err = ReadAll(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return r;
}

}  // namespace picktest
