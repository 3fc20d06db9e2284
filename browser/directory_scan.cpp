#include "browser/directory_scan.h"

#include <new>

#include "browser/browser_paths.h"
#include "browser/browser_settings.h"
#include "browser/folder_listing.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "browser/sorting.h"
#include "dos/directory_services.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/string_helpers.h"

namespace browser {

namespace {

constexpr uint8_t UsedScanBits = 0x37;  // the volume-label bit is never searched
constexpr uint8_t FilePassBits = 0x2F;  // everything but the directory bit
constexpr uint8_t DirectoryPassAttr = 0x10;

bool RoomForEntry(const DirBrowser& b, int64_t bytes) {
    return pc::MaxAvail() >= bytes && b.Count < MaxEntries;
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
void ScanPassIn(DirBrowser& b, FolderListing& listing, const pc::String255& mask,
                uint8_t attributes) {
    BrowserSettings& s = Settings();
    textscreen::PutTextAttr(
        b.Left + 2, b.ListTop + 1,
        textscreen::MakeAttr(static_cast<uint8_t>(s.ListFore + 128), s.ListBack), ReadingNotice);
    PassSearch search;
    if (FirstMatch(listing, b.Directory.Str(), mask.Str(), attributes, search) != 0) return;
    // The first entry of a pass wants more room than the ones after it.
    int before = b.Count;
    auto room = [&b, before] { return b.Count == before ? ScanStartBytes : EntryBytes; };
    AddEntry(b, search.Found, attributes, room());
    while (search.Found.Error == 0 && !s.OutOfMemory) {
        NextMatch(search);
        AddEntry(b, search.Found, attributes, room());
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
        char letter = spec[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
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
    b.LastAdded = nullptr;
    b.Count = 0;
    b.DirCount = 0;
    b.TotalBytes = 0;
}

void LoadDirectory(DirBrowser& b) {
    BrowserSettings& s = Settings();
    uint8_t m = s.ScanAttr & UsedScanBits;
    DrawListBox(b);
    b.List.clear();
    b.LastAdded = nullptr;
    b.Count = 0;
    b.TotalBytes = 0;
    b.DirCount = 0;
    b.ListMark = pc::Mark();
    FolderListing listing;
    if ((s.DirChangeEnabled || s.ReturnDirectory) && (m & AttrDirectory)) {
        ScanPassIn(b, listing, "*.*", DirectoryPassAttr);
        if (m != DirectoryPassAttr) ScanPassIn(b, listing, b.Mask, m & FilePassBits);
    } else {
        ScanPassIn(b, listing, b.Mask, m & FilePassBits);
    }
    DrawHeader(b);
    if (b.SortKey != SortByDos) SortEntries(b);
    if (b.Count == 0)
        textscreen::PutTextAttr(b.Left + 2, b.ListTop + 1,
                                textscreen::MakeAttr(s.ListFore, s.ListBack), NoFilesNotice);
    else
        GoTop(b);
}

void ScanPass(DirBrowser& b, const pc::String255& mask, uint8_t attributes) {
    FolderListing listing;
    ScanPassIn(b, listing, mask, attributes);
}

bool Listed(const dos::SearchRec& found, uint8_t attributes) {
    if (found.Error != 0) return false;
    if (attributes == DirectoryPassAttr && found.Attr != AttrDirectory) return false;
    return found.Name != ".";
}

void AddEntry(DirBrowser& b, const dos::SearchRec& found, uint8_t attributes, int64_t roomBytes) {
    if (!Listed(found, attributes)) return;
    // Out of memory only when an entry was found that does not fit: a list
    // that ends with the heap is complete.
    void* block = RoomForEntry(b, roomBytes) ? pc::GetMem(EntryBytes) : nullptr;
    if (!block) {
        Settings().OutOfMemory = true;
        return;
    }
    auto* entry = new (block) FileEntry();
    FillEntry(b, *entry, found);
    b.List.push_back(entry);
    b.LastAdded = entry;
}

void FillEntry(DirBrowser& b, FileEntry& entry, const dos::SearchRec& found) {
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
    entry.DosIndex = static_cast<uint16_t>(b.Count + 1);
    b.TotalBytes += entry.Size;
    ++b.Count;
    if (entry.Attr == AttrDirectory) ++b.DirCount;
}

}  // namespace browser
