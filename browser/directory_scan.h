// The file specification split into a directory and a mask, the scan of
// that directory into the browser's list, and the list's freeing.
#pragma once

#include <cstdint>

#include "browser/dir_browser.h"
#include "dos/directory_search.h"
#include "pc/short_string.h"

namespace browser {

// The notices the scan and the sort leave in the list area.
inline constexpr const char* ReadingNotice = "...Reading...";
inline constexpr const char* NoFilesNotice = "..No Files!..";
// The heap a scan pass wants before its first entry.
inline constexpr int ScanStartBytes = 64;

// Directory and Mask from Spec: a bare mask (in the start directory), a path
// ending in "\" (all files), a drive and mask (in that drive's current
// directory), or a path and a mask of at most 12 characters.
void SplitSpec(DirBrowser& browser);
// Draws the empty box, scans the directory (subdirectories first, when
// directory changes are allowed), draws the header, sorts unless the key is
// DOS order, and shows the first page or the no-files notice. The caller has
// freed the old list.
void LoadDirectory(DirBrowser& browser);
// One directory search of Directory + mask that appends what it finds.
// Sets OutOfMemory and stops when an entry found does not fit: the heap is
// short (64 bytes for the first entry of a pass, 32 after it) or the entry
// numbers are used up. With OutOfMemory already set, a pass stops after
// the first entry the search reports.
void ScanPass(DirBrowser& browser, const pc::String255& mask, uint8_t attributes);
// Whether the list takes what the search found: not ".", not a search
// error, and in the directory pass (attributes exactly 16) a plain directory.
bool Listed(const dos::SearchRec& found, uint8_t attributes);
// Appends a listed entry when roomBytes of heap are free and the entry
// numbers allow; otherwise sets OutOfMemory.
void AddEntry(DirBrowser& browser, const dos::SearchRec& found, uint8_t attributes,
              int64_t roomBytes = EntryBytes);
// The new entry's data from the search, and the list's counts.
void FillEntry(DirBrowser& browser, FileEntry& entry, const dos::SearchRec& found);
// Frees every entry at once (back to ListMark) and empties the list.
void FreeList(DirBrowser& browser);

}  // namespace browser
