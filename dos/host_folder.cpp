/*
 * Lists a host folder with the DOS name of each entry, looks entries up by DOS, typed or host
 * name, and turns a host status into DOS attributes, size and time. The three lookups keep nothing
 * between calls: each lists and names the folder afresh, because names are given to the whole
 * listing at once. Both ways of describing an entry, by full path or relative to an open folder,
 * end in the same conversion; only the second can pass in a cache of converted times.
 */
#include "dos/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "dos/dos_time.h"
#include "pc/ascii.h"

namespace dos {

bool ListHostFolder(const std::string& folder, std::vector<HostEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (struct dirent* e = readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    closedir(dir);
    // Result i belongs to names[i], so nothing may reorder or drop a name between this call and
    // the pairing below.
    std::vector<DosName> dosNames = MakeDosNames(names);
    entries.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) entries.push_back({std::move(names[i]), dosNames[i]});
    return true;
}

bool FindHostName(const std::string& folder, std::string_view dosName, std::string& hostName) {
    std::vector<HostEntry> entries;
    if (!ListHostFolder(folder, entries)) return false;
    for (const HostEntry& e : entries) {
        if (pc::SameIgnoringAsciiCase(e.dos.View(), dosName)) {
            hostName = e.host;
            return true;
        }
    }
    return false;
}

bool FindTypedName(const std::string& folder, std::string_view typed, HostEntry& found) {
    std::vector<HostEntry> entries;
    if (!ListHostFolder(folder, entries)) return false;
    DosName dosName;
    bool cut = false;
    // A name that had to be cut is held back to the last return, so a host entry spelt in full
    // wins over one that merely shares the shortened form.
    const bool valid = NormalizeDosName(typed, dosName, cut);
    auto byDosName = [&] {
        for (const HostEntry& e : entries) {
            if (e.dos == dosName) {
                found = e;
                return true;
            }
        }
        return false;
    };
    // A DOS name or alias keeps meaning its entry, whatever the host holds.
    if (valid && !cut && byDosName()) return true;
    // Past this point typed is compared with host names, where "*" and "?" are ordinary
    // characters.
    if (typed.find_first_of("*?") != std::string_view::npos) return false;
    const HostEntry* best = nullptr;
    for (const HostEntry& e : entries) {
        // A typed name comes in code page 437: a host name with accents is
        // met by its spelling there.
        std::string spelt;
        // May come to view spelt, which is why spelt is declared outside the if.
        std::string_view spelling = e.host;
        if (!IsAsciiName(e.host)) spelling = spelt = Cp437Spelling(e.host);
        if (e.host == typed || spelling == typed) {
            found = e;
            return true;
        }
        // A name typed in the host's own bytes (UTF-8) meets it too.
        const bool sameName =
            pc::SameIgnoringAsciiCase(spelling, typed) || pc::SameIgnoringAsciiCase(e.host, typed);
        // Keeps the lowest in byte order, so the choice does not hang on the order readdir gives:
        // for LONGNAME.TEXT, "LongName.text" wins over "longname.text". The loop goes on, since an
        // exact match may still follow.
        if (sameName && (!best || pc::CompareBytes(e.host, best->host) < 0)) best = &e;
    }
    if (best) {
        found = *best;
        return true;
    }
    return valid && cut && byDosName();
}

bool DosNameOf(const std::string& folder, std::string_view hostName, DosName& dosName) {
    std::vector<HostEntry> entries;
    if (!ListHostFolder(folder, entries)) return false;
    for (const HostEntry& e : entries) {
        if (e.host == hostName) {
            dosName = e.dos;
            return true;
        }
    }
    return false;
}

namespace {

uint32_t DosTimeOf(time_t t, HostTimeCache* times) {
    if (!times) return HostTimeToDos(t);
    // Times 256 seconds apart share a slot: 1000 and 1256 both land in 232, and the later one
    // replaces the earlier. The unsigned cast keeps the index in range for times before 1970.
    const size_t at = static_cast<uint64_t>(t) % HostTimeCache::Size;
    // Without the known flag a fresh, zeroed slot would pass for a stored host time of 0.
    if (!times->known[at] || times->host[at] != t) {
        times->host[at] = t;
        times->dos[at] = HostTimeToDos(t);
        times->known[at] = true;
    }
    return times->dos[at];
}

// The DOS view of a host entry's status.
void DescribeStatus(const struct stat& st, std::string_view hostName, FoundEntry& entry,
                    HostTimeCache* times = nullptr) {
    uint8_t attr = 0;
    int64_t size = 0;
    if (S_ISDIR(st.st_mode)) {
        attr = Directory;
    } else {
        attr = Archive;
        if (!S_ISREG(st.st_mode)) attr |= SysFile;
        // Only the owner's write bit counts, not whether this process could write the file.
        if (!(st.st_mode & S_IWUSR)) attr |= ReadOnly;
        size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    }
    if (!hostName.empty() && hostName.front() == '.' && hostName != "." && hostName != "..")
        attr |= Hidden;
    entry.Attr = attr;
    // The DOS size is a signed 32-bit number, so a 3 GB file shows as 2147483647.
    entry.Size = static_cast<int32_t>(size > INT32_MAX ? INT32_MAX : size);
    entry.Time = DosTimeOf(st.st_mtime, times);
}

}  // namespace

bool DescribeHostEntry(const std::string& hostPath, std::string_view hostName, FoundEntry& entry) {
    struct stat st = {};
    // A dangling link is still an entry: it shows as a system file.
    if (stat(hostPath.c_str(), &st) != 0 && lstat(hostPath.c_str(), &st) != 0) return false;
    DescribeStatus(st, hostName, entry);
    return true;
}

bool DescribeHostEntryAt(int folderFd, const std::string& hostName, FoundEntry& entry,
                         HostTimeCache* times) {
    struct stat st = {};
    // Relative to the open folder, so the kernel does not walk the whole path
    // again for every entry of a big folder.
    if (fstatat(folderFd, hostName.c_str(), &st, 0) != 0 &&
        fstatat(folderFd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    DescribeStatus(st, hostName, entry, times);
    return true;
}

bool IsHostFolder(const std::string& hostPath) {
    struct stat st = {};
    return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinHost(const std::string& folder, std::string_view name) {
    std::string r = folder;
    // The root "/" already ends in a slash, so "/" and "a" give "/a", not "//a".
    if (r.empty() || r.back() != '/') r += '/';
    r += name;
    return r;
}

std::string CanonicalHostPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (path.empty() || !realpath(path.c_str(), buffer)) return {};
    return buffer;
}

}  // namespace dos
