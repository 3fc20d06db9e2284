/*
 * Keeps the current drive and each drive's current directory in the shared DosState. Drives count
 * from 0 = A inside, but GetDir takes 0 as the current drive and 1 as A. ChDir makes all its
 * checks before it writes to the state.
 */
#include "dos/directory_services.h"

#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/host_folder.h"

namespace dos {

namespace {

bool Mapped(int drive) {
    return drive >= 0 && drive < DriveCount && !Dos().driveRoot[drive].empty();
}

}  // namespace

int CurrentDrive() {
    return Dos().currentDrive;
}

int SelectDrive(int drive) {
    if (!Mapped(drive)) return ErrInvalidDrive;
    Dos().currentDrive = drive;
    return ErrNone;
}

int GetDir(int drive, pc::String255& dir) {
    int d = drive == 0 ? Dos().currentDrive : drive - 1;
    if (!Mapped(d)) return ErrInvalidDrive;
    // For drive 3, d is 2, and a stored "\LOGOS" gives "C:\LOGOS".
    std::string full = std::string(1, static_cast<char>('A' + d)) + ":" + Dos().currentDir[d];
    dir = full;
    return ErrNone;
}

int ChDir(std::string_view path) {
    int drive = Dos().currentDrive;
    std::string_view rest = path;
    if (path.size() >= 2 && path[1] == ':') {
        drive = DriveNumber(path[0]);
        rest.remove_prefix(2);
    }
    if (!Mapped(drive)) return ErrInvalidDrive;
    if (rest.empty()) {
        // An empty path is an error, whereas "D:" leaves rest empty too and selects the drive.
        if (path.empty()) return ErrPathNotFound;
        Dos().currentDrive = drive;
        return ErrNone;
    }
    // The checked drive is put in front, so the path does not depend on which drive is current.
    std::string full = std::string(1, static_cast<char>('A' + drive)) + ":" + std::string(rest);
    ResolvedPath r;
    int error = ResolvePath(full, r);
    if (error == ErrFileNotFound) error = ErrPathNotFound;
    if (error != ErrNone) return error;
    if (!r.exists || !IsHostFolder(r.hostPath)) return ErrPathNotFound;
    // The directory is kept as "\A\B", what GetDir shows behind "C:".
    Dos().currentDir[drive] = r.dosPath.substr(2);
    // The drive changes only after the folder was found, together with its directory.
    Dos().currentDrive = drive;
    return ErrNone;
}

}  // namespace dos
