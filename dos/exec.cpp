#include "dos/exec.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/environment.h"
#include "pc/console.h"
#include "pc/pc.h"

namespace dos {

namespace {

// The interpreter a program registered; start-up state, set before DOS runs.
InProcessCommand inProcessCommand = nullptr;

int SpawnError(int e) {
    switch (e) {
        case ENOENT:
            return ErrFileNotFound;
        case ENOTDIR:
            return ErrPathNotFound;
        case ENOEXEC:
            return ErrInvalidFormat;
        case E2BIG:
            return ErrInvalidFunction;
        default:
            return ErrAccessDenied;
    }
}

std::string DriveVariable(int drive) {
    return std::string("LUMI_DRIVE_") + static_cast<char>('A' + drive);
}

// An entry of the drive map, LUMI_DRIVE_A to LUMI_DRIVE_Z.
bool IsDriveMap(std::string_view entry) {
    for (int d = 0; d < DriveCount; ++d)
        if (NamesVariable(entry, DriveVariable(d))) return true;
    return false;
}

// The environment, with the drive map and the read-only drives put in so
// the child sees our drives as we do.
std::vector<std::string> ChildEnvironment() {
    const DosState& dos = Dos();
    std::vector<std::string> env;
    for (const std::string& entry : dos.environment)
        if (!IsDriveMap(entry) && !NamesVariable(entry, ReadOnlyDrivesVariable))
            env.push_back(entry);
    std::string readOnly;
    for (int d = 0; d < DriveCount; ++d) {
        std::string name = DriveVariable(d) + "=";
        // C: and Z: have defaults: an unmapped one is passed on empty.
        if (!dos.driveRoot[d].empty())
            env.push_back(name + dos.driveRoot[d]);
        else if (d == 2 || d == 25)
            env.push_back(name);
        if (dos.readOnly[d]) readOnly += static_cast<char>('A' + d);
    }
    if (!readOnly.empty()) env.push_back(std::string(ReadOnlyDrivesVariable) + "=" + readOnly);
    return env;
}

// Copies the child's output onto the screen as it arrives, until it ends.
// Host programs end lines with LF alone; on the console that is a line
// feed without a return, so a lone LF is shown as CR LF.
void ForwardOutput(int fd) {
    char buffer[4096];
    bool afterReturn = false;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::string text;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n' && !afterReturn) text += '\r';
            text += buffer[i];
            afterReturn = buffer[i] == '\r';
        }
        pc::Write(text);
    }
}

void TraceExec(std::string_view dosPath, std::string_view tail) {
    std::string trace = "exec ";
    trace += dosPath;
    trace += ' ';
    trace += tail;
    pc::TheHost().Trace(trace);
}

// The host file of a DOS program path: a regular file that exists.
int FindProgram(std::string_view dosPath, std::string& hostPath) {
    ResolvedPath program;
    int error = ResolvePath(dosPath, program);
    if (error != ErrNone) return error;
    // Installed, C:\COMMAND.COM is the interpreter beside the programs unless
    // the user's drive C holds one of its own.
    if (!program.exists && !Dos().commandCom.empty() && program.dosPath == DefaultComSpec) {
        program.hostPath = Dos().commandCom;
        program.exists = true;
    }
    if (!program.exists) return ErrFileNotFound;
    struct stat st = {};
    if (stat(program.hostPath.c_str(), &st) != 0) return ErrFileNotFound;
    if (!S_ISREG(st.st_mode)) return ErrAccessDenied;
    hostPath = program.hostPath;
    return ErrNone;
}

// The host folder of the DOS current directory, where the child starts;
// false when it is gone.
bool CurrentHostFolder(std::string& folder) {
    const DosState& dos = Dos();
    ResolvedPath here;
    std::string current = std::string(1, static_cast<char>('A' + dos.currentDrive)) + ":" +
                          dos.currentDir[dos.currentDrive];
    if (ResolvePath(current, here) != ErrNone || !here.exists) return false;
    folder = here.hostPath;
    return true;
}

// The child's files: standard input from /dev/null, its output into
// `output`, its working folder; nothing of ours but the pipe reaches it (a
// terminal, open files).
void ChildFiles(posix_spawn_file_actions_t& actions, int output, const std::string& folder) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
#ifndef __EMSCRIPTEN__
    // Emscripten's C library lacks it, and starts no process anyway.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
}

// The child starts with default signal handling, as from a fresh prompt.
void DefaultSignals(posix_spawnattr_t& attributes) {
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Starts the program in the folder with the tail as its one argument, its
// output into `output`; the result of posix_spawn.
int Spawn(std::string program, std::string_view tail, const std::string& folder, int output,
          pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    ChildFiles(actions, output, folder);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    DefaultSignals(attributes);

    std::string argument(tail);
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // posix_spawn runs the file itself, never through a shell.
    int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

// The interpreter's path as COMSPEC names it by default.
bool IsDefaultComSpec(std::string_view dosPath) {
    ResolvedPath program;
    return ResolvePath(dosPath, program) == ErrNone && program.dosPath == DefaultComSpec;
}

}  // namespace

void SetInProcessCommand(InProcessCommand command) {
    inProcessCommand = command;
}

int Exec(std::string_view dosPath, std::string_view tail) {
    TraceExec(dosPath, tail);
    // A cut path or command line could run something else: refuse it whole.
    if (dosPath.size() > MaxExecPath || tail.size() > MaxExecTail) return ErrInvalidFunction;
    std::string program, folder;
    int error = FindProgram(dosPath, program);
    if (error != ErrNone) return error;
    if (!CurrentHostFolder(folder)) return ErrPathNotFound;
    if (inProcessCommand && IsDefaultComSpec(dosPath)) {
        inProcessCommand(tail);
        return ErrNone;
    }

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return ErrAccessDenied;
    pid_t pid = 0;
    int spawned = Spawn(program, tail, folder, pipeFds[1], pid);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return SpawnError(spawned);
    }
    ForwardOutput(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ErrNone;
}

}  // namespace dos
