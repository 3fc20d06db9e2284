/*
 * Owns one append-only descriptor and sends each trace line to it with its newline; fd_ at -1
 * means no trace, which makes Write and Close do nothing.
 */
#include "display/trace_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "pc/host_io.h"

namespace display {

TraceWriter::TraceWriter(TraceWriter&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TraceWriter& TraceWriter::operator=(TraceWriter&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak without this; the self check keeps a self-move
        // from closing its own file.
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool TraceWriter::Open(const std::string& path, std::string& error) {
    Close();
    if (path.empty()) return true;
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    error = "LUMI_TRACE: " + path + ": " + std::strerror(errno);
    return false;
}

void TraceWriter::Write(std::string_view line) {
    if (fd_ < 0) return;
    // One write per line: a line from another process never lands inside it.
    std::string text(line);
    text += '\n';
    pc::WriteAll(fd_, text);
}

void TraceWriter::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace display
