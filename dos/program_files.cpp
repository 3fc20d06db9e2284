/*
 * Finds the drive C and COMMAND.COM that belong to a program, starting from the folder its
 * executable is in. FindProgramFiles tries the layout seen from bin, then the one seen from
 * COMMAND.COM's folder, and takes the build tree only when neither leads to an existing folder.
 * With no match the result stays empty and not installed.
 */
#include "dos/program_files.h"

#include "dos/host_folder.h"
#include "dos/install_paths.h"

namespace dos {

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // The root keeps its slash: "/prog" gives "/", "/a/prog" gives "/a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsInside(const std::string& root, const std::string& path) {
    // The slash test keeps out siblings: for root /a/b, /a/b/x is inside, while /a/bc/x and /a/b
    // itself are not.
    return !root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

}  // namespace

InstallLayout ThisBuildLayout() {
    InstallLayout layout;
    layout.buildRoot = install_paths::BuildRoot;
    layout.buildDriveC = install_paths::BuildDriveC;
    layout.driveFromBin = install_paths::DriveFromBin;
    layout.libexecFromBin = install_paths::LibexecFromBin;
    layout.driveFromLibexec = install_paths::DriveFromLibexec;
    return layout;
}

ProgramFiles FindProgramFiles(const std::string& exe, const InstallLayout& layout) {
    ProgramFiles files;
    if (exe.empty()) return files;
    const std::string folder = FolderOf(exe);
    // A program in bin, or COMMAND.COM in its own folder.
    if (std::string drive = CanonicalHostPath(folder + "/" + layout.driveFromBin);
        !drive.empty() && IsHostFolder(drive)) {
        files.installed = true;
        files.driveC = drive;
        files.commandCom = folder + "/" + layout.libexecFromBin + "/COMMAND.COM";
    } else if (std::string drive = CanonicalHostPath(folder + "/" + layout.driveFromLibexec);
               !drive.empty() && IsHostFolder(drive)) {
        files.installed = true;
        files.driveC = drive;
        files.commandCom = folder + "/COMMAND.COM";
    } else if (IsInside(layout.buildRoot, exe)) {
        files.driveC = CanonicalHostPath(layout.buildDriveC);
    }
    if (files.installed) files.commandCom = CanonicalHostPath(files.commandCom);
    return files;
}

}  // namespace dos
