// The terminal host's waits: what the program drew just before it waits
// reaches the terminal as the wait begins, not when it ends (a clock's new
// second drawn right after one wait must not sit out the next).
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "pc/video.h"
#include "terminal_pty_fixture.h"

namespace display {
namespace {

TEST_F(TerminalHostOnPty, WhatIsDrawnBeforeAWaitGoesOutAsItBegins) {
    Open(80, 25);
    pc::PokeWord(pc::ColourSegment, 0, 0x1F41);
    host->Poll(20);
    Drain();
    ASSERT_EQ(term->Char(0, 0), U'A');

    // A quiet wait, then at once a change, as a clock's next turn makes.
    host->Poll(20);
    pc::PokeWord(pc::ColourSegment, 2, 0x1F51);
    constexpr auto Wait = std::chrono::milliseconds(2000);
    auto start = std::chrono::steady_clock::now();
    std::thread waiter([&] { host->Poll(static_cast<int>(Wait.count())); });
    auto arrived = Wait;
    while (std::chrono::steady_clock::now() - start < Wait) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) continue;
        term->Feed(std::string(buffer, static_cast<size_t>(n)));
        if (term->Char(1, 0) == U'Q') {
            arrived = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            break;
        }
    }
    waiter.join();
    // Half the wait is slack for a loaded machine; the fault is the whole wait.
    EXPECT_LT(arrived, Wait / 2) << "the change came only when the wait was over";
}

}  // namespace
}  // namespace display
