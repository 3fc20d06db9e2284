// One host folder seen from DOS: its entries with their 8.3 names, and the
// DOS view (attribute, size, time) of one host entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "dos/directory_search.h"
#include "dos/dos_names.h"

namespace dos {

struct HostEntry {
    std::string host;
    DosName dos;
};

// The folder's entries in the host's order, "." and ".." left out.
bool ListHostFolder(const std::string& folder, std::vector<HostEntry>& entries);
// The host name behind a DOS name (case-insensitive, aliases understood).
bool FindHostName(const std::string& folder, std::string_view dosName, std::string& hostName);
// The entry a path part names, as a user may type it: the entry whose DOS
// name or alias it is (when it needs no cut to 8.3), else the host entry of
// exactly that name, else of that name but for the case of ASCII letters
// (the first in byte order), else the entry of its DOS name cut to 8.3.
// Parts with "*" or "?" name DOS names only.
bool FindTypedName(const std::string& folder, std::string_view typed, HostEntry& found);
// The DOS name a host entry of the folder shows as.
bool DosNameOf(const std::string& folder, std::string_view hostName, DosName& dosName);
// Attribute, size and time of a host entry; false when it cannot be read.
bool DescribeHostEntry(const std::string& hostPath, std::string_view hostName, FoundEntry& entry);
// The DOS times of the host times a search met last: the files of a folder
// often share their times, and the local time of each is costly.
struct HostTimeCache {
    static constexpr size_t Size = 256;
    time_t host[Size] = {};
    uint32_t dos[Size] = {};
    bool known[Size] = {};
};
// The same for an entry of a folder open as folderFd.
bool DescribeHostEntryAt(int folderFd, const std::string& hostName, FoundEntry& entry,
                         HostTimeCache* times = nullptr);
bool IsHostFolder(const std::string& hostPath);
std::string JoinHost(const std::string& folder, std::string_view name);
// The absolute host path with no link, "." or ".." left; empty when it
// does not resolve (or is empty).
std::string CanonicalHostPath(const std::string& path);

}  // namespace dos
