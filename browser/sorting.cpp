#include "browser/sorting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "textscreen/screen_primitives.h"

namespace browser {

const SortKeyInfo* SortKeyForCode(uint8_t code) {
    for (const SortKeyInfo& key : SortKeys)
        if (key.keyCode == code) return &key;
    return nullptr;
}

const char* SortKeyName(uint8_t value) {
    for (const SortKeyInfo& key : SortKeys)
        if (key.value == value) return key.helpName;
    return "";
}

bool SortsAfter(const DirBrowser& browser, const FileEntry& a, const FileEntry& b) {
    switch (browser.SortKey) {
        case SortByDos:
            return a.DosIndex > b.DosIndex;
        case SortByName:
            if (a.Name == b.Name) return a.Ext > b.Ext;
            return a.Name > b.Name;
        case SortByExt:
            if (a.Ext == b.Ext) return a.Name > b.Name;
            return a.Ext > b.Ext;
        case SortBySize:
            return a.Size > b.Size;
        case SortByTime:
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

// Keys that no two entries of a list share as a rule: the search order, and
// name and extension (a folder holds each DOS name once).
bool KeyUsuallyDistinct(uint8_t key) {
    return key == SortByDos || key == SortByName || key == SortByExt;
}

// With every key distinct there is one ascending order, whatever procedure
// reaches it: a plain sort gives it at once. False, with the list as it
// was, when two entries share a key (their order is the passes' to say).
bool SortDistinctKeys(DirBrowser& browser) {
    std::vector<FileEntry*>& list = browser.List;
    std::vector<FileEntry> sorted;
    sorted.reserve(list.size());
    for (const FileEntry* e : list) sorted.push_back(*e);
    auto before = [&browser](const FileEntry& x, const FileEntry& y) {
        return SortsAfter(browser, y, x);
    };
    std::sort(sorted.begin(), sorted.end(), before);
    for (size_t i = 1; i < sorted.size(); ++i)
        if (!before(sorted[i - 1], sorted[i])) return false;
    for (size_t i = 0; i < sorted.size(); ++i) *list[i] = sorted[i];
    return true;
}

}  // namespace

void SortEntries(DirBrowser& browser) {
    if (KeyUsuallyDistinct(browser.SortKey) && SortDistinctKeys(browser)) return;
    // The passes of one gap exchange only neighbours of a chain (entries
    // gap apart) whose keys are strictly out of order, and they end when no
    // chain has such a pair: each chain is then sorted with its equal keys
    // in their old order. A stable sort of each chain leaves exactly that,
    // without the passes' quadratic worst case.
    std::vector<FileEntry*>& list = browser.List;
    const int count = static_cast<int>(list.size());
    auto before = [&browser](const FileEntry& x, const FileEntry& y) {
        return SortsAfter(browser, y, x);
    };
    std::vector<FileEntry> chain;
    chain.reserve(static_cast<size_t>(count));
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int start = 0; start < gap; ++start) {
            chain.clear();
            for (int i = start; i < count; i += gap) chain.push_back(*list[i]);
            if (std::is_sorted(chain.begin(), chain.end(), before)) continue;
            std::stable_sort(chain.begin(), chain.end(), before);
            size_t k = 0;
            for (int i = start; i < count; i += gap) *list[i] = chain[k++];
        }
    }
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
