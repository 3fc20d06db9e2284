#include "dos/dos_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/dos_time.h"
#include "dos/host_folder.h"
#include "pc/ascii.h"

namespace dos {

namespace {

// Whatever has no case here, such as too many open files, comes back as access denied.
int ErrorFromErrno(int e) {
    switch (e) {
        case ENOENT:
            return ErrFileNotFound;
        case ENOTDIR:
            return ErrPathNotFound;
        case EXDEV:
            return ErrNotSameDevice;
        default:
            return ErrAccessDenied;
    }
}

// Follows symbolic links, so it describes the target and fails for a link that leads nowhere.
bool StatHost(const std::string& path, struct stat& st) {
    return stat(path.c_str(), &st) == 0;
}

// Read-only by the mode bits, so it holds for root as well.
bool ReadOnlyHost(const struct stat& st) {
    return !(st.st_mode & S_IWUSR);
}

// Opens without waiting (a FIFO with no writer, a terminal) and keeps only a
// regular file, checked on what was opened so nothing can swap it in between.
int OpenHost(const std::string& hostPath, int flags, int mode, DosFile& file) {
    int fd;
    do {
        fd = open(hostPath.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return ErrorFromErrno(errno);
    struct stat st = {};
    const int flagsNow = fcntl(fd, F_GETFL);
    // O_NONBLOCK was wanted for the open alone; it is taken off again so that later reads and
    // writes behave as usual.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flagsNow < 0 ||
        fcntl(fd, F_SETFL, flagsNow & ~O_NONBLOCK) != 0) {
        close(fd);
        return ErrAccessDenied;
    }
    // The old handle is closed only now, so a failed open leaves the caller's file as it was.
    CloseFile(file);
    file.handle = fd;
    file.mode = mode;
    return ErrNone;
}

// Syncing a file does not by itself secure its name; the folder that holds the entry needs its own
// fsync after a link or rename.
bool SyncFolder(const std::string& hostFolder) {
    int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// "/a/b" gives "/a"; "/b" and a name without a slash give "/".
std::string HostFolderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

// A free name of 8 hex digits in the folder, as a DOS name too; false after
// many tries. make is called with the host path and says whether it took it.
template <typename Make>
bool WithTempName(const std::string& hostFolder, std::string& name, Make make) {
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // The clock and the process number make it unlikely that two processes start with the same
    // name.
    uint32_t seed = static_cast<uint32_t>(now.tv_nsec) ^ (static_cast<uint32_t>(getpid()) << 12);
    for (uint32_t attempt = 0; attempt < 1000; ++attempt) {
        char buffer[16];
        // Attempt 0 uses the seed itself. The unsigned sum wraps at 32 bits, and as the multiplier
        // is odd, no name repeats within the 1000 attempts.
        std::snprintf(buffer, sizeof buffer, "%08X",
                      static_cast<unsigned>(seed + attempt * 2654435761u));
        std::string ignored;
        // A name the folder already shows (as an alias too) is not free.
        if (FindHostName(hostFolder, buffer, ignored)) continue;
        name = buffer;
        if (make(JoinHost(hostFolder, name))) return true;
        // make must leave errno as its failing call set it: EEXIST means that somebody took the
        // name after the check, so the next one is tried, and any other error ends the search.
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// The name a new file of a copy has between its completion and taking the
// target's place (or all along, where there are no unnamed files): the
// copier's process number in it, so a later copy can tell one a killed copy
// left behind. ".$$$" is DOS's own mark of a temporary file.
std::string CopyTempName(long pid) {
    char name[16];
    // Process 4660 gives "LC001234.$$$". The mask keeps the number at six digits, so the name
    // stays within 8.3.
    std::snprintf(name, sizeof name, "LC%06lX.$$$", pid & 0xFFFFFF);
    return name;
}

// The copier's process number of a copy's temporary name; -1 for any other name.
long CopyTempOwner(std::string_view name) {
    // Accepts exactly the form CopyTempName writes, since a name that passes may be deleted.
    if (name.size() != 12 || name.substr(0, 2) != "LC" || name.substr(8) != ".$$$") return -1;
    long pid = 0;
    for (char c : name.substr(2, 6)) {
        int digit = pc::HexDigitValue(c);
        // Lower-case digits are refused because CopyTempName writes capitals: "LC00ab12.$$$"
        // belongs to somebody else.
        if (digit < 0 || pc::UpperAscii(c) != c) return -1;
        pid = pid * 16 + digit;
    }
    return pid;
}

// Removes what copies killed before they finished left in the folder: the
// temporary files of processes that are gone. Ours is made anew.
void RemoveLeftCopies(const std::string& hostFolder) {
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir) return;
    // Masked as in CopyTempName, so that the two numbers compare equal.
    const long self = getpid() & 0xFFFFFF;
    while (const struct dirent* e = readdir(dir)) {
        long owner = CopyTempOwner(e->d_name);
        if (owner < 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH means it is
        // gone; a process of another user gives EPERM and keeps its file, as does a number that is
        // in use again.
        if (owner == self || (kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH))
            unlinkat(dirfd(dir), e->d_name, 0);
    }
    closedir(dir);
}

// Gives the unnamed file of fd the name hostPath; EEXIST when it is taken.
bool LinkUnnamed(int fd, const std::string& hostPath) {
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // The /proc entry is a symbolic link to the open file, so it has to be followed to link the
    // file and not the entry. linkat does not replace an existing name.
    if (linkat(AT_FDCWD, self, AT_FDCWD, hostPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    // No /proc: the descriptor itself, where the process may do that.
    return linkat(fd, "", AT_FDCWD, hostPath.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

DosFile::DosFile(DosFile&& other) noexcept
    : handle(other.handle), mode(other.mode), onReadOnlyDrive(other.onReadOnlyDrive) {
    other.handle = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        CloseFile(*this);
        handle = other.handle;
        mode = other.mode;
        onReadOnlyDrive = other.onReadOnlyDrive;
        other.handle = -1;
    }
    return *this;
}

DosFile::~DosFile() {
    CloseFile(*this);
}

int OpenFile(std::string_view path, int mode, DosFile& file) {
    if (mode < OpenRead || mode > OpenReadWrite) return ErrInvalidFunction;
    ResolvedPath r;
    int error = ResolvePath(path, r);
    if (error != ErrNone) return error;
    if (!r.exists) return ErrFileNotFound;
    // As on a write-protected disk, a file opened to read and write (the run
    // time's default, which readers use too) opens and only its writes fail;
    // opened to write alone it could do nothing, and is refused at once.
    const bool readOnlyDrive = DriveReadOnly(r.drive);
    if (mode == OpenWrite && readOnlyDrive) return ErrAccessDenied;
    int flags =
        mode == OpenRead || readOnlyDrive ? O_RDONLY : (mode == OpenWrite ? O_WRONLY : O_RDWR);
    DosFile opened;
    error = OpenHost(r.hostPath, flags, mode, opened);
    if (error != ErrNone) return error;
    opened.onReadOnlyDrive = readOnlyDrive;
    struct stat st = {};
    if (mode != OpenRead && (fstat(opened.handle, &st) != 0 || ReadOnlyHost(st)))
        return ErrAccessDenied;
    file = std::move(opened);
    return ErrNone;
}

int CreateFile(std::string_view path, DosFile& file) {
    ResolvedPath r;
    int error = ResolvePath(path, r);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrPathNotFound : error;
    if (r.isRoot || DriveReadOnly(r.drive)) return ErrAccessDenied;
    struct stat st = {};
    if (r.exists && StatHost(r.hostPath, st) && (S_ISDIR(st.st_mode) || ReadOnlyHost(st)))
        return ErrAccessDenied;
    DosFile opened;
    error = OpenHost(r.hostPath, O_RDWR | O_CREAT, OpenReadWrite, opened);
    if (error != ErrNone) return error;
    // Emptied only once it is known to be a regular file.
    if (ftruncate(opened.handle, 0) != 0) return ErrAccessDenied;
    file = std::move(opened);
    return ErrNone;
}

int CreateTempFile(std::string_view folder, DosFile& file, pc::String255& path) {
    ResolvedPath r;
    int error = ResolvePath(folder, r);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrPathNotFound : error;
    if (!r.exists || !IsHostFolder(r.hostPath)) return ErrPathNotFound;
    if (DriveReadOnly(r.drive)) return ErrAccessDenied;
    std::string name;
    error = ErrAccessDenied;
    auto make = [&](const std::string& hostPath) {
        error = OpenHost(hostPath, O_RDWR | O_CREAT | O_EXCL, OpenReadWrite, file);
        return error == ErrNone;
    };
    if (!WithTempName(r.hostPath, name, make)) return error == ErrNone ? ErrAccessDenied : error;
    std::string dosPath = r.dosPath;
    if (dosPath.back() != '\\') dosPath += '\\';
    path = dosPath + name;
    return ErrNone;
}

NewFile::~NewFile() {
    DiscardNewFile(*this);
}

int CreateNewFile(std::string_view target, NewFile& created, bool unnamed) {
    DiscardNewFile(created);
    ResolvedPath r;
    int error = ResolvePath(target, r);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrPathNotFound : error;
    if (r.isRoot || DriveReadOnly(r.drive)) return ErrAccessDenied;
    created.hostFolder = HostFolderOf(r.hostPath);
    RemoveLeftCopies(created.hostFolder);
    if (unnamed) {
        int fd = open(created.hostFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        // Naming it later needs /proc, or the right to link a descriptor.
        if (fd >= 0 && (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0)) {
            created.file.handle = fd;
            created.file.mode = OpenReadWrite;
            return ErrNone;
        }
        if (fd >= 0) close(fd);
        // File systems without unnamed files say so in one of these ways.
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT && errno != EINVAL)
            return ErrorFromErrno(errno);
    }
    const std::string hostPath = JoinHost(created.hostFolder, CopyTempName(getpid()));
    error = OpenHost(hostPath, O_RDWR | O_CREAT | O_EXCL, OpenReadWrite, created.file);
    if (error == ErrNone) created.tempHost = hostPath;
    return error;
}

// PlaceNewFile syncs only the folder, so a caller who needs the contents on disk before the name
// appears calls this first.
int CommitFile(DosFile& file) {
    if (!file.IsOpen()) return ErrInvalidHandle;
    if (fsync(file.handle) != 0) return ErrAccessDenied;
    return ErrNone;
}

int PlaceNewFile(NewFile& created, std::string_view target) {
    if (!created.file.IsOpen()) return ErrInvalidHandle;
    ResolvedPath r;
    int error = ResolvePath(target, r);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrAccessDenied : error;
    if (r.isRoot || HostFolderOf(r.hostPath) != created.hostFolder) return ErrNotSameDevice;
    if (DriveReadOnly(r.drive)) return ErrAccessDenied;
    struct stat st = {};
    bool replacing = r.exists && StatHost(r.hostPath, st);
    if (replacing && (!S_ISREG(st.st_mode) || ReadOnlyHost(st))) return ErrAccessDenied;
    if (replacing && fchmod(created.file.handle, st.st_mode & 07777) != 0)
        return ErrorFromErrno(errno);
    const int fd = created.file.handle;
    if (created.tempHost.empty()) {
        if (!replacing && LinkUnnamed(fd, r.hostPath)) {
            CloseFile(created.file);
            SyncFolder(created.hostFolder);
            return ErrNone;
        }
        if (!replacing && errno != EEXIST) return ErrorFromErrno(errno);
        // A name of its own first (a kill before the rename leaves it for
        // the next copy to remove); the rename then replaces the target whole.
        const std::string hostPath = JoinHost(created.hostFolder, CopyTempName(getpid()));
        if (!LinkUnnamed(fd, hostPath)) return ErrorFromErrno(errno);
        created.tempHost = hostPath;
    }
    if (rename(created.tempHost.c_str(), r.hostPath.c_str()) != 0) return ErrorFromErrno(errno);
    created.tempHost.clear();
    CloseFile(created.file);
    // The rename stands whether or not the folder reaches the disk now.
    SyncFolder(created.hostFolder);
    return ErrNone;
}

// Closing is enough for an unnamed file; a named one is unlinked too. After PlaceNewFile
// succeeded, or on a second call, there is nothing left to do.
void DiscardNewFile(NewFile& created) {
    if (created.file.IsOpen()) CloseFile(created.file);
    if (!created.tempHost.empty()) unlink(created.tempHost.c_str());
    created.tempHost.clear();
}

int ReadFile(DosFile& file, void* buffer, int32_t count, int32_t& done) {
    done = 0;
    if (!file.IsOpen()) return ErrInvalidHandle;
    if (file.mode == OpenWrite || count < 0) return ErrAccessDenied;
    auto* out = static_cast<char*>(buffer);
    // read may return less than asked, so it is repeated until count or the end of the file. With
    // 500 bytes left and count 512, done becomes 500, the next read gives 0, and the result is
    // still ErrNone.
    while (done < count) {
        ssize_t n = read(file.handle, out + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrAccessDenied;
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    return ErrNone;
}

int WriteFile(DosFile& file, const void* buffer, int32_t count, int32_t& done) {
    done = 0;
    if (!file.IsOpen()) return ErrInvalidHandle;
    if (file.mode == OpenRead || file.onReadOnlyDrive || count < 0) return ErrAccessDenied;
    const auto* in = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = write(file.handle, in + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        // A full disk ends the write short, as DOS reports it.
        if (n < 0 && (errno == ENOSPC || errno == EDQUOT)) break;
        if (n < 0) return ErrAccessDenied;
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    return ErrNone;
}

// A position past the end is accepted; the file grows only when something is written there.
int SeekFile(DosFile& file, int32_t position) {
    if (!file.IsOpen()) return ErrInvalidHandle;
    if (position < 0) return ErrInvalidFunction;
    if (lseek(file.handle, position, SEEK_SET) < 0) return ErrAccessDenied;
    return ErrNone;
}

int FilePos(DosFile& file, int32_t& position) {
    position = 0;
    if (!file.IsOpen()) return ErrInvalidHandle;
    off_t at = lseek(file.handle, 0, SEEK_CUR);
    if (at < 0) return ErrAccessDenied;
    // Capped at the largest 32-bit value: an offset of 3000000000 is reported as 2147483647, not
    // as a negative number.
    position = static_cast<int32_t>(at > INT32_MAX ? INT32_MAX : at);
    return ErrNone;
}

int FileSize(DosFile& file, int32_t& size) {
    size = 0;
    if (!file.IsOpen()) return ErrInvalidHandle;
    struct stat st = {};
    if (fstat(file.handle, &st) != 0) return ErrAccessDenied;
    // Capped in the same way as the position in FilePos.
    size = static_cast<int32_t>(st.st_size > INT32_MAX ? INT32_MAX : st.st_size);
    return ErrNone;
}

int CloseFile(DosFile& file) {
    if (!file.IsOpen()) return ErrInvalidHandle;
    int result = close(file.handle);
    // Cleared even if close reports an error: Linux has released the descriptor by then, and its
    // number may soon belong to another file that a second close would hit.
    file.handle = -1;
    return result == 0 || errno == EINTR ? ErrNone : ErrAccessDenied;
}

int GetFileTime(DosFile& file, uint32_t& packed) {
    packed = 0;
    if (!file.IsOpen()) return ErrInvalidHandle;
    struct stat st = {};
    if (fstat(file.handle, &st) != 0) return ErrAccessDenied;
    packed = HostTimeToDos(st.st_mtime);
    return ErrNone;
}

int SetFileTime(DosFile& file, uint32_t packed) {
    if (!file.IsOpen()) return ErrInvalidHandle;
    if (file.onReadOnlyDrive) return ErrAccessDenied;
    DateTime t = UnpackTime(packed);
    struct tm local = {};
    local.tm_year = t.Year - 1900;
    local.tm_mon = t.Month - 1;
    local.tm_mday = t.Day;
    local.tm_hour = t.Hour;
    local.tm_min = t.Min;
    local.tm_sec = t.Sec;
    local.tm_isdst = -1;
    time_t when = mktime(&local);
    if (when == static_cast<time_t>(-1)) return ErrInvalidFunction;
    struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    if (futimens(file.handle, times) != 0) return ErrAccessDenied;
    return ErrNone;
}

int DeleteFile(std::string_view path) {
    ResolvedPath r;
    int error = ResolvePath(path, r);
    if (error != ErrNone) return error;
    if (!r.exists) return ErrFileNotFound;
    if (DriveReadOnly(r.drive)) return ErrAccessDenied;
    struct stat st = {};
    if (lstat(r.hostPath.c_str(), &st) != 0) return ErrFileNotFound;
    struct stat target = {};
    bool followed = StatHost(r.hostPath, target);
    if (S_ISDIR(st.st_mode) || (followed && S_ISDIR(target.st_mode))) return ErrAccessDenied;
    if (ReadOnlyHost(followed ? target : st)) return ErrAccessDenied;
    if (unlink(r.hostPath.c_str()) != 0) return ErrorFromErrno(errno);
    return ErrNone;
}

int RenameFile(std::string_view from, std::string_view to) {
    ResolvedPath a, b;
    int error = ResolvePath(from, a);
    if (error != ErrNone) return error;
    if (!a.exists) return ErrFileNotFound;
    error = ResolvePath(to, b);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrAccessDenied : error;
    if (a.drive != b.drive) return ErrNotSameDevice;
    if (a.isRoot || b.isRoot || b.exists || DriveReadOnly(a.drive)) return ErrAccessDenied;
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, a.hostPath.c_str(), AT_FDCWD, b.hostPath.c_str(), RENAME_NOREPLACE) ==
        0)
        return ErrNone;
    if (errno != EINVAL && errno != ENOSYS) return ErrorFromErrno(errno);
#endif
    // A file system without no-replace renames: the check above stands.
    if (rename(a.hostPath.c_str(), b.hostPath.c_str()) != 0) return ErrorFromErrno(errno);
    return ErrNone;
}

int ReplaceFile(std::string_view from, std::string_view to) {
    ResolvedPath a, b;
    int error = ResolvePath(from, a);
    if (error != ErrNone) return error;
    if (!a.exists || a.isRoot) return ErrFileNotFound;
    error = ResolvePath(to, b);
    if (error != ErrNone) return error == ErrFileNotFound ? ErrAccessDenied : error;
    if (a.drive != b.drive) return ErrNotSameDevice;
    if (b.isRoot || DriveReadOnly(a.drive)) return ErrAccessDenied;
    struct stat st = {};
    bool replacing = b.exists && StatHost(b.hostPath, st);
    if (replacing && (!S_ISREG(st.st_mode) || ReadOnlyHost(st))) return ErrAccessDenied;
    if (replacing && chmod(a.hostPath.c_str(), st.st_mode & 07777) != 0)
        return ErrorFromErrno(errno);
    if (rename(a.hostPath.c_str(), b.hostPath.c_str()) != 0) return ErrorFromErrno(errno);
    return ErrNone;
}

bool SameFile(std::string_view a, std::string_view b) {
    ResolvedPath x, y;
    if (ResolvePath(a, x) != ErrNone || ResolvePath(b, y) != ErrNone) return false;
    if (!x.exists || !y.exists) return false;
    struct stat sx = {}, sy = {};
    if (!StatHost(x.hostPath, sx) || !StatHost(y.hostPath, sy)) return false;
    // Device and inode together identify a file, so two spellings, a symbolic link or a second
    // hard link all count as the same.
    return sx.st_dev == sy.st_dev && sx.st_ino == sy.st_ino;
}

int GetFileAttr(std::string_view path, uint8_t& attr) {
    FoundEntry entry;
    int error = GetEntryInfo(path, entry);
    // Written on failure as well; it is 0 when the path does not resolve or does not exist.
    attr = entry.Attr;
    return error;
}

}  // namespace dos
