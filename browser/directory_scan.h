// The file specification split into a directory and a mask, the scan of
// that directory into a list of entries, the load that shows it, and the
// list's freeing.
#pragma once

#include <cstdint>
#include <vector>

#include "browser/dir_browser.h"
#include "dos/directory_search.h"
#include "pc/short_string.h"

namespace browser {

// The notices the load leaves in the list area.
inline constexpr const char* ReadingNotice = "...Reading...";
inline constexpr const char* NoFilesNotice = "..No Files!..";
// The heap a scan pass wants before it searches at all.
inline constexpr int ScanStartBytes = 64;

// What a scan found: the entries on the heap in search order, their counts,
// and whether it stopped short for want of heap or entry numbers.
struct ScanResult {
    std::vector<FileEntry*> List;
    FileEntry* LastAdded = nullptr;
    uint16_t Count = 0;
    uint16_t DirCount = 0;  // entries whose attribute is exactly 16
    int64_t TotalBytes = 0;
    bool OutOfMemory = false;
};

// Directory and Mask from Spec: a bare mask (in the start directory), a path
// ending in "\" (all files), a drive and mask (in that drive's current
// directory), or a path and a mask of at most 12 characters.
void SplitSpec(DirBrowser& browser);
// The entries of directory that the settings list: subdirectories first
// (when directory changes or directory results are allowed), then the files
// of mask. Draws nothing. shortBefore: an earlier scan of this browse ran
// out of memory, so each pass stops after the first entry it finds.
ScanResult ScanDirectory(const pc::ShortString<80>& directory, const pc::ShortString<80>& mask,
                         bool shortBefore);
// Builds and shows a new list: the empty box, the reading notice, the scan,
// the header, the sort unless the key is DOS order, and the first page or
// the no-files notice. The caller has freed the old list. False when the
// scan ran out of memory (OutOfMemory of the browse is then set too).
bool LoadDirectory(DirBrowser& browser);
// One directory search of directory + mask that appends what it finds.
// Sets OutOfMemory and stops when the heap runs short (under 64 bytes as
// the pass starts, under 32 after an entry, whether or not more would come)
// or an entry found has no number left. With shortBefore, or OutOfMemory
// already set, it stops after the first entry the search reports.
void ScanPass(ScanResult& scan, const pc::ShortString<80>& directory, const pc::String255& mask,
              uint8_t attributes, bool shortBefore = false);
// Whether the list takes what the search found: not ".", not a search
// error, and in the directory pass (attributes exactly 16) a plain directory.
bool Listed(const dos::SearchRec& found, uint8_t attributes);
// Appends a listed entry when roomBytes of heap are free and the entry
// numbers allow; otherwise sets OutOfMemory.
void AddEntry(ScanResult& scan, const dos::SearchRec& found, uint8_t attributes,
              int64_t roomBytes = EntryBytes);
// The new entry's data from the search, and the scan's counts.
void FillEntry(ScanResult& scan, FileEntry& entry, const dos::SearchRec& found);
// Frees every entry at once (back to ListMark) and empties the list.
void FreeList(DirBrowser& browser);
// The list read again: the old one freed, then LoadDirectory's new one.
void ReloadList(DirBrowser& browser);

}  // namespace browser
