// The trace writer both backends use: opened at start-up, appended to line
// by line, refused with a line that names LUMI_TRACE.
#include "display/trace_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace display {
namespace {

namespace fs = std::filesystem;

class TraceWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Make("trace"));
        dir = folder.Path();
        path = (dir / "trace.txt").string();
    }
    void TearDown() override { folder.Remove(); }

    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The descriptor of this process that has the trace file open, or -1.
    int OpenDescriptor() const {
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            fs::path target = fs::read_symlink(entry.path(), error);
            if (!error && target == fs::path(path)) return std::stoi(entry.path().filename());
        }
        return -1;
    }

    testsupport::TempFolder folder;
    fs::path dir;
    std::string path;
};

TEST_F(TraceWriterTest, OpenedAtStartForAppendingAndNotInheritedByChildren) {
    TraceWriter trace;
    std::string error;
    ASSERT_TRUE(trace.Open(path, error)) << error;
    // The file is there before the first line: a bad path shows at start-up.
    EXPECT_TRUE(fs::exists(path));
    int fd = OpenDescriptor();
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_APPEND);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    trace.Close();
    EXPECT_EQ(OpenDescriptor(), -1);
}

TEST_F(TraceWriterTest, LinesFollowWhatIsThereAndAnotherWritersLines) {
    std::ofstream(path) << "earlier\n";
    TraceWriter ours, child;  // a child program tracing into the same file
    std::string error;
    ASSERT_TRUE(ours.Open(path, error)) << error;
    ASSERT_TRUE(child.Open(path, error)) << error;
    ours.Write("mode 10h");
    child.Write("tone 800 200");
    ours.Write("exec C:\\COMMAND.COM /C DIR");
    EXPECT_EQ(Contents(), "earlier\nmode 10h\ntone 800 200\nexec C:\\COMMAND.COM /C DIR\n");
}

TEST_F(TraceWriterTest, NoPathMeansNoTraceAndNoFile) {
    TraceWriter trace;
    std::string error;
    EXPECT_TRUE(trace.Open("", error));
    EXPECT_FALSE(trace.IsOpen());
    trace.Write("bell");
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(TraceWriterTest, UnopenableFileIsRefusedWithTheVariableAndTheReason) {
    const struct {
        const char* name;
        std::string path;
        int reason;
    } cases[] = {
        {"missing folder", (dir / "none" / "trace.txt").string(), ENOENT},
        {"a folder", dir.string(), EISDIR},
    };
    for (const auto& c : cases) {
        TraceWriter trace;
        std::string error;
        EXPECT_FALSE(trace.Open(c.path, error)) << c.name;
        EXPECT_FALSE(trace.IsOpen()) << c.name;
        EXPECT_EQ(error, "LUMI_TRACE: " + c.path + ": " + std::strerror(c.reason)) << c.name;
    }
}

// A moved writer takes the file with it; the one it came from writes nothing.
TEST_F(TraceWriterTest, MovedWriterKeepsTheFile) {
    TraceWriter first;
    std::string error;
    ASSERT_TRUE(first.Open(path, error)) << error;
    TraceWriter second = std::move(first);
    first.Write("lost");
    second.Write("kept");
    first.Close();
    second.Write("still kept");
    EXPECT_EQ(Contents(), "kept\nstill kept\n");
}

}  // namespace
}  // namespace display
