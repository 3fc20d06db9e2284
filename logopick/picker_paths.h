// The start of a picker run: the logo directory and file name, the scratch
// directory of LTMP and the listing file's path.
#pragma once

#include "pc/short_string.h"

namespace logopick {

struct PickerPaths {
    // Argument 1 is cut to 64; the trailing backslash added later always fits.
    pc::ShortString<65> LogoDir;
    pc::ShortString<64> LogoName;
    // Directory part of argument 0. Held whole: a cut folder would put the
    // listing into another folder, or onto a file of another name.
    pc::String255 ProgramDir;
    pc::ShortString<128> ScratchDir;
    // The whole current directory, so the change back lands where the run started.
    pc::String255 SavedDir;
    pc::String255 ListPath;
};

// Directory part of a path: up to and including its last backslash or
// colon; empty when it has neither.
pc::String255 DirectoryPart(std::string_view path);
// The last component's extension, from its first dot; empty without one.
pc::String255 LastExtension(std::string_view path);
// The picture-name test: from the first dot on, at most four characters
// are exactly ".GIF".
bool IsGifName(std::string_view name);
// The directory test: a directory part, and no extension in the last part.
bool IsLogoDirectory(std::string_view dir);

// Settles and tests every path from the arguments, LTMP and argument 0.
// False when a test failed; its message is on the screen then.
bool SettlePaths(PickerPaths& paths);

}  // namespace logopick
