// The path operations of the browser's commands: a trailing backslash put
// on or taken off, and the parent of a directory.
#pragma once

#include "pc/short_string.h"

namespace browser {

using Path = pc::ShortString<80>;

// s and a "\" unless it already ends with one; "" gives "\".
Path AddBackslash(const pc::String255& s);
// s without a trailing "\".
Path StripBackslash(const pc::String255& s);
// The directory above s ("C:\A\B\" gives "C:\A\", "C:\A\" gives "C:\");
// a root gives "".
Path ParentDir(const pc::String255& s);

}  // namespace browser
