// Sorting the list by one of five keys. The list is always sorted into
// ascending order; descending order walks it backwards.
#pragma once

#include "browser/dir_browser.h"

namespace browser {

inline constexpr const char* SortingNotice = "...Sorting...";

// The five keys and the names the help window shows for them; the keys
// that choose them are in the command table.
struct SortKeyInfo {
    SortBy value;
    const char* helpName;
};
inline constexpr SortKeyInfo SortKeys[5] = {
    {SortBy::Dos, " DOS"},   {SortBy::Name, " NAME"}, {SortBy::Ext, " EXT"},
    {SortBy::Size, " SIZE"}, {SortBy::Time, " TIME"},
};
// The help name of a sort key value; empty for any other value.
const char* SortKeyName(SortBy value);

// Whether a belongs after b under the browser's key (only a strictly greater
// key; any other key value: never).
bool SortsAfter(const DirBrowser& browser, const FileEntry& a, const FileEntry& b);
// Exchanges the data of two entries; their places in the list stay.
void SwapEntries(FileEntry& a, FileEntry& b);
// The exchange sort with halving gaps: for each gap (Count div 2, halved down
// to 1), passes over the list until one exchanges nothing.
void SortEntries(DirBrowser& browser);
// The sort as the user sees it: the list area blanked, the notice, the sort,
// the first page.
void ResortList(DirBrowser& browser);

}  // namespace browser
