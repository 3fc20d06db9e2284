/*
 * Moves whole files between disk and memory; failures return false with the path and errno's text
 * in error, and a failed write leaves the target as it was.
 */
#include "display/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/host_io.h"

namespace display {

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = pc::WriteAll(fd, bytes);
    // Kept now, as close and unlink below may change errno before the message is built.
    int savedErrno = errno;
    // mkstemp makes the file private; a dump is an ordinary file.
    if (ok) {
        // umask tells the mask only by setting one, so it is put back at once; mask 022 yields
        // 0644.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    // close can report a late write error; an earlier failure keeps its own reason.
    if (close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        error = path + ": " + std::strerror(savedErrno);
    }
    return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // A failed open leaves bytes untouched; a failed read leaves the part read so far.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

}  // namespace display
