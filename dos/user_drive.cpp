/*
 * Chooses the folder of a user's drive C from the environment and fills it from the installed
 * drive. MakeUserDrive returns at once when the folder exists; otherwise it makes the parent
 * folders, copies the tree into a temporary folder beside the target and renames that into place.
 * The helpers hand failures up as a text or an error code, and success is judged at the end by the
 * target folder being there.
 */
#include "dos/user_drive.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "dos/environment.h"
#include "dos/host_folder.h"

namespace dos {

namespace {

namespace fs = std::filesystem;

std::string Reason(std::string_view what, const std::string& path, int error) {
    std::string text(what);
    text += ' ';
    text += path;
    text += ": ";
    text += std::strerror(error);
    return text;
}

// Every folder on the way, new ones 0700 as XDG asks for data folders.
bool MakeFolders(const std::string& folder, std::string& error) {
    if (IsHostFolder(folder)) return true;
    size_t slash = folder.rfind('/');
    // Parents come first: with only /a present, /a/b/c makes /a/b, then itself. A slash at
    // position 0 ends the recursion.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), error))
        return false;
    // EEXIST passes because another process may make the folder after the check above.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = Reason("cannot make the folder", folder, errno);
        return false;
    }
    return true;
}

// A regular file's bytes into a new file (one already there is an error)
// with the source's mode. Plain reads and writes: the library's copy_file
// brings in its file streams and locales, a third of a web page's program.
bool CopyFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    struct stat status {};
    // Stays -1 when fstat fails, so the copy loop is skipped and only the input is closed.
    int out = -1;
    if (fstat(in, &status) == 0)
        out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    bool ok = out >= 0;
    char buffer[16384];
    while (ok) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // A write may take only part: if 10000 of 16384 bytes go out, the next one starts at
        // buffer + 10000 with 6384 left.
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t wrote = write(out, buffer + put, static_cast<size_t>(got - put));
            if (wrote < 0 && errno == EINTR) continue;
            ok = wrote > 0;
            put += wrote;
        }
    }
    // The mode again, which the umask may have narrowed at the open.
    if (ok) ok = fchmod(out, status.st_mode & 07777) == 0;
    // Saved now, since the closes below may change errno.
    int reason = errno;
    // Some write errors show up only at close, so a failure here fails the copy; an earlier reason
    // is kept.
    if (out >= 0 && close(out) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    close(in);
    if (!ok) ec.assign(reason, std::generic_category());
    return ok;
}

// The installed drive's folders and regular files, each writable for the user.
bool CopyDrive(const fs::path& from, const fs::path& to, std::string& error) {
    // error must be empty on entry: any text in it counts as a failure at the return. A nested
    // call reports only through error, so the text from the deepest folder is the one kept.
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        // Links are not followed, so a symbolic link is neither kind below and is left out of the
        // copy.
        fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(status)) {
            // False without an error code means the folder is already there, which is fine.
            if (!fs::create_directory(target, ec) && ec) break;
            fs::permissions(target, fs::perms::owner_all, fs::perm_options::add, ec);
            if (ec || !CopyDrive(it->path(), target, error)) break;
        } else if (fs::is_regular_file(status)) {
            if (!CopyFile(it->path(), target, ec)) break;
            // An installed file of mode 0444 becomes 0644 here.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
            if (ec) break;
        }
    }
    if (ec && error.empty()) error = Reason("cannot copy the drive into", to.string(), ec.value());
    return !ec && error.empty();
}

}  // namespace

bool UserDriveFolder(const std::vector<std::string>& environment, std::string& folder,
                     std::string& error) {
    std::string_view value;
    std::string base;
    if (FindEnvValue(environment, "XDG_DATA_HOME", value) && !value.empty() && value[0] == '/') {
        base = value;
    } else if (FindEnvValue(environment, "HOME", value) && !value.empty() && value[0] == '/') {
        base = value;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        base += "/.local/share";
    } else {
        error = "no folder for the user's drive C: HOME is not set (nor XDG_DATA_HOME)";
        return false;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    folder = base + "/lumivent/C";
    return true;
}

bool MakeUserDrive(const std::string& installedDrive, const std::string& folder,
                   std::string& error) {
    if (IsHostFolder(folder)) return true;
    if (!IsHostFolder(installedDrive)) {
        error = Reason("cannot read the installed drive", installedDrive, ENOENT);
        return false;
    }
    const std::string parent = folder.substr(0, folder.rfind('/'));
    if (!MakeFolders(parent, error)) {
        error = "cannot make the user's drive C: " + error;
        return false;
    }
    // In the same parent, so the rename need not cross file systems. mkdtemp writes the final name
    // over the X's in place.
    std::string temporary = parent + "/.C-XXXXXX";
    if (!mkdtemp(temporary.data())) {
        error = "cannot make the user's drive C: " + Reason("cannot write into", parent, errno);
        return false;
    }
    // mkdtemp makes the folder 0700; the mode set here stays with the drive after the rename.
    chmod(temporary.c_str(), 0755);
    bool copied = CopyDrive(installedDrive, temporary, error);
    if (copied && rename(temporary.c_str(), folder.c_str()) != 0) {
        // Another run may have put its copy in place first: that one counts.
        if (!IsHostFolder(folder)) error = Reason("cannot rename it to", folder, errno);
    }
    std::error_code ec;
    // Still there only after a failed copy or rename. The separate error code keeps a failed
    // cleanup from changing the result.
    if (IsHostFolder(temporary)) fs::remove_all(temporary, ec);
    if (!IsHostFolder(folder)) {
        if (error.empty()) error = Reason("cannot make", folder, ENOENT);
        error = "cannot make the user's drive C: " + error;
        return false;
    }
    // Text may be left from a failed copy while another run's drive is in place, which counts as
    // success.
    error.clear();
    return true;
}

}  // namespace dos
