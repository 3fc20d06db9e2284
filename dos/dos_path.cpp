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

}  // namespace

int DriveNumber(char letter) {
    char upper = pc::UpperAscii(letter);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

int ResolvePath(std::string_view path, ResolvedPath& out) {
    out = ResolvedPath{};
    DosState& dos = Dos();
    int drive = dos.currentDrive;
    if (path.size() >= 2 && path[1] == ':') {
        drive = DriveNumber(path[0]);
        if (drive < 0) return ErrInvalidDrive;
        path.remove_prefix(2);
    }
    if (drive < 0 || drive >= DriveCount || dos.driveRoot[drive].empty()) return ErrInvalidDrive;

    // Parts from the root: the current directory's, then the path's own, as
    // given; ".." takes back the part before it, as DOS does, unlooked-at.
    std::vector<std::string> names;
    std::vector<bool> dosNames;  // per part: a name DOS allows
    std::string_view relative = path;
    if (relative.empty() || !IsSeparator(relative.front())) {
        for (std::string_view part : SplitParts(dos.currentDir[drive]))
            if (!part.empty()) names.emplace_back(part);
        dosNames.assign(names.size(), true);
    } else {
        relative.remove_prefix(1);
    }
    // A part that is no DOS name may still name a host entry; if the path
    // fails, it fails with the error that part gives DOS.
    int invalidError = ErrNone;
    std::vector<std::string_view> parts = SplitParts(relative);
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string_view part = parts[i];
        if (part.empty()) {
            // Only a closing separator may leave an empty part ("C:\A\").
            if (last) continue;
            return invalidError != ErrNone ? invalidError : ErrPathNotFound;
        }
        if (part == ".") continue;
        if (part == "..") {
            if (names.empty()) continue;
            // A part taken back is never looked up: it must be a DOS name.
            if (!dosNames.back()) return invalidError;
            names.pop_back();
            dosNames.pop_back();
            continue;
        }
        DosName name;
        const bool valid = NormalizeDosName(part, name);
        if (!valid && invalidError == ErrNone)
            invalidError = last ? ErrFileNotFound : ErrPathNotFound;
        names.emplace_back(part);
        dosNames.push_back(valid);
    }
    auto failed = [&](int error) { return invalidError != ErrNone ? invalidError : error; };

    // Each part as its entry's DOS name, so what the programs show stays 8.3.
    std::string folder = dos.driveRoot[drive];
    HostEntry entry;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (!FindTypedName(folder, names[i], entry)) return failed(ErrPathNotFound);
        folder = JoinHost(folder, entry.host);
        if (!IsHostFolder(folder)) return failed(ErrPathNotFound);
        names[i] = entry.dos.Str();
    }
    out.drive = drive;
    out.hostFolder = folder;
    if (names.empty()) {
        out.isRoot = true;
        out.exists = true;
        out.hostPath = folder;
    } else {
        out.exists = FindTypedName(folder, names.back(), entry);
        DosName name;
        if (out.exists) {
            out.lastName = entry.dos.Str();
        } else if (NormalizeDosName(names.back(), name)) {
            out.lastName = name.Str();
        } else {
            return failed(ErrFileNotFound);
        }
        out.hostPath = JoinHost(folder, out.exists ? entry.host : out.lastName);
        names.back() = out.lastName;
    }
    out.dosPath = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out.dosPath += '\\';
        out.dosPath += names[i];
    }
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
