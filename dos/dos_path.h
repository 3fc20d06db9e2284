// DOS paths and host paths, both ways. ".." never climbs above a drive's
// root; "\" and "/" both separate; names are looked up without regard to
// case and through the 8.3 aliases, and a part that is neither may name a
// host entry as the host spells it (see FindTypedName).
#pragma once

#include <string>
#include <string_view>

#include "pc/short_string.h"

namespace dos {

struct ResolvedPath {
    int drive = 0;           // 0 = A
    std::string dosPath;     // full DOS path, "C:\A\B.TXT" or "C:\" for a root
    std::string hostPath;    // host path; for a missing last part, its DOS name in its folder
    std::string hostFolder;  // host folder that holds the last part (the root for a root)
    std::string lastName;    // DOS name of the last part; empty for a root
    bool exists = false;     // the path names a host entry
    bool isRoot = false;
};

// Resolves a DOS path, absolute or relative to the drive's current
// directory. Every folder on the way must exist (else 3); the last part
// may be missing (exists false). 15 for an unmapped drive, 3 for a name DOS
// does not allow in a folder part, 2 for one in the last part, unless a host
// entry has that name. The DOS path and last name are 8.3 names throughout.
int ResolvePath(std::string_view path, ResolvedPath& out);

// A DOS path as a full DOS path, the names normalized (like FExpand); 0 or
// the error of ResolvePath.
int FullDosPath(std::string_view path, pc::String255& full);

// The DOS path of an existing host path (aliases where the names need
// them), through the drive whose root holds it most specifically. False
// when no drive holds it or the DOS path would pass 255 characters.
bool HostToDos(std::string_view hostPath, pc::String255& dosPath);

// Drive letter to number (A = 0) or -1.
int DriveNumber(char letter);

}  // namespace dos
