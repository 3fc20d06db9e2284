/*
 * Checks how directory entries are compared, swapped and sorted, down to where entries with equal
 * keys end up. Tests build entries by value, put them in a list that numbers them from 1 in
 * starting order, sort it and read the numbers back, so 3 2 1 4 says which entry went where. The
 * expected order is either spelled out or comes from a plain gap-exchange sort kept here. That
 * model relies on SortsAfter, which is why the comparison has a table of cases of its own.
 */
#include "browser/sorting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace browser_test {
namespace {

using namespace browser;

// DosIndex is not set here: TestList and ModelSort number entries by position, and a test that
// compares by DOS order directly sets it itself.
FileEntry Entry(const char* name, const char* ext, int32_t size = 0, uint32_t time = 0) {
    FileEntry e;
    e.Name = name;
    e.Ext = ext;
    e.Size = size;
    e.Time = time;
    return e;
}

// Entries owned by the test, listed in order, numbered as a scan numbers them.
struct TestList {
    // The browser's list points into this vector, so it must not grow or be reassigned once the
    // constructor has run.
    std::vector<FileEntry> entries;
    DirBrowser browser;

    explicit TestList(std::vector<FileEntry> e, SortBy key = SortBy::Dos) : entries(std::move(e)) {
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].DosIndex = static_cast<uint16_t>(i + 1);
            browser.List.push_back(&entries[i]);
        }
        browser.Count = static_cast<uint16_t>(entries.size());
        browser.SortKey = key;
    }
    // The number travels with an entry's data, so this reads correctly whether a sort moves
    // pointers or exchanges the records they point to.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const FileEntry* e : browser.List) order.push_back(e->DosIndex);
        return order;
    }
};

struct AfterCase {
    const char* name;
    SortBy key;
    FileEntry a, b;
    // What SortsAfter(a, b) must return: false for equal keys as well as for a smaller a, since
    // only a true result calls for an exchange.
    bool after;
};

// Names compare by character code: "." (0x2E) lies between "!" (0x21) and "A" (0x41), which places
// the parent entry, and "a" (0x61) comes after "B" (0x42). Sizes and times compare as signed
// numbers.
const AfterCase AfterCases[] = {
    {"NameGreater", SortBy::Name, Entry("B", "A"), Entry("A", "Z"), true},
    {"NameSmaller", SortBy::Name, Entry("A", "Z"), Entry("B", "A"), false},
    {"SameNameByExtension", SortBy::Name, Entry("A", "Z"), Entry("A", "B"), true},
    {"ProperPrefixIsSmaller", SortBy::Name, Entry("AB", ""), Entry("ABC", ""), false},
    {"LongerAfterPrefix", SortBy::Name, Entry("ABC", ""), Entry("AB", ""), true},
    {"ParentAfterBang", SortBy::Name, Entry("..", ""), Entry("!X", ""), true},
    {"ParentBeforeLetters", SortBy::Name, Entry("..", ""), Entry("A", ""), false},
    {"NoCaseFolding", SortBy::Name, Entry("a", ""), Entry("B", ""), true},
    {"EqualNeverMoves", SortBy::Name, Entry("A", "B"), Entry("A", "B"), false},
    {"ExtensionFirst", SortBy::Ext, Entry("A", "Z"), Entry("B", "A"), true},
    {"SameExtensionByName", SortBy::Ext, Entry("B", "C"), Entry("A", "C"), true},
    {"NoExtensionFirst", SortBy::Ext, Entry("A", "C"), Entry("Z", ""), true},
    {"SizeGreater", SortBy::Size, Entry("A", "", 10), Entry("B", "", 9), true},
    {"SizeEqual", SortBy::Size, Entry("A", "", 10), Entry("B", "", 10), false},
    {"SizeSigned", SortBy::Size, Entry("A", "", 0), Entry("B", "", -1), true},
    {"TimeGreater", SortBy::Time, Entry("A", "", 0, 0x30000000), Entry("B", "", 0, 0x2FFFFFFF),
     true},
    // Bit 15 of the date (2044 on) makes the packed value negative.
    {"Year2044BeforeYear1980", SortBy::Time, Entry("A", "", 0, 0x80000000u),
     Entry("B", "", 0, 0x00210000), false},
    {"UnknownKeyNeverMoves", static_cast<SortBy>(6), Entry("B", ""), Entry("A", ""), false},
};

TEST(Sorting, SortsAfterByKey) {
    for (const AfterCase& c : AfterCases) {
        SCOPED_TRACE(c.name);
        DirBrowser b;
        b.SortKey = c.key;
        EXPECT_EQ(SortsAfter(b, c.a, c.b), c.after);
    }
    DirBrowser b;
    b.SortKey = SortBy::Dos;
    // The numbers run against the names, Z being 1 and A being 2, so a comparison that fell back
    // to names would fail both checks.
    FileEntry first = Entry("Z", ""), second = Entry("A", "");
    first.DosIndex = 1;
    second.DosIndex = 2;
    EXPECT_FALSE(SortsAfter(b, first, second));
    EXPECT_TRUE(SortsAfter(b, second, first));
}

TEST(Sorting, SwapExchangesDataNotPlaces) {
    TestList list({Entry("A", "X", 1, 2), Entry("B", "Y", 3, 4)});
    // Taken before the exchange: the list slot must keep this address while the record behind it
    // takes on the second entry's data, its number included.
    FileEntry* first = list.browser.List[0];
    SwapEntries(*list.browser.List[0], *list.browser.List[1]);
    EXPECT_EQ(list.browser.List[0], first);
    EXPECT_EQ(first->Name.Str(), "B");
    EXPECT_EQ(first->Ext.Str(), "Y");
    EXPECT_EQ(first->Size, 3);
    EXPECT_EQ(first->Time, 4u);
    EXPECT_EQ(first->DosIndex, 2);
}

// The procedure as described, step by step, on a linked list of its own.
struct ModelNode {
    FileEntry data;
    ModelNode* next = nullptr;
};

// Returns the starting positions in sorted order. Zero or one entry gives a first gap of 0, so the
// loop is skipped and the list comes back as it was.
std::vector<int> ModelSort(const std::vector<FileEntry>& entries, SortBy key) {
    std::vector<ModelNode> nodes(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        nodes[i].data = entries[i];
        nodes[i].data.DosIndex = static_cast<uint16_t>(i + 1);
        if (i + 1 < entries.size()) nodes[i].next = &nodes[i + 1];
    }
    DirBrowser keyed;
    keyed.SortKey = key;
    int count = static_cast<int>(entries.size());
    ModelNode* head = nodes.empty() ? nullptr : &nodes[0];
    // Gaps halve with rounding down, so 7 entries use gaps 3 and 1. A gap is repeated until a
    // whole pass exchanges nothing, and these repeats decide where equal keys end.
    for (int gap = count / 2; gap != 0; gap /= 2) {
        bool swapped;
        do {
            swapped = false;
            ModelNode* a = head;
            ModelNode* b = head;
            for (int s = 0; s < gap; ++s) b = b->next;
            // With 7 entries and gap 3 this visits the pairs 1-4, 2-5, 3-6 and 4-7. Stepping only
            // from the second pair on keeps b from running off the end.
            for (int i = 1; i <= count - gap; ++i) {
                if (i > 1) {
                    a = a->next;
                    b = b->next;
                }
                // The loop ends only because equal keys compare as false; otherwise two equal
                // entries would be exchanged forever.
                if (SortsAfter(keyed, a->data, b->data)) {
                    std::swap(a->data, b->data);
                    swapped = true;
                }
            }
        } while (swapped);
    }
    std::vector<int> order;
    for (ModelNode* n = head; n; n = n->next) order.push_back(n->data.DosIndex);
    return order;
}

// Few distinct names, extensions, sizes and times, so many keys are equal.
std::vector<FileEntry> RandomEntries(std::mt19937& rng, int count) {
    static const char* names[] = {"A", "AB", "B", "..", "ZZ", "A1"};
    static const char* exts[] = {"", "C", "TXT", "A"};
    static const uint32_t times[] = {0x00210000, 0x2A5C6000, 0x80000000u, 0x2A5C6001, 0xFFFF0000u};
    std::vector<FileEntry> entries;
    // The order of the rng() calls within one Entry call is up to the compiler, so lists may
    // differ between builds. Both sorts are given the same list, so the comparison holds anyway.
    for (int i = 0; i < count; ++i)
        entries.push_back(Entry(names[rng() % 6], exts[rng() % 4],
                                static_cast<int32_t>(rng() % 4) - 1, times[rng() % 5]));
    return entries;
}

TEST(Sorting, MatchesTheExchangeProcedureOnRandomLists) {
    std::mt19937 rng(8086);
    // 0 and 1 need no pass at all, 16 and 64 halve evenly, and 7 and 31 go through odd gaps only,
    // such as 15, 7, 3, 1.
    const int sizes[] = {0, 1, 2, 3, 7, 16, 31, 64, 100, 257};
    for (int size : sizes) {
        for (int round = 0; round < 6; ++round) {
            std::vector<FileEntry> entries = RandomEntries(rng, size);
            // Key 6 is no known key: SortsAfter is false for it, so the model leaves the list as
            // it was and the sort must do the same.
            for (uint8_t key = 1; key <= 6; ++key) {
                SCOPED_TRACE("size " + std::to_string(size) + " key " + std::to_string(key));
                TestList list(entries, static_cast<SortBy>(key));
                SortEntries(list.browser);
                EXPECT_EQ(list.Order(), ModelSort(entries, static_cast<SortBy>(key)));
            }
        }
    }
}

TEST(Sorting, ShortenedNamesSortByWhatTheyHoldNow) {
    // Each name and extension held a longer value first; what is left of it
    // past the new length must not count.
    const char* const was[] = {"ZZZZZZZZ", "ABCDEFGH", "AAAAAAAA", "ABZ", "A"};
    const char* const now[] = {"AB", "AB", "A", "ABC", ""};
    std::vector<FileEntry> entries;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // As j runs from 0 to 4, 2 * j modulo 5 takes every value, so each name meets each
            // extension. Names 0 and 1 both end as "AB" after different longer values and must
            // tie.
            FileEntry e = Entry(was[i], was[(i + j) % 5]);
            e.Name = now[i];
            e.Ext = now[(i + 2 * j) % 5];
            entries.push_back(e);
        }
    for (SortBy key : {SortBy::Name, SortBy::Ext}) {
        SCOPED_TRACE(static_cast<int>(key));
        TestList list(entries, key);
        SortEntries(list.browser);
        EXPECT_EQ(list.Order(), ModelSort(entries, key));
    }
}

TEST(Sorting, EqualKeysEndWhereTheProcedureLeavesThem) {
    // Sizes 1 0 0 1: gap 2 exchanges the first and the third, so the two
    // zeros end in the opposite order of the scan.
    TestList list({Entry("W", "", 1), Entry("X", "", 0), Entry("Y", "", 0), Entry("Z", "", 1)},
                  SortBy::Size);
    SortEntries(list.browser);
    EXPECT_EQ(list.Order(), (std::vector<int>{3, 2, 1, 4}));
    // Sizes 1 0 0: gap 1 moves the 1 to the end, the zeros keep their order.
    TestList three({Entry("A", "", 1), Entry("B", "", 0), Entry("C", "", 0)}, SortBy::Size);
    SortEntries(three.browser);
    EXPECT_EQ(three.Order(), (std::vector<int>{2, 3, 1}));
}

TEST(Sorting, DatesFrom2044SortFirst) {
    // Packs January 1 into the high word: 1980 gives 0x00210000, 2043 gives 0x7E210000, 2044 gives
    // 0x80210000 and 2107 gives 0xFE210000. Read as signed, the last two are negative, hence the
    // order 2044, 2107, 1980, 2043.
    auto date = [](int year) {
        return static_cast<uint32_t>((year - 1980) << 9 | 1 << 5 | 1) << 16;
    };
    TestList list({Entry("A", "", 0, date(2043)), Entry("B", "", 0, date(2107)),
                   Entry("C", "", 0, date(1980)), Entry("D", "", 0, date(2044))},
                  SortBy::Time);
    SortEntries(list.browser);
    EXPECT_EQ(list.Order(), (std::vector<int>{4, 2, 3, 1}));
}

TEST(Sorting, DosOrderBringsBackTheScanOrder) {
    std::mt19937 rng(1);
    // The numbers are all different, so the second sort has no ties and its result cannot depend
    // on what the first one left.
    TestList list(RandomEntries(rng, 50), SortBy::Name);
    SortEntries(list.browser);
    list.browser.SortKey = SortBy::Dos;
    SortEntries(list.browser);
    std::vector<int> scan(50);
    for (int i = 0; i < 50; ++i) scan[i] = i + 1;
    EXPECT_EQ(list.Order(), scan);
}

TEST(Sorting, KeyTable) {
    EXPECT_STREQ(SortKeyName(SortBy::Dos), " DOS");
    EXPECT_STREQ(SortKeyName(SortBy::Time), " TIME");
    EXPECT_STREQ(SortKeyName(static_cast<SortBy>(9)), "");
}

}  // namespace
}  // namespace browser_test
