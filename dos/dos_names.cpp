#include "dos/dos_names.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "pc/ascii.h"
#include "pc/cp437.h"

namespace dos {

namespace {

constexpr std::string_view DosPunctuation = "!#$%&'()-@^_`{}~";

// A letter and a combining mark after it, as the one Latin-1 letter that
// decomposed (NFD) names spell this way: the bases and, in the same order,
// the code points they compose to.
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

// The letter a base and a combining mark make, or 0 when they make none.
char32_t Compose(char32_t base, char32_t mark) {
    if (base >= 0x80) return 0;
    for (const Composition& row : Compositions) {
        if (row.mark != mark) continue;
        size_t at = row.bases.find(static_cast<char>(base));
        if (at == std::string_view::npos) return 0;
        return static_cast<uint8_t>(row.composed[at]);
    }
    return 0;
}

// The upper-case CP437 code of one non-ASCII character, or -1 for none.
int UpperCp437Of(char32_t c) {
    int code = pc::UnicodeToCp437(c);
    // A capital the code page lacks (A with grave) is its small letter, which
    // DOS upper-cases to the plain capital.
    if (code < 0 && c >= 0xC0 && c <= 0xDE && c != 0xD7) code = pc::UnicodeToCp437(c + 0x20);
    // The pictures of the control codes are no characters of a name.
    if (code < 0x20 || code == 0x7F) return -1;
    return pc::UpperCp437(static_cast<uint8_t>(code));
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// A host name as its characters in code page 437, upper-cased as DOS does;
// lossy when some character had no code and became "_".
std::string Cp437Form(std::string_view host, bool& lossy) {
    std::string r;
    lossy = false;
    for (size_t i = 0; i < host.size();) {
        char32_t c = pc::NextUtf8Strict(host, i);
        if (i < host.size() && c < 0x80) {
            size_t next = i;
            char32_t mark = pc::NextUtf8Strict(host, next);
            if (char32_t composed = Compose(c, mark)) {
                c = composed;
                i = next;
            }
        }
        if (c < 0x80) {
            r += pc::UpperAscii(static_cast<char>(c));
            continue;
        }
        int code = UpperCp437Of(c);
        if (code < 0) lossy = true;
        r += code < 0 ? '_' : static_cast<char>(code);
    }
    return r;
}

std::string UpperName(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = pc::UpperAscii(c);
    return r;
}

// A character of a name; with asciiOnly the DOS characters below 80h only.
bool NameChar(char c, bool asciiOnly) {
    uint8_t b = static_cast<uint8_t>(c);
    return IsDosNameChar(b) && (!asciiOnly || b < 0x80);
}

bool AllDosChars(std::string_view s, bool asciiOnly) {
    return std::all_of(s.begin(), s.end(), [&](char c) { return NameChar(c, asciiOnly); });
}

// Whether an upper-cased host name is a proper 8.3 name as it stands.
bool IsPlain83(std::string_view upper, bool asciiOnly) {
    size_t dot = upper.find('.');
    std::string_view base = upper.substr(0, dot);
    if (base.empty() || base.size() > 8 || !AllDosChars(base, asciiOnly)) return false;
    if (dot == std::string_view::npos) return true;
    std::string_view ext = upper.substr(dot + 1);
    return !ext.empty() && ext.size() <= 3 && AllDosChars(ext, asciiOnly);
}

// An upper-cased name part as DOS characters: blanks and dots dropped,
// anything else DOS does not allow made "_".
std::string CleanPart(std::string_view part, bool asciiOnly) {
    std::string r;
    for (char c : part) {
        if (c == ' ' || c == '.') continue;
        r += NameChar(c, asciiOnly) ? c : '_';
    }
    return r;
}

// Gives the names listed in `which` their DOS names: a form that is a plain
// 8.3 name (plain[i]), unique among them and not taken, as it stands; every
// other an alias BASE~N.EXT of its cleaned form, numbered in byte order of
// the host names.
void GiveNames(const std::vector<std::string>& hostNames, const std::vector<std::string>& forms,
               const std::vector<bool>& plain, const std::vector<size_t>& which, bool asciiOnly,
               std::set<std::string>& taken, std::vector<DosName>& result) {
    std::map<std::string, int> plainCount;
    for (size_t i : which)
        if (plain[i]) ++plainCount[forms[i]];

    std::vector<size_t> needAlias;
    for (size_t i : which) {
        if (plain[i] && plainCount[forms[i]] == 1 && taken.insert(forms[i]).second)
            result[i] = forms[i];
        else
            needAlias.push_back(i);
    }
    std::sort(needAlias.begin(), needAlias.end(),
              [&](size_t a, size_t b) { return pc::CompareBytes(hostNames[a], hostNames[b]) < 0; });

    std::map<std::string, int> nextNumber;
    for (size_t i : needAlias) {
        std::string_view name = forms[i];
        while (!name.empty() && name.front() == '.') name.remove_prefix(1);
        size_t dot = name.rfind('.');
        std::string base = CleanPart(name.substr(0, dot), asciiOnly);
        std::string ext =
            dot == std::string_view::npos ? "" : CleanPart(name.substr(dot + 1), asciiOnly);
        if (ext.size() > 3) ext.resize(3);
        if (base.empty()) base = "_";
        // Names alike in these characters get the same candidates: the
        // numbers below the last one given are all taken already.
        int& number = nextNumber[base.substr(0, 6) + "." + ext];
        for (++number;; ++number) {
            std::string suffix = "~" + std::to_string(number);
            std::string alias = base.substr(0, 8 - suffix.size()) + suffix;
            if (!ext.empty()) alias += "." + ext;
            if (taken.insert(alias).second) {
                result[i] = alias;
                break;
            }
        }
    }
}

}  // namespace

bool IsDosNameChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    // DOS takes every code of the upper half in a name.
    if (c >= 0x80) return true;
    return c != 0 && DosPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames) {
    const size_t n = hostNames.size();
    std::vector<DosName> result(n);
    std::vector<std::string> forms(n);
    std::vector<bool> plain(n);
    std::vector<size_t> all(n), unicode;
    for (size_t i = 0; i < n; ++i) {
        all[i] = i;
        forms[i] = UpperName(hostNames[i]);
        plain[i] = IsPlain83(forms[i], true);
        if (!IsAscii(hostNames[i])) unicode.push_back(i);
    }
    // First the scheme ASCII names have always had, over every name: a
    // non-ASCII name takes part with each of its bytes as "_", so the
    // numbers of the ASCII names stay where they were.
    std::set<std::string> taken;
    GiveNames(hostNames, forms, plain, all, true, taken, result);
    if (unicode.empty()) return result;

    // Then the non-ASCII names again, by their characters in code page 437.
    for (size_t i : unicode) {
        taken.erase(result[i].Str());
        bool lossy = false;
        forms[i] = Cp437Form(hostNames[i], lossy);
        plain[i] = !lossy && IsPlain83(forms[i], false);
    }
    GiveNames(hostNames, forms, plain, unicode, false, taken, result);
    return result;
}

bool NormalizeDosName(std::string_view name, DosName& out, bool& cut) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(pc::UpperCp437(static_cast<uint8_t>(c)));
    size_t dot = upper.find('.');
    std::string base = upper.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : upper.substr(dot + 1);
    cut = false;
    if (base.empty() || ext.find('.') != std::string::npos) return false;
    if (!AllDosChars(base, false) || !AllDosChars(ext, false)) return false;
    // DOS keeps the first 8 and 3 characters of a longer name.
    cut = base.size() > 8 || ext.size() > 3;
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    out = ext.empty() ? base : base + "." + ext;
    return true;
}

bool NormalizeDosName(std::string_view name, DosName& out) {
    bool cut = false;
    return NormalizeDosName(name, out, cut);
}

void SplitDosName(std::string_view name, std::string_view& base, std::string_view& ext) {
    size_t dot = name.find('.');
    if (name == "." || name == ".." || dot == std::string_view::npos) {
        base = name;
        ext = {};
        return;
    }
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
}

}  // namespace dos
