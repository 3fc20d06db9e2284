// Sorting the list by one of five keys. The list is always sorted into
// ascending order; descending order walks it backwards.
#pragma once

#include <cstdint>

#include "browser/dir_browser.h"
#include "textscreen/key_codes.h"

namespace browser {

inline constexpr const char* SortingNotice = "...Sorting...";

// The five keys: their value, the name the help window shows, the command.
struct SortKeyInfo {
    uint8_t value;
    const char* helpName;
    uint8_t keyCode;
};
inline constexpr SortKeyInfo SortKeys[5] = {
    {SortByDos, " DOS", textscreen::KeyAltD},   {SortByName, " NAME", textscreen::KeyAltN},
    {SortByExt, " EXT", textscreen::KeyAltE},   {SortBySize, " SIZE", textscreen::KeyAltS},
    {SortByTime, " TIME", textscreen::KeyAltT},
};
// The key whose command is code, or null.
const SortKeyInfo* SortKeyForCode(uint8_t code);
// The help name of a sort key value; empty for any other value.
const char* SortKeyName(uint8_t value);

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
