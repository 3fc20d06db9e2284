/*
 * Answers find first and find next from one stored read of a folder. FirstMatch fills the listing
 * if needed and sets up the search; it and NextMatch then walk the entries until one passes the
 * attribute and mask tests. The search points into the listing, which must outlive it and not be
 * read anew meanwhile.
 */
#include "browser/folder_listing.h"

#include <utility>

#include "dos/dos_error.h"
#include "dos/wildcard.h"

namespace browser {

namespace {

// Read-only and archive are left out because they never keep an entry from being found.
constexpr uint8_t EveryAttribute = dos::Hidden | dos::SysFile | dos::Directory;

void Read(FolderListing& listing, const std::string& folder) {
    listing = FolderListing();
    // Set whatever the search returns, so a failed read is kept too: a later pass gets its error
    // without searching again.
    listing.Taken = true;
    listing.Folder = folder;
    dos::SearchRec rec;
    listing.Error = dos::FindFirst(folder + "*.*", EveryAttribute, rec);
    // The search holds the whole folder once it has started.
    // The first is what find first took from it; none is taken after.
    if (listing.Error == 0) listing.Entries = std::move(rec.pending);
}

bool Matches(const PassSearch& search, const dos::FoundEntry& e) {
    return AttributesMatch(e.Attr, search.Attributes) &&
           (search.EveryName || dos::MatchMask(search.Mask, e.Name.View()));
}

int Advance(PassSearch& search, int notFound) {
    const std::vector<dos::FoundEntry>& entries = search.Listing->Entries;
    while (search.Next < entries.size()) {
        // Stepping past the entry before testing it lets the next call resume after a match.
        const dos::FoundEntry& e = entries[search.Next++];
        if (Matches(search, e)) {
            search.Found.Name = e.Name;
            search.Found.Attr = e.Attr;
            search.Found.Time = e.Time;
            search.Found.Size = e.Size;
            return search.Found.Error = dos::ErrNone;
        }
    }
    return search.Found.Error = notFound;
}

}  // namespace

bool AttributesMatch(uint8_t entryAttr, uint8_t searchAttr) {
    // A hidden directory (18) searched for with 16 leaves 2, so it does not match.
    return (entryAttr & EveryAttribute & ~searchAttr) == 0;
}

int FirstMatch(FolderListing& listing, const std::string& folder, const std::string& mask,
               uint8_t attributes, PassSearch& search) {
    search = PassSearch();
    // A mask with a separator or a drive names its own folder: DOS searches
    // that one.
    if (mask.find_first_of("\\/:") != std::string::npos) {
        search.Listing = nullptr;
        return dos::FindFirst(folder + mask, attributes, search.Found);
    }
    if (!listing.Taken || listing.Folder != folder) Read(listing, folder);
    search.Listing = &listing;
    search.Mask = mask;
    search.EveryName = dos::MatchesEveryName(mask);
    search.Attributes = attributes;
    if (listing.Error != 0) return search.Found.Error = listing.Error;
    return Advance(search, dos::ErrFileNotFound);
}

int NextMatch(PassSearch& search) {
    if (!search.Listing) return dos::FindNext(search.Found);
    return Advance(search, dos::ErrNoMoreFiles);
}

}  // namespace browser
