// The order the sort leaves on a folder of 32767 long mixed names, for every
// key, pinned as a fingerprint: a faster sort must leave exactly this order,
// ties included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "browser/sorting.h"
#include "dos/dos_names.h"
#include "tests/support/big_folder_names.h"

namespace browser_test {
namespace {

using namespace browser;

// A fixed shuffle: std::shuffle's steps differ between libraries.
template <typename T>
void Shuffle(std::vector<T>& v, std::mt19937& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng() % i]);
}

// The mixed folder's 8.3 names in a shuffled listing, numbered by another
// shuffle, so DOS order has work too; few sizes and times, many of them
// equal, some negative (bit 31 of the date: 2044 on). With sharedNames every
// fourth entry takes the name of another, so name and extension tie as well.
std::vector<FileEntry> MixedEntries(bool sharedNames) {
    std::vector<dos::DosName> names = dos::MakeDosNames(testsupport::MixedFiles());
    std::mt19937 rng(437);
    Shuffle(names, rng);
    std::vector<uint16_t> numbers(names.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<uint16_t>(i + 1);
    Shuffle(numbers, rng);
    const uint32_t times[] = {0x00210000,  0x2A5C6000, 0x2A5C6001, 0x80000000u,
                              0xFFFF0000u, 0x3B2F4000, 0x00000000, 0x7FFFFFFF};
    std::vector<FileEntry> entries(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        FileEntry& e = entries[i];
        std::string_view name = names[i].View();
        size_t dot = name.find('.');
        e.Name = name.substr(0, dot);
        if (dot != std::string_view::npos) e.Ext = name.substr(dot + 1);
        if (sharedNames && i % 4 == 3) {
            const FileEntry& other = entries[rng() % i];
            e.Name = other.Name;
            e.Ext = other.Ext;
        }
        e.DosIndex = numbers[i];
        e.Size = static_cast<int32_t>(rng() % 200) - (i % 50 == 0 ? 100000 : 0);
        e.Time = times[rng() % 8];
        e.Attr = i % 97 == 0 ? 16 : 32;
    }
    // The parent entry, as a scan lists it.
    entries[0].Name = "..";
    entries[0].Ext.Clear();
    return entries;
}

// FNV-1a over the search numbers in list order.
uint64_t Fingerprint(const DirBrowser& browser) {
    uint64_t h = 14695981039346656037ull;
    for (const FileEntry* e : browser.List) {
        h = (h ^ e->DosIndex) * 1099511628211ull;
        h = (h ^ static_cast<uint64_t>(e->Size)) * 1099511628211ull;
    }
    return h;
}

struct PinCase {
    const char* name;
    bool sharedNames;
    SortBy key;
    uint64_t fingerprint;
};

const PinCase PinCases[] = {
    {"DosOrder", false, SortBy::Dos, 0xdc829ab7f8f48012},
    {"ByName", false, SortBy::Name, 0xe117e11895be0382},
    {"ByExtension", false, SortBy::Ext, 0xeabdcb44fe5cca1a},
    {"BySize", false, SortBy::Size, 0xafd8e5a4c21ef042},
    {"ByTime", false, SortBy::Time, 0x1952502a8f3261de},
    {"UnknownKey", false, static_cast<SortBy>(6), 0x27cd61497bedd092},
    {"SharedNamesDosOrder", true, SortBy::Dos, 0x76e903c8a15c3602},
    {"SharedNamesByName", true, SortBy::Name, 0x89b92b52b2f27afa},
    {"SharedNamesByExtension", true, SortBy::Ext, 0xe8fc08954f42e44a},
    {"SharedNamesBySize", true, SortBy::Size, 0x80cee5528fb98622},
    {"SharedNamesByTime", true, SortBy::Time, 0xb3eb012b3b489a52},
};

TEST(SortOrderPin, MixedFolderEveryKey) {
    const std::vector<FileEntry> distinct = MixedEntries(false);
    const std::vector<FileEntry> shared = MixedEntries(true);
    for (const PinCase& c : PinCases) {
        SCOPED_TRACE(c.name);
        std::vector<FileEntry> entries = c.sharedNames ? shared : distinct;
        DirBrowser browser;
        for (FileEntry& e : entries) browser.List.push_back(&e);
        browser.Count = static_cast<uint16_t>(entries.size());
        browser.SortKey = c.key;
        SortEntries(browser);
        EXPECT_EQ(Fingerprint(browser), c.fingerprint) << std::hex << Fingerprint(browser);
    }
}

}  // namespace
}  // namespace browser_test
