// The sample logos of the bundled drive's C:\LUMIVENT: one table, used by
// the generator the build runs and by the tests that check the files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SampleLogo {
    const char* fileName;     // 8.3, upper case
    const char* description;  // what it shows, for the generator's listing
    std::vector<uint8_t> (*make)();
};

// LUMIVENT.GIF first.
const std::vector<SampleLogo>& SampleLogos();

// LOGO.LGO: a text logo in code page 437, CR LF line ends.
inline constexpr const char* TextLogoName = "LOGO.LGO";
std::string TextLogo();

// Writes every sample logo and the text logo into a host folder.
bool WriteSampleLogos(const std::string& folder);

}  // namespace tools
