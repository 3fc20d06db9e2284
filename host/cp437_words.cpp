#include "host/cp437_words.h"

#include <cstdint>

#include "pc/cp437.h"
#include "pc/cp437_compose.h"

namespace host {

Cp437Conversion Utf8ToCp437(std::string_view utf8) {
    Cp437Conversion out;
    out.text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t c = pc::NextComposedUtf8(utf8, i);
        if (c < 0x80) {
            out.text += static_cast<char>(c);
            continue;
        }
        // U+FFFD from a well-formed three bytes is a character like any other.
        const bool invalid = c == 0xFFFD && utf8.substr(start, i - start) != "\xEF\xBF\xBD";
        const int code = invalid ? -1 : pc::UnicodeToCp437(c);
        // The pictures CP437 shows for its control codes are no text typed.
        if (code >= 0x80) {
            out.text += static_cast<char>(code);
            continue;
        }
        out.text += UnmappedCp437;
        if (invalid)
            out.invalidUtf8 = true;
        else if (out.unmapped.empty())
            out.unmapped = std::string(utf8.substr(start, i - start));
    }
    return out;
}

}  // namespace host
