// DOS wildcard matching on 8.3 names.
#pragma once

#include <string_view>

namespace dos {

// Whether a DOS 8.3 name ("NAME.EXT", ".", "..") matches a mask: the mask's
// name and extension are each cut to 8 and 3 characters; "*" fills the rest
// of its part with "?"; "?" matches any one character or none at the end;
// "*" alone matches names without extension, "*.*" every name. Letters are
// compared without regard to case.
bool MatchMask(std::string_view mask, std::string_view name);

}  // namespace dos
