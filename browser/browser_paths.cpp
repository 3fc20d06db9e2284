/*
 * Edits directory strings at their last backslash, leaving the caller's string unchanged.
 */
#include "browser/browser_paths.h"

#include "textscreen/string_helpers.h"

namespace browser {

Path AddBackslash(const pc::String255& s) {
    if (s.Last() == '\\') return Path(s);
    return Path(s + '\\');
}

Path StripBackslash(const pc::String255& s) {
    pc::String255 r = s;
    if (r.Last() == '\\') r.Truncate(r.Length() - 1);
    return Path(r);
}

Path ParentDir(const pc::String255& s) {
    pc::String255 r = StripBackslash(s);
    // For "C:\" the stripped "C:" holds no backslash, so position 0 empties the result.
    r.Truncate(textscreen::LastCharPos('\\', r));
    return Path(r);
}

}  // namespace browser
