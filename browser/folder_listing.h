// The directory search of a list's passes. A load reads its folder once
// (every entry with its attributes) and each pass picks its matches from
// that by the DOS rules, so a folder of many files is searched once, not
// once a pass; a mask that names a folder of its own is searched directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/directory_search.h"

namespace browser {

// One folder's entries as a search for "*.*" with every attribute finds them.
struct FolderListing {
    bool Taken = false;
    std::string Folder;  // the DOS folder it was read from
    int Error = 0;       // of the search that read it
    std::vector<dos::FoundEntry> Entries;
};

// One pass's search: the entry found, as find first and find next give it.
struct PassSearch {
    dos::SearchRec Found;
    const FolderListing* Listing = nullptr;  // null: a direct DOS search
    std::string Mask;
    bool EveryName = false;  // the mask matches every name
    uint8_t Attributes = 0;
    size_t Next = 0;
};

// Whether a search with the attribute byte finds an entry of entryAttr:
// normal files always; hidden, system and directory entries only when their
// bit is in the byte; read-only and archive change nothing.
bool AttributesMatch(uint8_t entryAttr, uint8_t searchAttr);

// Find first of folder + mask with the attribute byte: 0 with the first
// match in search.Found, else the DOS error. The listing is read at the
// first call for its folder.
int FirstMatch(FolderListing& listing, const std::string& folder, const std::string& mask,
               uint8_t attributes, PassSearch& search);
// Find next: 0 with the match in search.Found, else 18.
int NextMatch(PassSearch& search);

}  // namespace browser
