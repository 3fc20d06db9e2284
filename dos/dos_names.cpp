#include "dos/dos_names.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "pc/ascii.h"

namespace dos {

namespace {

constexpr std::string_view DosPunctuation = "!#$%&'()-@^_`{}~";

std::string UpperName(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = pc::UpperAscii(c);
    return r;
}

bool AllDosChars(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return IsDosNameChar(static_cast<unsigned char>(c)); });
}

// Whether an upper-cased host name is a proper 8.3 name as it stands.
bool IsPlain83(std::string_view upper) {
    size_t dot = upper.find('.');
    std::string_view base = upper.substr(0, dot);
    if (base.empty() || base.size() > 8 || !AllDosChars(base)) return false;
    if (dot == std::string_view::npos) return true;
    std::string_view ext = upper.substr(dot + 1);
    return !ext.empty() && ext.size() <= 3 && AllDosChars(ext);
}

// A host name part as DOS characters: blanks and dots dropped, anything
// else DOS does not allow (non-ASCII bytes included) made "_".
std::string CleanPart(std::string_view part) {
    std::string r;
    for (char c : part) {
        if (c == ' ' || c == '.') continue;
        char u = pc::UpperAscii(c);
        r += IsDosNameChar(static_cast<unsigned char>(u)) ? u : '_';
    }
    return r;
}

}  // namespace

bool IsDosNameChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return c != 0 && DosPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames) {
    size_t n = hostNames.size();
    std::vector<DosName> result(n);
    std::vector<std::string> upper(n);
    std::map<std::string, int> plainCount;
    for (size_t i = 0; i < n; ++i) {
        upper[i] = UpperName(hostNames[i]);
        if (IsPlain83(upper[i])) ++plainCount[upper[i]];
    }

    std::set<std::string> taken;
    std::map<std::string, int> nextNumber;
    std::vector<size_t> needAlias;
    for (size_t i = 0; i < n; ++i) {
        // Upper-casing alone is no change; anything else is.
        if (IsPlain83(upper[i]) && plainCount[upper[i]] == 1) {
            result[i] = upper[i];
            taken.insert(upper[i]);
        } else {
            needAlias.push_back(i);
        }
    }
    std::sort(needAlias.begin(), needAlias.end(),
              [&](size_t a, size_t b) { return pc::CompareBytes(hostNames[a], hostNames[b]) < 0; });

    for (size_t i : needAlias) {
        std::string_view name = hostNames[i];
        while (!name.empty() && name.front() == '.') name.remove_prefix(1);
        size_t dot = name.rfind('.');
        std::string base = CleanPart(name.substr(0, dot));
        std::string ext = dot == std::string_view::npos ? "" : CleanPart(name.substr(dot + 1));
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
    return result;
}

bool NormalizeDosName(std::string_view name, DosName& out) {
    std::string upper = UpperName(name);
    size_t dot = upper.find('.');
    std::string base = upper.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : upper.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string::npos) return false;
    if (!AllDosChars(base) || !AllDosChars(ext)) return false;
    // DOS keeps the first 8 and 3 characters of a longer name.
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    out = ext.empty() ? base : base + "." + ext;
    return true;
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
