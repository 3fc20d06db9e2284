/*
 * Makes and removes temporary folders for tests, and has helpers for a listening Unix socket and
 * for reading a file whole. Make drops the folder it held, lets mkdtemp create one with a unique
 * name and keeps its canonical path; Remove and a failed Make both hand their folder to
 * RemoveTree. Removal ignores its error codes, so a tree that cannot be deleted goes unreported.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

bool TempFolder::Make(std::string_view prefix) {
    Remove();
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) return false;
    std::string pattern = (base / (std::string(prefix) + ".XXXXXX")).string();
    // mkdtemp writes the chosen letters over the X's in place, so afterwards pattern is the
    // folder's real name.
    if (!::mkdtemp(pattern.data())) return false;
    path_ = fs::canonical(pattern, error);
    if (error) {
        // path_ holds no usable path here, so the folder just made can only be removed by its
        // pattern name.
        RemoveTree(pattern);
        path_.clear();
        return false;
    }
    return true;
}

void TempFolder::Remove() {
    if (path_.empty()) return;
    RemoveTree(path_);
    path_.clear();
}

void RemoveTree(const fs::path& root) {
    std::error_code ignored;
    // symlink_status does not follow a link, so a link to a folder is removed as a link. A missing
    // root also ends here.
    if (!fs::is_directory(fs::symlink_status(root, ignored))) {
        fs::remove(root, ignored);
        return;
    }
    // The iterator enters a folder only after handing it out, so each one
    // is readable again by the time it is entered.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    const auto options = fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(root, options, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (fs::is_directory(it->symlink_status(ignored)))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

int ListeningSocket(const std::filesystem::path& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // An equal size is refused too: the zeroed sun_path must keep a byte for the terminating zero.
    if (name.size() >= sizeof address.sun_path) return -1;
    name.copy(address.sun_path, name.size());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
