#include "browser/directory_scan.h"

#include <new>
#include <utility>

#include "browser/browser_paths.h"
#include "browser/browser_settings.h"
#include "browser/folder_listing.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "browser/sorting.h"
#include "dos/directory_services.h"
#include "pc/ascii.h"
#include "textscreen/string_helpers.h"

namespace browser {

namespace {

// The volume-label bit is never searched.
constexpr uint8_t UsedScanBits = dos::AnyFile & ~dos::VolumeId;
// The file pass asks for everything but directories.
constexpr uint8_t FilePassBits = dos::AnyFile & ~dos::Directory;
constexpr uint8_t DirectoryPassAttr = dos::Directory;

bool RoomForEntry(const ScanResult& scan, int64_t bytes) {
    return pc::MaxAvail() >= bytes && scan.Count < MaxEntries;
}

// The name as the list shows it: a byte the screen would take as control
// never reaches the list.
template <int N>
pc::ShortString<N> Printable(std::string_view s) {
    pc::ShortString<N> r(s);
    for (int i = 0; i < r.Length(); ++i) {
        auto c = static_cast<unsigned char>(r[i]);
        if (c < 32 || c == 127) r.Set(i, '_');
    }
    return r;
}

// One pass over the folder as the listing holds it: the folder is read once
// for both passes of a load, not searched again for each.
void ScanPassIn(ScanResult& scan, FolderListing& listing, const pc::ShortString<80>& directory,
                const pc::String255& mask, uint8_t attributes, bool shortBefore) {
    // A pass starts only with room for more than one entry, found or not.
    if (pc::MaxAvail() < ScanStartBytes) {
        scan.OutOfMemory = true;
        return;
    }
    PassSearch search;
    if (FirstMatch(listing, directory.Str(), mask.Str(), attributes, search) != 0) return;
    AddEntry(scan, search.Found, attributes);
    while (search.Found.Error == 0 && !shortBefore && !scan.OutOfMemory) {
        // Less than an entry's room left: the scan stops short before it
        // knows whether another entry would have come.
        if (pc::MaxAvail() < EntryBytes) {
            scan.OutOfMemory = true;
            return;
        }
        NextMatch(search);
        AddEntry(scan, search.Found, attributes);
    }
}

}  // namespace

void SplitSpec(DirBrowser& b) {
    const pc::ShortString<80>& spec = b.Spec;
    int lastBackslash = textscreen::LastCharPos('\\', spec);
    int colon = spec.Find(':') + 1;
    if (lastBackslash == 0 && colon == 0) {
        b.Mask = spec;
        b.Directory = AddBackslash(b.StartDir);
    } else if (lastBackslash == spec.Length()) {
        b.Mask = "*.*";
        b.Directory = spec;
    } else if (lastBackslash == 0 && colon == 2) {
        b.Mask = spec.View().substr(2);
        char letter = pc::UpperAscii(spec[0]);
        pc::String255 dir;
        // Only a letter names a drive; anything else would ask for the current one.
        if (letter >= 'A' && letter <= 'Z' && dos::GetDir(letter - 'A' + 1, dir) == 0)
            b.Directory = AddBackslash(dir);
        else
            b.Directory = AddBackslash(b.StartDir);
    } else {
        b.Mask = spec.View().substr(static_cast<size_t>(lastBackslash)).substr(0, 12);
        b.Directory = spec.View().substr(0, static_cast<size_t>(lastBackslash));
    }
}

void FreeList(DirBrowser& b) {
    pc::Release(b.ListMark);
    b.List.clear();
    b.Count = 0;
    b.DirCount = 0;
    b.TotalBytes = 0;
}

void ReloadList(DirBrowser& b) {
    FreeList(b);
    LoadDirectory(b);
}

ScanResult ScanDirectory(const pc::ShortString<80>& directory, const pc::ShortString<80>& mask,
                         bool shortBefore) {
    const BrowserSettings& s = Settings();
    uint8_t m = s.ScanAttr & UsedScanBits;
    ScanResult scan;
    FolderListing listing;
    if ((s.DirChangeEnabled || s.ReturnDirectory) && (m & dos::Directory)) {
        ScanPassIn(scan, listing, directory, "*.*", DirectoryPassAttr, shortBefore);
        if (m != DirectoryPassAttr)
            ScanPassIn(scan, listing, directory, mask, m & FilePassBits, shortBefore);
    } else {
        ScanPassIn(scan, listing, directory, mask, m & FilePassBits, shortBefore);
    }
    return scan;
}

bool LoadDirectory(DirBrowser& b) {
    DrawListBox(b);
    b.ListMark = pc::Mark();
    // It stays until the list or the no-files notice is drawn over it.
    PutListNotice(b, ReadingNotice, true);
    ScanResult scan = ScanDirectory(b.Directory, b.Mask, b.OutOfMemory);
    b.List = std::move(scan.List);
    b.Count = scan.Count;
    b.DirCount = scan.DirCount;
    b.TotalBytes = scan.TotalBytes;
    b.OutOfMemory = b.OutOfMemory || scan.OutOfMemory;
    DrawHeader(b);
    if (b.SortKey != SortBy::Dos) SortEntries(b);
    if (b.Count == 0)
        PutListNotice(b, NoFilesNotice, false);
    else
        GoTop(b);
    return !scan.OutOfMemory;
}

void ScanPass(ScanResult& scan, const pc::ShortString<80>& directory, const pc::String255& mask,
              uint8_t attributes, bool shortBefore) {
    FolderListing listing;
    ScanPassIn(scan, listing, directory, mask, attributes, shortBefore);
}

bool Listed(const dos::SearchRec& found, uint8_t attributes) {
    if (found.Error != 0) return false;
    if (attributes == DirectoryPassAttr && found.Attr != dos::Directory) return false;
    return found.Name != ".";
}

void AddEntry(ScanResult& scan, const dos::SearchRec& found, uint8_t attributes,
              int64_t roomBytes) {
    if (!Listed(found, attributes)) return;
    void* block = RoomForEntry(scan, roomBytes) ? pc::GetMem(EntryBytes) : nullptr;
    if (!block) {
        scan.OutOfMemory = true;
        return;
    }
    auto* entry = new (block) FileEntry();
    FillEntry(scan, *entry, found);
    scan.List.push_back(entry);
    scan.LastAdded = entry;
}

void FillEntry(ScanResult& scan, FileEntry& entry, const dos::SearchRec& found) {
    entry.Attr = found.Attr;
    entry.Time = found.Time;
    entry.Size = found.Size;
    std::string_view name = found.Name.View();
    if (name == "..") {
        entry.Name = "..";
        entry.Ext.Clear();
    } else if (size_t dot = name.find('.'); dot == std::string_view::npos) {
        entry.Name = Printable<8>(name);
        entry.Ext.Clear();
    } else {
        entry.Name = Printable<8>(name.substr(0, dot));
        entry.Ext = Printable<3>(name.substr(dot + 1));
    }
    entry.DosIndex = static_cast<uint16_t>(scan.Count + 1);
    scan.TotalBytes += entry.Size;
    ++scan.Count;
    if (entry.Attr == dos::Directory) ++scan.DirCount;
}

}  // namespace browser
