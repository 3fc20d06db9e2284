// The trace of LUMI_TRACE: tones, mode sets and program executions, one a
// line, appended to a file both backends open the same way.
#pragma once

#include <string>
#include <string_view>

namespace display {

// Opened at start-up, so a file that cannot be written is reported before
// anything runs; every line goes to the file as it comes (O_APPEND), so
// child programs tracing into the same file keep the order. Closed with it.
class TraceWriter {
  public:
    TraceWriter() = default;
    TraceWriter(TraceWriter&& other) noexcept;
    TraceWriter& operator=(TraceWriter&& other) noexcept;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter() { Close(); }

    // Opens path for appending, creating it; an empty path means no trace.
    // False, with "LUMI_TRACE: path: reason" in error, when it cannot be.
    bool Open(const std::string& path, std::string& error);
    // One line, its line end added; nothing without a trace.
    void Write(std::string_view line);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace display
