// Whole writes to a host file descriptor. Not for signal handlers (the
// restoring handler keeps its own, which touches nothing but write).
#pragma once

#include <string_view>

namespace pc {

// Writes all of bytes, again after an interrupted call; false, with errno
// set, when the descriptor refuses them (what was written stays written).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace pc
