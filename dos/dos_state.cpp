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

std::string ExeOf(const DosStartup& startup) {
    return CanonicalHostPath(startup.exePath.empty() ? "/proc/self/exe" : startup.exePath);
}

struct OwnFiles {
    std::string exe;  // canonical; empty: not found
    ProgramFiles files;
};

// The program's own file and files: as the start-up found them already,
// else looked up.
OwnFiles OwnFilesOf(const DosStartup& startup) {
    if (startup.ownFilesKnown) return {startup.ownExe, startup.ownFiles};
    OwnFiles own;
    own.exe = ExeOf(startup);
    own.files = FindProgramFiles(own.exe, startup.layout);
    return own;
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
    folder = CanonicalHostPath(folder);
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

// DOS always names its command interpreter; here it is the one on C:
// unless the host environment names another (an empty value stays).
void NameComSpec(std::vector<std::string>& environment) {
    std::string_view comspec;
    if (!FindEnvValue(environment, "COMSPEC", comspec))
        environment.push_back(std::string("COMSPEC=") + DefaultComSpec);
}

// The host folder of a drive: its LUMI_DRIVE_<X> (none when that is no
// folder), else C:'s default and the host's "/" for Z:.
std::string DriveRoot(int drive, const DosStartup& startup, const ProgramFiles& files) {
    char name[] = "LUMI_DRIVE_?";
    name[sizeof name - 2] = static_cast<char>('A' + drive);
    std::string_view value;
    if (FindEnvValue(state.environment, name, value)) {
        std::string root = CanonicalHostPath(std::string(value));
        return IsHostFolder(root) ? root : std::string();
    }
    if (drive == 2) return DefaultDriveC(startup, files);
    if (drive == 25) return "/";
    return {};
}

// Every drive's root, and its current directory the root.
void MapDrives(const DosStartup& startup, const ProgramFiles& files) {
    for (int d = 0; d < DriveCount; ++d) {
        state.driveRoot[d] = DriveRoot(d, startup, files);
        // The root; GCC 12 sees a false overlap (-Wrestrict) in assigning "\\".
        state.currentDir[d].assign(1, '\\');
    }
}

// The drives LUMI_READ_ONLY names by their letters, in either case.
void MarkReadOnlyDrives() {
    std::string_view letters;
    if (!FindEnvValue(state.environment, ReadOnlyDrivesVariable, letters)) return;
    for (char c : letters) {
        int drive = DriveNumber(c);
        if (drive >= 0 && drive < DriveCount) state.readOnly[drive] = true;
    }
}

// The canonical host working folder: the one given, else the process's own.
std::string WorkingFolder(const DosStartup& startup) {
    char cwd[PATH_MAX];
    std::string work = startup.workingDir.empty()
                           ? (getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string())
                           : startup.workingDir;
    return CanonicalHostPath(work);
}

// The drive whose root holds a host path most specifically, or -1.
int DriveHolding(const std::string& path) {
    int best = -1, bestLength = -1;
    for (int d = 0; d < DriveCount; ++d) {
        int length = RootMatch(state.driveRoot[d], path);
        if (length > bestLength) {
            best = d;
            bestLength = length;
        }
    }
    return best;
}

// The current drive and directory: those whose host folder holds the
// working folder; when none holds it and C: is unmapped, the first mapped
// drive.
void EnterWorkingFolder(const DosStartup& startup) {
    const std::string work = WorkingFolder(startup);
    const int drive = DriveHolding(work);
    if (drive >= 0) {
        state.currentDrive = drive;
        pc::String255 dosPath;
        if (HostToDos(work, dosPath) && dosPath.Length() >= 3 && DriveNumber(dosPath[0]) == drive)
            state.currentDir[drive] = dosPath.Str().substr(2);
    } else if (state.driveRoot[2].empty()) {
        for (int d = 0; d < DriveCount; ++d) {
            if (!state.driveRoot[d].empty()) {
                state.currentDrive = d;
                break;
            }
        }
    }
}

// The host arguments as DOS passes them: one line, a blank between them.
std::string CommandTail(const std::vector<std::string>& args) {
    std::string tail;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += args[i];
    }
    return tail;
}

// The DOS path of the program's own file; an installed program's is in the
// root of C:, so what it keeps beside itself lands on the user's drive.
std::string ProgramPath(const std::string& exe, const ProgramFiles& files) {
    pc::String255 programPath;
    if (files.installed && !state.driveRoot[2].empty()) return RootOfC(exe);
    if (!exe.empty() && HostToDos(exe, programPath)) return programPath.Str();
    return {};
}

}  // namespace

DosState& Dos() {
    return state;
}

void StartDos(const DosStartup& startup) {
    state = DosState{};
    state.environment = startup.environment;
    NameComSpec(state.environment);
    const OwnFiles own = OwnFilesOf(startup);
    const std::string& exe = own.exe;
    const ProgramFiles& files = own.files;
    state.commandCom = files.commandCom;
    MapDrives(startup, files);
    MarkReadOnlyDrives();
    EnterWorkingFolder(startup);
    state.commandTail = CommandTail(startup.args);
    state.programPath = ProgramPath(exe, files);
}

bool PrepareDriveC(DosStartup& startup, std::string& note) {
    note.clear();
    std::string_view value;
    if (FindEnvValue(startup.environment, "LUMI_DRIVE_C", value)) return true;
    const OwnFiles own = OwnFilesOf(startup);
    startup.ownFilesKnown = true;
    startup.ownExe = own.exe;
    startup.ownFiles = own.files;
    const ProgramFiles& files = own.files;
    if (!files.installed) return true;
    std::string folder;
    if (UserDriveFolder(startup.environment, folder, note) &&
        MakeUserDrive(files.driveC, folder, note))
        return true;
    if (!IsHostFolder(files.driveC)) return false;
    // The installed drive as it is: what the user reads works, every write
    // is refused as on a write-protected disk.
    std::string readOnly = std::string(ReadOnlyDrivesVariable) + "=C";
    if (FindEnvValue(startup.environment, ReadOnlyDrivesVariable, value)) readOnly += value;
    startup.environment.insert(startup.environment.begin(),
                               {"LUMI_DRIVE_C=" + files.driveC, readOnly});
    note += "; drive C is the installed one, read-only";
    return true;
}

bool DriveReadOnly(int drive) {
    return drive >= 0 && drive < DriveCount && state.readOnly[drive];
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
    std::string note;
    PrepareDriveC(startup, note);
    StartDos(startup);
}

}  // namespace dos
