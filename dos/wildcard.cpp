#include "dos/wildcard.h"

#include <string>

#include "dos/dos_names.h"
#include "pc/cp437.h"

namespace dos {

namespace {

// One part of a name or mask in its fixed-width form, as a DOS directory
// entry holds it: blank-padded, a "*" filling the rest with "?".
std::string FixedPart(std::string_view part, size_t width) {
    std::string r;
    for (char c : part) {
        if (r.size() == width) break;
        if (c == '*') {
            r.append(width - r.size(), '?');
            break;
        }
        // Names are in upper case as DOS keeps them in code page 437: é finds É.
        r += static_cast<char>(pc::UpperCp437(static_cast<uint8_t>(c)));
    }
    r.append(width - r.size(), ' ');
    return r;
}

std::string Fixed83(std::string_view name) {
    std::string_view base, ext;
    SplitDosName(name, base, ext);
    return FixedPart(base, 8) + FixedPart(ext, 3);
}

}  // namespace

bool MatchMask(std::string_view mask, std::string_view name) {
    if (mask.empty()) return false;
    std::string m = Fixed83(mask), n = Fixed83(name);
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i] != '?' && m[i] != n[i]) return false;
    return true;
}

}  // namespace dos
