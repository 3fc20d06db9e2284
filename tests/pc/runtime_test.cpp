/*
 * Checks how the runtime ends a program, judged by its exit code and its output. The calls under
 * test end the process, so InChild runs each body in a forked child and brings the result back
 * through a pipe.
 */
#include "pc/runtime.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "pc/pc.h"
#include "tests/support/recording_host.h"

namespace {

struct Ended {
    int code = -1;
    std::string out;
};

// Runs the body in a child process and collects its standard output.
template <typename Body>
Ended InChild(Body body) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        body();
        // Reached only when the body returns, so 99 shows an ending that did not happen.
        _exit(99);
    }
    // Without closing this copy, read would wait forever for an end of file.
    close(fds[1]);
    Ended e;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        e.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return e;
}

TEST(RunTime, ErrorReportOnStandardOutputAndItsExitCode) {
    Ended e = InChild([] {
        pc::StartPc(pc::PcSettings{}, nullptr, 0);
        pc::RunError(2, 0x0000, 0x1A2B);
    });
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.out, "Runtime error 002 at 0000:1A2B.\n");
}

TEST(RunTime, ExitFinishesTheHostOnceWithTheCode) {
    Ended e = InChild([] {
        struct Reporting : testsupport::RecordingHost {
            void Finish(int code) override { printf("finish %d\n", code); }
        };
        static Reporting reporting;
        pc::StartPc(pc::PcSettings{}, &reporting, 0);
        pc::Exit(7);
    });
    EXPECT_EQ(e.code, 7);
    // Output to a pipe is buffered by default, so this text arrives only if it is flushed before
    // the process ends.
    EXPECT_EQ(e.out, "finish 7\n");
}

}  // namespace
