// Base64 (RFC 4648, with padding), as the image protocols carry a PNG.
#pragma once

#include <string>
#include <string_view>

namespace display {

void AppendBase64(std::string_view data, std::string& out);

}  // namespace display
