// Reading and writing a host file in one piece.
#pragma once

#include <string>
#include <string_view>

namespace display {

// Writes through a temporary file beside the target and a rename, so a
// reader never sees half a file. False, with the reason, on failure.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace display
