/*
 * Searches a host folder by DOS mask and attributes, and describes single entries and free disk
 * space. FindFirst resolves the folder, collects all matches into rec.pending and hands out the
 * first; FindNext only steps through that list, so changes to the folder after the start do not
 * show. Both leave their result in rec.Error as well as returning it.
 */
#include "dos/directory_search.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/host_folder.h"
#include "dos/wildcard.h"

namespace dos {

namespace {

constexpr uint8_t AskedBits = Hidden | SysFile | Directory;

// An entry passes when each of its hidden, system and directory bits was asked for: a hidden
// folder needs both Hidden and Directory in searchAttr.
bool Wanted(uint8_t entryAttr, uint8_t searchAttr) {
    return (entryAttr & AskedBits & ~searchAttr) == 0;
}

// Needs next to be below pending.size(); both callers check that first.
void Take(SearchRec& rec) {
    const FoundEntry& e = rec.pending[rec.next++];
    rec.Name = e.Name;
    rec.Attr = e.Attr;
    rec.Time = e.Time;
    rec.Size = e.Size;
}

// "C:\A\*.TXT" as the folder "C:\A\" and the mask "*.TXT".
void SplitSearchPath(std::string_view path, std::string_view& folder, std::string_view& mask) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) {
        folder = path.substr(0, cut + 1);
        mask = path.substr(cut + 1);
    } else if (path.size() >= 2 && path[1] == ':') {
        // "C:*.TXT" has no separator, so the folder is "C:" and the mask "*.TXT".
        folder = path.substr(0, 2);
        mask = path.substr(2);
    } else {
        folder = {};
        mask = path;
    }
}

FoundEntry DotEntry(const char* name, const std::string& hostFolder) {
    FoundEntry e;
    e.Name = name;
    DescribeHostEntry(hostFolder, name, e);
    e.Attr = Directory;
    e.Size = 0;
    return e;
}

}  // namespace

bool MatchesEveryName(std::string_view mask) {
    // A mask position that is no "?" cannot match both of two names that
    // differ at every position.
    return MatchMask(mask, "AAAAAAAA.AAA") && MatchMask(mask, "BBBBBBBB.BBB");
}

int FindFirst(std::string_view path, uint8_t attr, SearchRec& rec) {
    rec.pending.clear();
    rec.next = 0;
    std::string_view folderPart, mask;
    SplitSearchPath(path, folderPart, mask);
    ResolvedPath folder;
    int error = ResolvePath(folderPart, folder);
    if (error == ErrNone && !(folder.exists && IsHostFolder(folder.hostPath)))
        error = ErrPathNotFound;
    // In a search the part that was resolved is the folder, so its absence is a path error; file
    // not found is kept for a mask without matches.
    if (error == ErrFileNotFound) error = ErrPathNotFound;
    if (error != ErrNone) return rec.Error = error;

    if (!folder.isRoot && (attr & Directory)) {
        for (const char* dot : {".", ".."}) {
            if (!MatchMask(mask, dot)) continue;
            // dot[1] is the terminating zero for "." and a dot for "..", which picks the path to
            // describe.
            std::string where = dot[1] ? folder.hostFolder : folder.hostPath;
            rec.pending.push_back(DotEntry(dot, where));
        }
    }
    std::vector<HostEntry> entries;
    if (!ListHostFolder(folder.hostPath, entries)) return rec.Error = ErrPathNotFound;
    // With the folder open, entries are described relative to it and no path is built for each; if
    // the open fails, the joined path serves instead.
    const int folderFd = open(folder.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    rec.pending.reserve(rec.pending.size() + entries.size());
    const bool everyName = MatchesEveryName(mask);
    HostTimeCache times;
    for (const HostEntry& host : entries) {
        if (!everyName && !MatchMask(mask, host.dos.View())) continue;
        FoundEntry e;
        e.Name = host.dos;
        const bool described =
            folderFd >= 0 ? DescribeHostEntryAt(folderFd, host.host, e, &times)
                          : DescribeHostEntry(JoinHost(folder.hostPath, host.host), host.host, e);
        // An entry that cannot be described is left out and does not fail the search.
        if (described && Wanted(e.Attr, attr)) rec.pending.push_back(e);
    }
    if (folderFd >= 0) close(folderFd);
    if (rec.pending.empty()) return rec.Error = ErrFileNotFound;
    Take(rec);
    return rec.Error = ErrNone;
}

int FindNext(SearchRec& rec) {
    // At the end the fields of the last match stay in rec; only Error changes.
    if (rec.next >= rec.pending.size()) return rec.Error = ErrNoMoreFiles;
    Take(rec);
    return rec.Error = ErrNone;
}

int GetEntryInfo(std::string_view path, FoundEntry& entry) {
    ResolvedPath resolved;
    int error = ResolvePath(path, resolved);
    if (error != ErrNone) return error;
    if (!resolved.exists) return ErrFileNotFound;
    // Reset only once the path is known to exist, so the earlier errors leave the caller's entry
    // as it was.
    entry = FoundEntry{};
    // A root has no name to look up: it is a directory with an empty name, time 0 and size 0.
    if (resolved.isRoot) {
        entry.Attr = Directory;
        return ErrNone;
    }
    entry.Name = resolved.lastName;
    std::string_view hostName = resolved.hostPath;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    hostName.remove_prefix(hostName.rfind('/') + 1);
    if (!DescribeHostEntry(resolved.hostPath, hostName, entry)) return ErrFileNotFound;
    return ErrNone;
}

int64_t DiskFree(int drive) {
    DosState& dos = Dos();
    int d = drive == 0 ? dos.currentDrive : drive - 1;
    if (d < 0 || d >= DriveCount || dos.driveRoot[d].empty()) return -1;
    struct statvfs fs = {};
    if (statvfs(dos.driveRoot[d].c_str(), &fs) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize; both are widened
    // before multiplying so large disks do not overflow.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

}  // namespace dos
