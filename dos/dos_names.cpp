#include "dos/dos_names.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "dos/name_tables.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/cp437_compose.h"

namespace dos {

namespace {

constexpr std::string_view DosPunctuation = "!#$%&'()-@^_`{}~";

// The bytes DOS allows in a name, as a table: the name loops ask for every
// character.
constexpr std::array<bool, 256> DosNameChars = [] {
    std::array<bool, 256> chars = {};
    for (int c = 'A'; c <= 'Z'; ++c) chars[c] = true;
    for (int c = '0'; c <= '9'; ++c) chars[c] = true;
    // DOS takes every code of the upper half in a name.
    for (int c = 0x80; c < 0x100; ++c) chars[c] = true;
    for (char c : DosPunctuation) chars[static_cast<uint8_t>(c)] = true;
    return chars;
}();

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
        char32_t c = pc::NextComposedUtf8(host, i);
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

}  // namespace

bool IsAsciiName(std::string_view name) {
    return IsAscii(name);
}

std::string Cp437Spelling(std::string_view host) {
    if (IsAscii(host)) return std::string(host);
    std::string r;
    for (size_t i = 0; i < host.size();) {
        char32_t c = pc::NextComposedUtf8(host, i);
        int code = c < 0x80 ? static_cast<int>(c) : pc::UnicodeToCp437(c);
        r += code < 0x20 || code == 0x7F ? '_' : static_cast<char>(code);
    }
    return r;
}

namespace {

std::string UpperName(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = pc::UpperAscii(c);
    return r;
}

// A character of a name; with asciiOnly the DOS characters below 80h only.
bool NameChar(char c, bool asciiOnly) {
    uint8_t b = static_cast<uint8_t>(c);
    return DosNameChars[b] && (!asciiOnly || b < 0x80);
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

// A name part as DOS characters, its ASCII letters upper-cased: blanks and
// dots dropped, anything else DOS does not allow made "_"; at most `limit`
// of them.
std::string CleanPart(std::string_view part, bool asciiOnly, size_t limit = std::string::npos) {
    std::string r;
    for (char c : part) {
        if (r.size() == limit) break;
        if (c == ' ' || c == '.') continue;
        c = pc::UpperAscii(c);
        r += NameChar(c, asciiOnly) ? c : '_';
    }
    return r;
}

// The base and extension an alias is made of: leading dots dropped, the
// extension after the last dot.
void AliasParts(std::string_view form, std::string_view& base, std::string_view& ext) {
    while (!form.empty() && form.front() == '.') form.remove_prefix(1);
    size_t dot = form.rfind('.');
    base = form.substr(0, dot);
    ext = dot == std::string_view::npos ? "" : form.substr(dot + 1);
}

// An alias longer than a DOS name (a number of eight digits and more keeps
// the whole base): it stays taken as the whole, not as the name it is cut to.
struct LongAlias {
    size_t index;
    std::string alias;
};

// A folder's names on their way to DOS names, through both passes: the host
// names, each one's form (upper-cased, in the second pass its characters in
// code page 437) and whether that is a plain 8.3 name, the DOS names given
// so far, and the aliases too long for a DOS name.
struct FolderNames {
    explicit FolderNames(const std::vector<std::string>& names)
        : hostNames(names), forms(names.size()), plain(names.size()), result(names.size()) {}

    const std::vector<std::string>& hostNames;
    std::vector<std::string> forms;
    std::vector<bool> plain;
    std::vector<DosName> result;
    std::vector<LongAlias> longAliases;
};

// One pass over some of a folder's names: the ones listed, whether a name
// character must be below 80h, and the names a plain form must not be
// (none: no check).
struct NamingPass {
    const std::vector<size_t>& which;
    bool asciiOnly;
    NameTable* taken;
};

// A name too long to be plain has no form of the first pass: its alias
// comes from the host name, upper-cased as it is cleaned.
std::string_view AliasSource(const FolderNames& f, size_t i) {
    return f.forms[i].empty() ? std::string_view(f.hostNames[i]) : std::string_view(f.forms[i]);
}

// The alias numbers the names given before this pass take. Only the stems
// the pass's aliases can have matter: those of their first characters (or
// none).
TakenNumbers NumbersTaken(const FolderNames& f, const NamingPass& pass) {
    std::array<bool, 256> firsts = {};
    for (size_t i : pass.which) {
        std::string_view base, ext;
        AliasParts(AliasSource(f, i), base, ext);
        std::string first = CleanPart(base, pass.asciiOnly, 1);
        firsts[static_cast<uint8_t>(first.empty() ? '_' : first[0])] = true;
    }
    TakenNumbers known;
    std::vector<bool> listed(f.result.size());
    for (size_t i : pass.which) listed[i] = true;
    std::vector<bool> isLong(f.result.size());
    for (const LongAlias& a : f.longAliases) {
        isLong[a.index] = true;
        known.TakeName(a.alias);
    }
    for (size_t j = 0; j < f.result.size(); ++j)
        if (!listed[j] && !isLong[j]) known.TakeName(f.result[j].View(), &firsts);
    return known;
}

// Gives each plain form that only one name of the pass has (and that is
// not taken) to its name, as it stands; the others, in the pass's order,
// need an alias.
std::vector<size_t> KeepPlainNames(FolderNames& f, const NamingPass& pass, TakenNumbers& known) {
    NameTable plainForms;
    std::vector<int> plainCount;
    std::vector<uint32_t> plainAt(f.result.size());
    for (size_t i : pass.which) {
        if (!f.plain[i]) continue;
        bool added = false;
        plainAt[i] = plainForms.Place(f.forms[i], added);
        if (added) plainCount.push_back(0);
        ++plainCount[plainAt[i]];
    }
    std::vector<size_t> needAlias;
    for (size_t i : pass.which) {
        if (f.plain[i] && plainCount[plainAt[i]] == 1 &&
            (!pass.taken || pass.taken->Insert(f.forms[i]))) {
            f.result[i] = f.forms[i];
            known.TakeName(f.forms[i]);
        } else {
            needAlias.push_back(i);
        }
    }
    return needAlias;
}

// The names that need an alias, with what their aliases are made of, and in
// the order they are numbered in.
struct AliasQueue {
    // The parts of an alias, taken from the forms in the order they lie in
    // memory.
    struct Parts {
        pc::ShortString<7> base;  // an alias keeps at most seven characters
        pc::ShortString<3> ext;
    };
    // Byte order, the first sixteen bytes compared as two numbers; std::string
    // compares its chars as unsigned, as memcmp does.
    struct Sorted {
        uint64_t head[2];
        std::string_view host;
        uint32_t at;  // in needAlias and parts
    };
    std::vector<size_t> needAlias;
    std::vector<Parts> parts;
    std::vector<Sorted> sorted;
};

// The queue of the names that need an alias, their parts cleaned and their
// order that of their host names' bytes.
AliasQueue QueueAliases(const FolderNames& f, const NamingPass& pass,
                        std::vector<size_t> needAlias) {
    AliasQueue q;
    q.needAlias = std::move(needAlias);
    q.parts.resize(q.needAlias.size());
    q.sorted.resize(q.needAlias.size());
    for (size_t k = 0; k < q.needAlias.size(); ++k) {
        const size_t i = q.needAlias[k];
        AliasQueue::Sorted& one = q.sorted[k];
        one = {{0, 0}, f.hostNames[i], static_cast<uint32_t>(k)};
        for (size_t b = 0; b < 16; ++b)
            one.head[b / 8] = one.head[b / 8] << 8 |
                              (b < one.host.size() ? static_cast<uint8_t>(one.host[b]) : 0);
        std::string_view base, ext;
        AliasParts(AliasSource(f, i), base, ext);
        q.parts[k].base = CleanPart(base, pass.asciiOnly, 7);
        if (q.parts[k].base.Empty()) q.parts[k].base = "_";
        q.parts[k].ext = CleanPart(ext, pass.asciiOnly, 3);
    }
    std::sort(q.sorted.begin(), q.sorted.end(),
              [](const AliasQueue::Sorted& a, const AliasQueue::Sorted& b) {
                  if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
                  if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
                  // Host names hold no NUL byte: equal heads are equal names or
                  // both longer than 16 bytes.
                  return a.host.substr(std::min<size_t>(16, a.host.size())) <
                         b.host.substr(std::min<size_t>(16, b.host.size()));
              });
    return q;
}

// A number of eight digits and more keeps the whole cleaned base.
std::string WholeBase(const FolderNames& f, const NamingPass& pass, size_t i) {
    std::string_view base, ext;
    AliasParts(AliasSource(f, i), base, ext);
    std::string whole = CleanPart(base, pass.asciiOnly);
    return whole.empty() ? std::string("_") : whole;
}

// Gives name i the alias of the first number from `number` + 1 on that is
// free in its stem, and leaves that number in `number`.
void GiveAlias(FolderNames& f, const NamingPass& pass, size_t i, const std::string& base,
               const std::string& ext, int& number, TakenNumbers& known) {
    for (int candidate = number + 1;;) {
        const size_t digits = std::to_string(candidate).size();
        std::string alias =
            digits + 1 <= 8 ? base.substr(0, 8 - (digits + 1)) : WholeBase(f, pass, i);
        const uint32_t stem = known.Stem(alias, ext);
        const int free = known.FirstFree(stem, candidate);
        // A longer number may cut the base shorter: another stem.
        if (std::to_string(free).size() != digits) {
            candidate = 1;
            for (size_t d = 0; d < digits; ++d) candidate *= 10;
            continue;
        }
        // Every name of an alias's form is known to its stem: the number is free.
        known.Take(stem, free);
        alias += '~';
        alias += std::to_string(free);
        if (!ext.empty()) alias += "." + ext;
        if (alias.size() > static_cast<size_t>(DosName::Capacity))
            f.longAliases.push_back({i, alias});
        f.result[i] = alias;
        number = free;
        return;
    }
}

// The aliases BASE~N.EXT, in the queue's order.
void NumberAliases(FolderNames& f, const NamingPass& pass, const AliasQueue& q,
                   TakenNumbers& known) {
    // The last number given to the names alike in their first six
    // characters and extension.
    NameTable prefixes;
    std::vector<int> nextNumber;
    for (const AliasQueue::Sorted& one : q.sorted) {
        std::string base = q.parts[one.at].base.Str(), ext = q.parts[one.at].ext.Str();
        // Names alike in these characters get the same candidates: the
        // numbers below the last one given are all taken already.
        bool added = false;
        const uint32_t prefix = prefixes.Place(base.substr(0, 6) + "." + ext, added);
        if (added) nextNumber.push_back(0);
        GiveAlias(f, pass, q.needAlias[one.at], base, ext, nextNumber[prefix], known);
    }
}

// Gives the names of the pass their DOS names: a form that is a plain 8.3
// name, unique among them and not taken, as it stands; every other an alias
// BASE~N.EXT of its cleaned form, numbered in byte order of the host names.
// The names given before the pass, and the long aliases, are taken already.
void GiveNames(FolderNames& f, const NamingPass& pass) {
    TakenNumbers known = NumbersTaken(f, pass);
    AliasQueue queue = QueueAliases(f, pass, KeepPlainNames(f, pass, known));
    NumberAliases(f, pass, queue, known);
}

// The forms of the first pass: every name upper-cased, plain when it is an
// ASCII 8.3 name. `unicode` lists the names that are not ASCII.
void AsciiForms(FolderNames& f, std::vector<size_t>& all, std::vector<size_t>& unicode) {
    const size_t n = f.hostNames.size();
    all.resize(n);
    for (size_t i = 0; i < n; ++i) {
        all[i] = i;
        // Only a name of 12 characters at most can be plain: no copy of the others.
        if (f.hostNames[i].size() <= 12) f.forms[i] = UpperName(f.hostNames[i]);
        f.plain[i] = IsPlain83(f.forms[i], true);
        if (!IsAscii(f.hostNames[i])) unicode.push_back(i);
    }
}

// The forms of the second pass: the non-ASCII names' characters in code
// page 437; their first names are given back.
void Cp437Forms(FolderNames& f, const std::vector<size_t>& unicode) {
    for (size_t i : unicode) {
        f.result[i] = DosName();
        bool lossy = false;
        f.forms[i] = Cp437Form(f.hostNames[i], lossy);
        f.plain[i] = !lossy && IsPlain83(f.forms[i], false);
    }
}

// The names given so far, the long aliases whole.
void TakeGivenNames(const FolderNames& f, NameTable& taken) {
    std::vector<bool> isLong(f.result.size());
    for (const LongAlias& a : f.longAliases) {
        isLong[a.index] = true;
        taken.Insert(a.alias);
    }
    for (size_t j = 0; j < f.result.size(); ++j)
        if (!f.result[j].Empty() && !isLong[j]) taken.Insert(f.result[j].View());
}

}  // namespace

bool IsDosNameChar(unsigned char c) {
    return DosNameChars[c];
}

std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames) {
    FolderNames f(hostNames);
    std::vector<size_t> all, unicode;
    AsciiForms(f, all, unicode);
    // First the scheme ASCII names have always had, over every name: a
    // non-ASCII name takes part with each of its bytes as "_", so the
    // numbers of the ASCII names stay where they were.
    GiveNames(f, {all, true, nullptr});
    if (unicode.empty()) return std::move(f.result);

    // Then the non-ASCII names again, by their characters in code page 437,
    // among the names the others were given.
    Cp437Forms(f, unicode);
    // A plain name among them must not be one the others were given.
    const bool anyPlain =
        std::any_of(unicode.begin(), unicode.end(), [&](size_t i) { return f.plain[i]; });
    NameTable taken(anyPlain ? hostNames.size() : 0);
    if (anyPlain) TakeGivenNames(f, taken);
    GiveNames(f, {unicode, false, anyPlain ? &taken : nullptr});
    return std::move(f.result);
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
