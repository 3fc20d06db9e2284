#include "dos/dos_path.h"

#include <limits.h>
#include <stdlib.h>

#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_names.h"
#include "dos/dos_state.h"
#include "dos/host_folder.h"
#include "pc/ascii.h"

namespace dos {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The parts between separators; empty parts stay (the caller judges them).
std::vector<std::string_view> SplitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The drive a path names, its "X:" taken off, or the current drive; false
// when that drive is no letter or is not mapped.
bool TakeDrive(std::string_view& path, int& drive) {
    const DosState& dos = Dos();
    drive = dos.currentDrive;
    if (path.size() >= 2 && path[1] == ':') {
        drive = DriveNumber(path[0]);
        if (drive < 0) return false;
        path.remove_prefix(2);
    }
    return drive >= 0 && drive < DriveCount && !dos.driveRoot[drive].empty();
}

// A path's parts from the drive's root, as given, each with whether DOS
// allows it as a name.
struct PathParts {
    std::vector<std::string> names;
    std::vector<bool> dosNames;
    // A part that is no DOS name may still name a host entry; if the path
    // fails, it fails with the error that part gives DOS.
    int invalidError = ErrNone;

    int Failed(int error) const { return invalidError != ErrNone ? invalidError : error; }
};

// The current directory's parts, then the path's own; ".." takes back the
// part before it, as DOS does, unlooked-at.
int SplitPath(std::string_view path, int drive, PathParts& out) {
    if (path.empty() || !IsSeparator(path.front())) {
        for (std::string_view part : SplitParts(Dos().currentDir[drive]))
            if (!part.empty()) out.names.emplace_back(part);
        out.dosNames.assign(out.names.size(), true);
    } else {
        path.remove_prefix(1);
    }
    std::vector<std::string_view> parts = SplitParts(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string_view part = parts[i];
        if (part.empty()) {
            // Only a closing separator may leave an empty part ("C:\A\").
            if (last) continue;
            return out.Failed(ErrPathNotFound);
        }
        if (part == ".") continue;
        if (part == "..") {
            if (out.names.empty()) continue;
            // A part taken back is never looked up: it must be a DOS name.
            if (!out.dosNames.back()) return out.invalidError;
            out.names.pop_back();
            out.dosNames.pop_back();
            continue;
        }
        DosName name;
        const bool valid = NormalizeDosName(part, name);
        if (!valid && out.invalidError == ErrNone)
            out.invalidError = last ? ErrFileNotFound : ErrPathNotFound;
        out.names.emplace_back(part);
        out.dosNames.push_back(valid);
    }
    return ErrNone;
}

// Finds the folders before the last part from the drive's root, each part
// made its entry's DOS name, so what the programs show stays 8.3; `folder`
// is then the host folder of the last part.
int WalkFolders(int drive, PathParts& parts, std::string& folder) {
    folder = Dos().driveRoot[drive];
    HostEntry entry;
    for (size_t i = 0; i + 1 < parts.names.size(); ++i) {
        if (!FindTypedName(folder, parts.names[i], entry)) return parts.Failed(ErrPathNotFound);
        folder = JoinHost(folder, entry.host);
        if (!IsHostFolder(folder)) return parts.Failed(ErrPathNotFound);
        parts.names[i] = entry.dos.Str();
    }
    return ErrNone;
}

// The last part in its host folder: its entry, or the DOS name a missing
// one would have; none for a root.
int ResolveLast(const std::string& folder, PathParts& parts, ResolvedPath& out) {
    if (parts.names.empty()) {
        out.isRoot = true;
        out.exists = true;
        out.hostPath = folder;
        return ErrNone;
    }
    HostEntry entry;
    out.exists = FindTypedName(folder, parts.names.back(), entry);
    DosName name;
    // A name that is not there as typed is its 8.3 form, which is what the
    // DOS path says: it names what that path names.
    if (!out.exists && NormalizeDosName(parts.names.back(), name) &&
        name.View() != parts.names.back())
        out.exists = FindTypedName(folder, name.View(), entry);
    if (out.exists) {
        out.lastName = entry.dos.Str();
    } else if (NormalizeDosName(parts.names.back(), name)) {
        out.lastName = name.Str();
    } else {
        return parts.Failed(ErrFileNotFound);
    }
    out.hostPath = JoinHost(folder, out.exists ? entry.host : out.lastName);
    parts.names.back() = out.lastName;
    return ErrNone;
}

// "X:\" and the parts between backslashes.
std::string DosPathOf(int drive, const std::vector<std::string>& names) {
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) path += '\\';
        path += names[i];
    }
    return path;
}

}  // namespace

int DriveNumber(char letter) {
    char upper = pc::UpperAscii(letter);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

int ResolvePath(std::string_view path, ResolvedPath& out) {
    out = ResolvedPath{};
    int drive = 0;
    if (!TakeDrive(path, drive)) return ErrInvalidDrive;
    PathParts parts;
    int error = SplitPath(path, drive, parts);
    if (error != ErrNone) return error;
    std::string folder;
    error = WalkFolders(drive, parts, folder);
    if (error != ErrNone) return error;
    out.drive = drive;
    out.hostFolder = folder;
    error = ResolveLast(folder, parts, out);
    if (error != ErrNone) return error;
    out.dosPath = DosPathOf(drive, parts.names);
    return ErrNone;
}

int FullDosPath(std::string_view path, pc::String255& full) {
    ResolvedPath resolved;
    int error = ResolvePath(path, resolved);
    if (error != ErrNone) return error;
    if (resolved.dosPath.size() > 255) return ErrPathNotFound;
    full = resolved.dosPath;
    return ErrNone;
}

bool HostToDos(std::string_view hostPath, pc::String255& dosPath) {
    char buffer[PATH_MAX];
    std::string wanted(hostPath);
    if (!realpath(wanted.c_str(), buffer)) return false;
    std::string path = buffer;

    DosState& dos = Dos();
    int best = -1;
    size_t bestLength = 0;
    for (int d = 0; d < DriveCount; ++d) {
        const std::string& root = dos.driveRoot[d];
        if (root.empty()) continue;
        bool holds = root == "/" || path == root ||
                     (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                      path[root.size()] == '/');
        if (holds && (best < 0 || root.size() > bestLength)) {
            best = d;
            bestLength = root.size();
        }
    }
    if (best < 0) return false;

    std::string result = std::string(1, static_cast<char>('A' + best)) + ":\\";
    std::string folder = dos.driveRoot[best];
    std::string_view rest = std::string_view(path).substr(folder == "/" ? 1 : folder.size());
    bool first = true;
    // Host names may hold a backslash: split at "/" only.
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty()) continue;
        DosName name;
        if (!DosNameOf(folder, part, name)) return false;
        if (!first) result += '\\';
        first = false;
        result += name.View();
        folder = JoinHost(folder, part);
    }
    if (result.size() > 255) return false;
    dosPath = result;
    return true;
}

}  // namespace dos
