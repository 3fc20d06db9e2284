// The DOS layer's state: the drive map, the current drive and the current
// directory of every drive, the environment and the command line. StartDos
// gives it afresh; tests call it with their own arguments and environment.
#pragma once

#include <string>
#include <vector>

#include "dos/program_files.h"

namespace dos {

inline constexpr int DriveCount = 26;  // A: is 0, Z: is 25
// COMSPEC when the host environment has none: the bundled interpreter.
inline constexpr const char* DefaultComSpec = "C:\\COMMAND.COM";
// The letters of the drives DOS reads but never writes ("C"); child
// programs are given it with the drive map.
inline constexpr const char* ReadOnlyDrivesVariable = "LUMI_READ_ONLY";

struct DosState {
    // Canonical host folder of each drive; empty when the drive is unmapped.
    std::string driveRoot[DriveCount];
    // Current directory of each drive below its root: "\" or "\A\B".
    std::string currentDir[DriveCount];
    // Drives whose every write fails with access denied (LUMI_READ_ONLY).
    bool readOnly[DriveCount] = {};
    int currentDrive = 2;
    std::vector<std::string> environment;  // NAME=VALUE, in order
    std::string commandTail;               // as DOS passes it to the program
    std::string programPath;               // DOS path of the program's own file
    // Installed: the host file that stands for C:\COMMAND.COM when drive C
    // holds none (the installed interpreter); empty in the build tree.
    std::string commandCom;
};

struct DosStartup {
    std::vector<std::string> args;         // host arguments after the program name
    std::vector<std::string> environment;  // NAME=VALUE
    std::string exePath;                   // host path of the program's file; empty: /proc/self/exe
    std::string workingDir;                // host working folder; empty: the process's own
    InstallLayout layout = ThisBuildLayout();  // where the build and an install keep drive C
    // The program's own file (canonical) and files, as PrepareDriveC found
    // them, so StartDos does not walk the same paths again; until then not
    // known, and StartDos looks them up itself.
    bool ownFilesKnown = false;
    std::string ownExe;
    ProgramFiles ownFiles;
};

// Drives from LUMI_DRIVE_A..LUMI_DRIVE_Z of the environment given; without
// LUMI_DRIVE_C the build tree's drive for a program of the build tree, the
// user's own drive (dos/user_drive.h) for an installed one; without
// LUMI_DRIVE_Z the host's "/". The current drive and directory are those
// whose host folder holds the working folder (the most specific root wins).
// An installed program's own file is seen in the root of C:, so what it
// keeps beside itself lands on the user's drive, never in the install.
void StartDos(const DosStartup& startup);
// Lays out the user's drive C before StartDos when the program is installed
// and LUMI_DRIVE_C is unset. Where it cannot be made (no HOME, or one the
// user may not write to) the start-up is set to run on the installed drive,
// read-only (LUMI_DRIVE_C and LUMI_READ_ONLY in its environment), and note
// says why. False, with the reason in note, only when there is no installed
// drive to run on either.
bool PrepareDriveC(DosStartup& startup, std::string& note);
// Whether DOS may write on the drive (0 = A).
bool DriveReadOnly(int drive);
// What a program's main gives DOS: its host arguments after argument 0 and
// the process environment.
DosStartup StartupFromMain(int argc, char** argv);
// DOS started from a program's main, as COMMAND.COM starts it (silently on
// the installed drive, read-only, where the user's drive cannot be made).
void StartDosFromMain(int argc, char** argv);
DosState& Dos();

}  // namespace dos
