#include "browser/sorting.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "textscreen/screen_primitives.h"

namespace browser {

const char* SortKeyName(SortBy value) {
    for (const SortKeyInfo& key : SortKeys)
        if (key.value == value) return key.helpName;
    return "";
}

bool SortsAfter(const DirBrowser& browser, const FileEntry& a, const FileEntry& b) {
    switch (browser.SortKey) {
        case SortBy::Dos:
            return a.DosIndex > b.DosIndex;
        case SortBy::Name:
            if (a.Name == b.Name) return a.Ext > b.Ext;
            return a.Name > b.Name;
        case SortBy::Ext:
            if (a.Ext == b.Ext) return a.Name > b.Name;
            return a.Ext > b.Ext;
        case SortBy::Size:
            return a.Size > b.Size;
        case SortBy::Time:
            // Signed, as the date word is the high half: 2044 on sorts first.
            return static_cast<int32_t>(a.Time) > static_cast<int32_t>(b.Time);
        default:
            return false;
    }
}

void SwapEntries(FileEntry& a, FileEntry& b) {
    std::swap(a, b);
}

namespace {

// An entry's key under one sort key as two integers that compare as
// SortsAfter compares, with the entry's place in the list in the low 16
// bits of lo: a sort moves 16 bytes and compares two words, not strings.
struct PackedKey {
    uint64_t hi;
    uint64_t lo;
};

// A list holds at most 65535 entries (Count is 16 bits): a place fits 16 bits.
constexpr int PlaceBits = 16;
constexpr uint64_t PlaceMask = (uint64_t{1} << PlaceBits) - 1;

// The bytes of a name or an extension big-endian, zero-padded to its
// capacity: read as one word, cut to the length, as the bytes past it are
// whatever an earlier value left. The length itself breaks the tie of a name
// that ends in zeros, so a proper prefix stays the smaller.
uint64_t PackName(const pc::ShortString<8>& s) {
    uint64_t v;
    std::memcpy(&v, s.Data(), sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return s.Empty() ? 0 : v & ~uint64_t{0} << (64 - 8 * s.Length());
}

uint64_t PackExt(const pc::ShortString<3>& s) {
    uint32_t v;
    std::memcpy(&v, s.Data(), sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return s.Empty() ? 0 : (v >> 8) & (0xFFFFFFu << (24 - 8 * s.Length()));
}

// Signed 32-bit values as unsigned ones in the same order.
uint64_t Biased(int32_t v) {
    return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u);
}

PackedKey KeyOf(SortBy sortKey, const FileEntry& e, uint64_t place) {
    const uint64_t name = PackName(e.Name);
    const uint64_t nameLength = static_cast<uint64_t>(e.Name.Length());
    const uint64_t ext = PackExt(e.Ext);
    const uint64_t extLength = static_cast<uint64_t>(e.Ext.Length());
    switch (sortKey) {
        case SortBy::Dos:
            return {e.DosIndex, place};
        case SortBy::Name:
            return {name, nameLength << 48 | ext << 24 | extLength << PlaceBits | place};
        case SortBy::Ext:
            return {ext << 40 | extLength << 32 | name >> 32,
                    (name & 0xFFFFFFFFu) << 32 | nameLength << PlaceBits | place};
        case SortBy::Size:
            return {Biased(e.Size), place};
        case SortBy::Time:
            return {Biased(static_cast<int32_t>(e.Time)), place};
        default:
            return {0, place};
    }
}

bool KeyBefore(const PackedKey& x, const PackedKey& y) {
    const uint64_t xl = x.lo >> PlaceBits, yl = y.lo >> PlaceBits;
    return x.hi < y.hi || (x.hi == y.hi && xl < yl);
}

// Keys that no two entries of a list share as a rule: the search order, and
// name and extension (a folder holds each DOS name once).
bool KeyUsuallyDistinct(SortBy key) {
    return key == SortBy::Dos || key == SortBy::Name || key == SortBy::Ext;
}

// The entries put where the keys say: keys[i] names the entry that goes to
// list position i.
void PlaceEntries(std::vector<FileEntry*>& list, const std::vector<PackedKey>& keys) {
    std::vector<FileEntry> sorted;
    sorted.reserve(keys.size());
    for (const PackedKey& k : keys) sorted.push_back(*list[k.lo & PlaceMask]);
    for (size_t i = 0; i < sorted.size(); ++i) *list[i] = sorted[i];
}

}  // namespace

void SortEntries(DirBrowser& browser) {
    std::vector<FileEntry*>& list = browser.List;
    const int count = static_cast<int>(list.size());
    if (count < 2) return;
    std::vector<PackedKey> keys(static_cast<size_t>(count));
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        keys[i] = KeyOf(browser.SortKey, *list[i], static_cast<uint64_t>(i));
        moved = moved || (i > 0 && KeyBefore(keys[i], keys[i - 1]));
    }
    // Already in ascending order: no pass exchanges anything.
    if (!moved) return;
    // With every key distinct there is one ascending order, whatever
    // procedure reaches it: a plain sort gives it at once.
    if (KeyUsuallyDistinct(browser.SortKey)) {
        std::vector<PackedKey> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), KeyBefore);
        bool distinct = true;
        for (int i = 1; i < count && distinct; ++i) distinct = KeyBefore(sorted[i - 1], sorted[i]);
        if (distinct) {
            PlaceEntries(list, sorted);
            return;
        }
    }
    // The passes of one gap exchange only neighbours of a chain (entries
    // gap apart) whose keys are strictly out of order, and they end when no
    // chain has such a pair: each chain is then sorted with its equal keys
    // in their old order. A stable sort of each chain leaves exactly that,
    // without the passes' quadratic worst case.
    std::vector<PackedKey> chain;
    chain.reserve(static_cast<size_t>(count));
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int start = 0; start < gap; ++start) {
            chain.clear();
            for (int i = start; i < count; i += gap) chain.push_back(keys[i]);
            if (std::is_sorted(chain.begin(), chain.end(), KeyBefore)) continue;
            std::stable_sort(chain.begin(), chain.end(), KeyBefore);
            size_t k = 0;
            for (int i = start; i < count; i += gap) keys[i] = chain[k++];
        }
    }
    PlaceEntries(list, keys);
}

void ResortList(DirBrowser& browser) {
    BrowserSettings& s = Settings();
    textscreen::ClearRegion(browser.Left + 1, browser.ListTop + 1, browser.Right - 1,
                            browser.Bottom - 1, s.ListFore, s.ListBack);
    PutListNotice(browser, SortingNotice, true);
    SortEntries(browser);
    browser.FirstShown = 1;
    browser.Current = 1;
    LastFromFirst(browser);
    DrawPage(browser);
}

}  // namespace browser
