#include "dos/dos_state.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string_view>

#include "dos/dos_path.h"
#include "dos/environment.h"
#include "dos/host_folder.h"

extern char** environ;

namespace dos {

namespace {

DosState state;

std::string Canonical(const std::string& path) {
    if (path.empty()) return {};
    char buffer[PATH_MAX];
    if (!realpath(path.c_str(), buffer)) return {};
    return buffer;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The bundled drive C: beside the program in the build tree (programs in
// bin/, COMMAND.COM in drive/C itself, tests a folder deeper) or installed.
std::string BundledDriveC(const std::string& exePath) {
    std::string dir = ParentOf(exePath);
    for (const char* relative : {"/../drive/C", "/../../drive/C", "/../share/lumivent/drive/C"}) {
        std::string candidate = Canonical(dir + relative);
        if (!candidate.empty() && IsHostFolder(candidate)) return candidate;
    }
    return {};
}

// Whether root holds path, and how specifically (the root's length).
int RootMatch(const std::string& root, const std::string& path) {
    if (root.empty()) return -1;
    if (root == "/") return 1;
    if (path == root) return static_cast<int>(root.size());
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

    std::string exe = Canonical(startup.exePath.empty() ? "/proc/self/exe" : startup.exePath);
    for (int d = 0; d < DriveCount; ++d) {
        std::string name = "LUMI_DRIVE_";
        name += static_cast<char>('A' + d);
        std::string_view value;
        bool set = FindEnvValue(state.environment, name, value);
        std::string root;
        if (set) {
            root = Canonical(std::string(value));
            if (!IsHostFolder(root)) root.clear();
        } else if (d == 2) {
            root = BundledDriveC(exe);
        } else if (d == 25) {
            root = "/";
        }
        state.driveRoot[d] = root;
        state.currentDir[d] = "\\";
    }

    char cwd[PATH_MAX];
    std::string work = startup.workingDir.empty()
                           ? (getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string())
                           : startup.workingDir;
    work = Canonical(work);
    int best = -1, bestLength = -1;
    for (int d = 0; d < DriveCount; ++d) {
        int length = RootMatch(state.driveRoot[d], work);
        if (length > bestLength) {
            best = d;
            bestLength = length;
        }
    }
    if (best >= 0) {
        state.currentDrive = best;
        pc::String255 dosPath;
        if (HostToDos(work, dosPath) && dosPath.Length() >= 3 && DriveNumber(dosPath[0]) == best)
            state.currentDir[best] = dosPath.Str().substr(2);
    } else if (state.driveRoot[2].empty()) {
        for (int d = 0; d < DriveCount; ++d) {
            if (!state.driveRoot[d].empty()) {
                state.currentDrive = d;
                break;
            }
        }
    }

    for (size_t i = 0; i < startup.args.size(); ++i) {
        if (i > 0) state.commandTail += ' ';
        state.commandTail += startup.args[i];
    }
    pc::String255 programPath;
    if (!exe.empty() && HostToDos(exe, programPath)) state.programPath = programPath.Str();
}

DosStartup StartupFromMain(int argc, char** argv) {
    DosStartup startup;
    for (int i = 1; i < argc; ++i) startup.args.emplace_back(argv[i]);
    for (char** e = environ; e && *e; ++e) startup.environment.emplace_back(*e);
    return startup;
}

void StartDosFromMain(int argc, char** argv) {
    StartDos(StartupFromMain(argc, argv));
}

}  // namespace dos
