// Where a program's own files are: the build tree's drive C, or the
// installed read-only drive and COMMAND.COM beside the installed programs.
#pragma once

#include <string>

namespace dos {

// The places CMake knows (dos/install_paths.h, generated): the build tree,
// and the installed folders relative to a program's folder.
struct InstallLayout {
    std::string buildRoot;         // canonical folder of the build tree
    std::string buildDriveC;       // its drive C
    std::string driveFromBin;      // installed: bin -> the read-only drive C
    std::string libexecFromBin;    // installed: bin -> COMMAND.COM's folder
    std::string driveFromLibexec;  // installed: COMMAND.COM's folder -> the drive
};

// This build's layout.
InstallLayout ThisBuildLayout();

struct ProgramFiles {
    bool installed = false;
    std::string driveC;      // the build's drive, or the installed read-only one; empty: none
    std::string commandCom;  // installed: the host file of C:\COMMAND.COM; empty otherwise
};

// The files of the program whose canonical host path is exe. An installed
// layout beside it wins, so an install inside a build tree counts as one.
ProgramFiles FindProgramFiles(const std::string& exe, const InstallLayout& layout);

}  // namespace dos
