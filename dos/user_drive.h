// Each user's own drive C of an installed system: $XDG_DATA_HOME/lumivent/C
// (default ~/.local/share/lumivent/C), laid out from the installed read-only
// drive the first time it is needed and never overwritten after that.
#pragma once

#include <string>
#include <vector>

namespace dos {

// The user's drive folder from the environment (NAME=VALUE): an
// XDG_DATA_HOME that is not absolute is ignored, as XDG says. False, with
// the reason, when neither it nor HOME names a folder.
bool UserDriveFolder(const std::vector<std::string>& environment, std::string& folder,
                     std::string& error);

// Makes folder a writable copy of the installed drive unless it is a folder
// already. The copy is made beside it under a temporary name and renamed
// into place whole, so a run cut short never leaves a half drive that counts.
// False, with the reason, when it cannot be made.
bool MakeUserDrive(const std::string& installedDrive, const std::string& folder,
                   std::string& error);

}  // namespace dos
