// libFuzzer target for DOS path resolution: any path, from any of the
// drive's current directories, in a drive of odd host names. No path
// resolves to a host path outside its drive's root ("..", aliases and host
// spellings included); a path that resolves names the same host entry
// again by its DOS path, and an existing one by the DOS path the host path
// gives back.
//
// The input: one byte that picks the current drive and directory, then the path (up
// to a NUL, as a DOS string ends there).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/directory_services.h"
#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/temp_drive.h"

namespace {

const fuzz::TempDrive& Drive() {
    static const fuzz::TempDrive drive;
    static const bool made = [] {
        drive.Folder("Long Folder Name/deeper");
        drive.Folder("SUB/inner");
        drive.Folder("...");
        drive.Folder("a\\b");
        drive.Folder("dots..");
        for (const char* name :
             {"UPPER.TXT", "lower.txt", "Mixed.Case.Name.txt", "x:y", " lead", "trail.",
              "\xc3\xa9t\xc3\xa9.txt", ".hidden", "FILE~1.TXT", "file.txt.bak",
              "Long Folder Name/Report.txt", "Long Folder Name/deeper/..x", "SUB/inner/one",
              "SUB/two.dat", "a\\b/c"})
            drive.File(name, "x");
        return true;
    }();
    if (!made) fuzz::Fail("the drive");
    return drive;
}

// Where each input may start: X: deep, Y: one down (or either at its root).
constexpr const char* CurrentDirs[] = {"X:\\LONGFO~1\\DEEPER", "Y:\\INNER"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempDrive& drive = Drive();
    fuzz::Input input{data, size};
    const uint8_t choice = input.Byte();
    std::string_view path = input.Rest();
    path = path.substr(0, path.find('\0'));

    // DOS starts once; each input begins in one of the current directories.
    static const dos::DosState started = [&] {
        drive.StartDosHere();
        for (const char* dir : CurrentDirs)
            if (dos::ChDir(dir) != dos::ErrNone) fuzz::Fail("a current directory of the drive");
        return dos::Dos();
    }();
    dos::DosState& state = dos::Dos();
    state.currentDrive = (choice & 1) ? fuzz::DriveY : fuzz::DriveX;
    state.currentDir[fuzz::DriveX] = started.currentDir[fuzz::DriveX];
    state.currentDir[fuzz::DriveY] = started.currentDir[fuzz::DriveY];
    if (choice & 2) state.currentDir[state.currentDrive] = "\\";

    dos::ResolvedPath resolved;
    if (dos::ResolvePath(path, resolved) != dos::ErrNone) return 0;
    const std::string& root = dos::Dos().driveRoot[resolved.drive];
    fuzz::Check(!root.empty(), "a path resolves on a mapped drive");
    auto within = [&](const std::string& host) { return fuzz::InsideFolder(host, root); };
    fuzz::Check(within(resolved.hostPath), "a resolved host path stays inside its drive");
    fuzz::Check(within(resolved.hostFolder), "a resolved host folder stays inside its drive");
    fuzz::Check(
        resolved.hostPath.find("/../") == std::string::npos && !resolved.hostPath.ends_with("/.."),
        "a resolved host path climbs no folder");

    dos::ResolvedPath again;
    fuzz::Check(dos::ResolvePath(resolved.dosPath, again) == dos::ErrNone &&
                    again.hostPath == resolved.hostPath && again.dosPath == resolved.dosPath,
                "a resolved DOS path names the same host entry again");
    if (resolved.exists) {
        pc::String255 back;
        if (dos::HostToDos(resolved.hostPath, back)) {
            dos::ResolvedPath viaHost;
            fuzz::Check(dos::ResolvePath(back.View(), viaHost) == dos::ErrNone &&
                            viaHost.hostPath == resolved.hostPath,
                        "the host path's DOS path names the same host entry");
        }
    }
    return 0;
}
