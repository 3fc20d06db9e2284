/*
 * Builds the single process-wide DosState that Dos() hands out. StartDos fills it in a fixed
 * order: the environment first, because the drive map is read from it, then the drive roots, then
 * the current drive and directory, and last the command tail and program path. HostToDos reads the
 * roots back through Dos(), so they must be in place before it is called. PrepareDriveC works on
 * the host disk, not on this state, and has to come before StartDos, which maps a default drive
 * only if its folder already exists.
 */
#include "dos/dos_state.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string_view>

#include "dos/dos_path.h"
#include "dos/environment.h"
#include "dos/host_folder.h"
#include "dos/user_drive.h"
#include "pc/ascii.h"

extern char** environ;

namespace dos {

namespace {

DosState state;

// realpath resolves links and fails for a path that does not exist; the empty result then stands
// for an unmapped drive or an unknown place. HostToDos compares roots with a realpath result, so a
// root kept in any other form would not match.
std::string Canonical(const std::string& path) {
    if (path.empty()) return {};
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return {};
    return buffer;
}

std::string ExeOf(const DosStartup& startup) {
    return Canonical(startup.exePath.empty() ? "/proc/self/exe" : startup.exePath);
}

// The name of a program's file as DOS shows it in the root of C:.
std::string RootOfC(const std::string& path) {
    // "/usr/bin/edit" gives "C:\EDIT". Without a slash rfind returns npos, and npos + 1 wraps to
    // 0, so the whole string is used.
    std::string dosPath = "C:\\";
    for (char c : path.substr(path.rfind('/') + 1)) dosPath += pc::UpperAscii(c);
    return dosPath;
}

// What C: is when LUMI_DRIVE_C does not say: the build tree's drive, or the
// user's drive of an installed program once it is made.
std::string DefaultDriveC(const DosStartup& startup, const ProgramFiles& files) {
    if (!files.installed) return files.driveC;
    std::string folder, error;
    if (!UserDriveFolder(startup.environment, folder, error)) return {};
    folder = Canonical(folder);
    return IsHostFolder(folder) ? folder : std::string();
}

// Whether root holds path, and how specifically (the root's length).
int RootMatch(const std::string& root, const std::string& path) {
    if (root.empty()) return -1;
    // "/" needs its own case: the test below looks for a slash just after the root, and "/home"
    // has an "h" there. An empty path matches here too, so an unresolved working folder can still
    // select such a drive.
    if (root == "/") return 1;
    if (path == root) return static_cast<int>(root.size());
    // The slash after the root keeps "/home/al" from claiming "/home/alma".
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/')
        return static_cast<int>(root.size());
    return -1;
}

}  // namespace

DosState& Dos() {
    return state;
}

void StartDos(const DosStartup& startup) {
    state = DosState{};
    state.environment = startup.environment;
    // DOS always names its command interpreter; here it is the one on C:
    // unless the host environment names another (an empty value stays).
    std::string_view comspec;
    if (!FindEnvValue(state.environment, "COMSPEC", comspec))
        state.environment.push_back(std::string("COMSPEC=") + DefaultComSpec);

    const std::string exe = ExeOf(startup);
    const ProgramFiles files = FindProgramFiles(exe, startup.layout);
    state.commandCom = files.commandCom;
    for (int d = 0; d < DriveCount; ++d) {
        char name[] = "LUMI_DRIVE_?";
        // sizeof counts the closing null, so size - 2 is the index of the "?".
        name[sizeof name - 2] = static_cast<char>('A' + d);
        std::string_view value;
        bool set = FindEnvValue(state.environment, name, value);
        std::string root;
        // A variable that is set decides alone: an empty value or one that is no folder unmaps the
        // drive instead of falling back to the default. Exec relies on this when it passes an
        // unmapped C: or Z: on as empty.
        if (set) {
            root = Canonical(std::string(value));
            if (!IsHostFolder(root)) root.clear();
        } else if (d == 2) {
            root = DefaultDriveC(startup, files);
        } else if (d == 25) {
            root = "/";
        }
        state.driveRoot[d] = root;
        // The root; GCC 12 sees a false overlap (-Wrestrict) in assigning "\\".
        state.currentDir[d].assign(1, '\\');
    }

    char cwd[PATH_MAX];
    std::string work = startup.workingDir.empty()
                           ? (getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string())
                           : startup.workingDir;
    work = Canonical(work);
    int best = -1, bestLength = -1;
    for (int d = 0; d < DriveCount; ++d) {
        int length = RootMatch(state.driveRoot[d], work);
        // Strictly greater: of two drives with equally long roots the lower letter wins, the same
        // choice HostToDos makes, and the -1 of a root that does not match is never taken.
        if (length > bestLength) {
            best = d;
            bestLength = length;
        }
    }
    if (best >= 0) {
        state.currentDrive = best;
        pc::String255 dosPath;
        // "C:\A\B" loses its first two characters and leaves "\A\B". If the folder has no DOS
        // path, the drive stays at its root.
        if (HostToDos(work, dosPath) && dosPath.Length() >= 3 && DriveNumber(dosPath[0]) == best)
            state.currentDir[best] = dosPath.Str().substr(2);
    } else if (state.driveRoot[2].empty()) {
        // With C: unmapped too, the first mapped drive becomes current; if there is none,
        // currentDrive keeps its default of 2.
        for (int d = 0; d < DriveCount; ++d) {
            if (!state.driveRoot[d].empty()) {
                state.currentDrive = d;
                break;
            }
        }
    }

    // Joining loses the argument boundaries: one host argument "a b" counts as two words in
    // ParamCount.
    for (size_t i = 0; i < startup.args.size(); ++i) {
        if (i > 0) state.commandTail += ' ';
        state.commandTail += startup.args[i];
    }
    pc::String255 programPath;
    if (files.installed && !state.driveRoot[2].empty())
        state.programPath = RootOfC(exe);
    else if (!exe.empty() && HostToDos(exe, programPath))
        state.programPath = programPath.Str();
}

bool PrepareDriveC(const DosStartup& startup, std::string& error) {
    std::string_view value;
    if (FindEnvValue(startup.environment, "LUMI_DRIVE_C", value)) return true;
    const ProgramFiles files = FindProgramFiles(ExeOf(startup), startup.layout);
    if (!files.installed) return true;
    std::string folder;
    return UserDriveFolder(startup.environment, folder, error) &&
           MakeUserDrive(files.driveC, folder, error);
}

DosStartup StartupFromMain(int argc, char** argv) {
    DosStartup startup;
    for (int i = 1; i < argc; ++i) startup.args.emplace_back(argv[i]);
    // environ can be null, for instance after clearenv.
    for (char** e = environ; e && *e; ++e) startup.environment.emplace_back(*e);
    return startup;
}

void StartDosFromMain(int argc, char** argv) {
    DosStartup startup = StartupFromMain(argc, argv);
    std::string error;
    PrepareDriveC(startup, error);
    StartDos(startup);
}

}  // namespace dos
