// One entry of the browser's file list, and the state of one browse.
#pragma once

#include <cstdint>
#include <vector>

#include "dos/file_attributes.h"
#include "pc/heap.h"
#include "pc/short_string.h"

namespace browser {

// What a list entry costs of the heap budget, as DOS counted it.
inline constexpr int EntryBytes = 32;
// Entry numbers are signed 16 bits: a scan stops there as out of memory.
inline constexpr int MaxEntries = 32767;

// The sort keys, numbered as StartSortKey numbers them; any other value
// sorts nothing.
enum class SortBy : uint8_t { Dos = 1, Name = 2, Ext = 3, Size = 4, Time = 5 };

// One file or directory of the list, on the heap. The sort exchanges these
// fields between entries; an entry's place in the list never changes.
struct FileEntry {
    pc::ShortString<8> Name;  // ".." for the parent entry
    pc::ShortString<3> Ext;   // without the dot
    uint8_t Attr = 0;
    uint16_t DosIndex = 0;  // 1-based place in which the scan appended it
    int32_t Size = 0;
    uint32_t Time = 0;  // DOS packed date (high word) and time
};
static_assert(sizeof(FileEntry) <= EntryBytes, "an entry fits its heap block");

// Result codes of a browse, the 16-bit word its caller receives: the
// numbers are part of the interface.
enum class BrowseResult : uint16_t {
    Chosen = 0,         // a name is in ResultName
    Left = 1,           // Esc, Space or the right button
    NoMemory = 2,       // the screen copy or the first load did not fit
    NothingChosen = 3,  // an empty list given up at the no-files prompt
    NoStartDir = 99,    // the current directory could not be read
};

struct DirBrowser {
    bool Ascending = true;
    SortBy SortKey = SortBy::Dos;
    uint8_t SavedCursor[4] = {};  // column, row, shape start, shape end
    void* SavedScreen = nullptr;
    pc::HeapMark ListMark = 0;   // before the list: going back frees it
    pc::HeapMark EntryMark = 0;  // at the start: going back frees everything
    // Sum of every entry's size; 64 bits, so a list of big files is not
    // shown a negative count.
    int64_t TotalBytes = 0;
    uint16_t DirCount = 0;  // entries whose attribute is exactly 16
    uint16_t Count = 0;
    pc::ShortString<80> ResultName;
    // The list from head to tail. The entries live on the heap; the sort
    // exchanges their data and never reorders this table.
    std::vector<FileEntry*> List;
    pc::ShortString<80> Mask;
    pc::ShortString<80> Directory;  // ends with "\", or empty for the current one
    bool Detailed = false;
    bool Zoomed = false;
    // Entry numbers in display order, 1-based.
    int Current = 1;
    int LastShown = 0;
    int FirstShown = 1;
    int Columns = 1;
    pc::ShortString<80> StartDir;
    int ShortBottom = 0;
    int Rows = 8;
    int Bottom = 0;
    int ListTop = 0;  // separator row under the header; Top without a header
    int Top = 0;
    int Right = 0;
    int Left = 0;
    pc::ShortString<80> Spec;

    BrowseResult ResultCode = BrowseResult::Chosen;
    bool Finished = false;  // a command ended browsing
    // Set when the screen copy or a scan did not fit; it stays for the
    // rest of the browse, so every later scan pass stops after one entry.
    bool OutOfMemory = false;

    FileEntry* Head() const { return List.empty() ? nullptr : List.front(); }
    FileEntry* Tail() const { return List.empty() ? nullptr : List.back(); }
};

}  // namespace browser
