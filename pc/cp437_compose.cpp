#include "pc/cp437_compose.h"

#include <cstdint>

#include "pc/cp437.h"

namespace pc {

namespace {

// A combining accent and the letters it composes with: the bases and, in
// the same order, the Latin-1 letters they make.
struct Composition {
    char32_t mark;
    std::string_view bases;
    std::string_view composed;
};
constexpr Composition Compositions[] = {
    {0x0300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},            // grave
    {0x0301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},  // acute
    {0x0302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},            // circumflex
    {0x0303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},                                // tilde
    {0x0308, "AEIOUaeiouy", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},       // diaeresis
    {0x030A, "Aa", "\xC5\xE5"},                                                    // ring above
    {0x0327, "Cc", "\xC7\xE7"},                                                    // cedilla
};

}  // namespace

char32_t ComposeAccent(char32_t base, char32_t mark) {
    if (base >= 0x80) return 0;
    for (const Composition& row : Compositions) {
        if (row.mark != mark) continue;
        size_t at = row.bases.find(static_cast<char>(base));
        if (at == std::string_view::npos) return 0;
        return static_cast<uint8_t>(row.composed[at]);
    }
    return 0;
}

char32_t NextComposedUtf8(std::string_view s, size_t& i) {
    char32_t c = NextUtf8Strict(s, i);
    // An accent is never ASCII: an ASCII byte after the letter leaves it as it is.
    if (i < s.size() && c < 0x80 && static_cast<uint8_t>(s[i]) >= 0x80) {
        size_t next = i;
        char32_t mark = NextUtf8Strict(s, next);
        if (char32_t composed = ComposeAccent(c, mark)) {
            c = composed;
            i = next;
        }
    }
    return c;
}

}  // namespace pc
