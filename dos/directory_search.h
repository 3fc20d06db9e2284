// Find first / find next: the DOS directory search with an attribute byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/dos_names.h"
#include "dos/file_attributes.h"

namespace dos {

struct FoundEntry {
    DosName Name;
    uint8_t Attr = 0;
    uint32_t Time = 0;
    int32_t Size = 0;
};

struct SearchRec {
    DosName Name;       // "NAME.EXT"
    uint8_t Attr = 0;   // ReadOnly | Hidden | SysFile | Directory | Archive
    uint32_t Time = 0;  // packed DOS date and time
    int32_t Size = 0;   // 0 for directories; at most 2^31-1
    int Error = 0;      // the DOS error code of the last FindFirst/FindNext
    // The rest of the search, taken when it started.
    std::vector<FoundEntry> pending;
    size_t next = 0;
};

// Searches path (a folder and a mask: "C:\LOGOS\*.GIF"). Normal files
// always match; hidden, system and directory entries only when their bit is
// in attr; the read-only and archive bits change nothing; volume labels are
// never found. "." and ".." come first in every folder but a root; then the
// host folder's order. Result: 0, 2 when nothing matches in an existing
// folder, 3 for a bad path, 15 for an unmapped drive.
int FindFirst(std::string_view path, uint8_t attr, SearchRec& rec);
// The next match: 0, or 18 when there is no more.
int FindNext(SearchRec& rec);

// Whether a mask matches every DOS name ("*.*", "????????.???"), so a
// search of a big folder need not match each name.
bool MatchesEveryName(std::string_view mask);

// Attribute, size and time of one entry (the search's view of it): 0, 2, 3, 15.
int GetEntryInfo(std::string_view path, FoundEntry& entry);

// Free bytes of a drive's host file system (0 = current drive, 1 = A), or -1.
int64_t DiskFree(int drive);

}  // namespace dos
