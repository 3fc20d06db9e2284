// The time from a program's start to its picture on a terminal: the
// program runs on a pseudo-terminal of 80 x 25 cells of 8 x 16 pixels, the
// device-attributes question is answered as a sixel terminal answers it,
// and the clock stops when the picture is there:
//   --sixel  at the end of the first sixel (the string terminator after
//            its device control string);
//   --text   when the program, having written more than a screen of
//            start-up bytes, sleeps in poll() with nothing left to read: it
//            drew and waits for a key;
//   --exit   when the program has written everything and ended (a tool
//            that prints a picture and exits).
// Prints the microseconds; scripts/start_figures.sh runs it in turns.
//   start_to_picture --sixel|--text|--exit PROGRAM [ARGS...]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace {

enum class PictureEnd { Sixel, Text, Exit };

// More than the start-up's questions and mode changes write.
constexpr size_t StartBytes = 4096;
// Every run ends within this, picture or not.
constexpr int LimitMs = 20000;

bool SleepsInPoll(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    in >> number;
    return number == SYS_poll || number == SYS_ppoll;
}

// A sixel is a device control string of digits and semicolons, then q;
// the other strings a program sends (DECRQSS, XTGETTCAP) begin with $ or +.
bool SixelEnded(const std::string& seen) {
    for (size_t dcs = seen.find("\x1bP"); dcs != std::string::npos;
         dcs = seen.find("\x1bP", dcs + 2)) {
        size_t q = seen.find_first_not_of("0123456789;", dcs + 2);
        if (q != std::string::npos && seen[q] == 'q')
            return seen.find("\x1b\\", q) != std::string::npos;
    }
    return false;
}

bool HasInput(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_to_picture --sixel|--text|--exit PROGRAM [ARGS...]\n");
        return 2;
    }
    std::string_view mode = argv[1];
    PictureEnd end = mode == "--sixel"  ? PictureEnd::Sixel
                     : mode == "--text" ? PictureEnd::Text
                                        : PictureEnd::Exit;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    ws.ws_xpixel = 640;
    ws.ws_ypixel = 400;
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &ws);
    if (child < 0) return 3;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::string seen;
    size_t answered = 0;  // where the next device-attributes question is looked for
    Clock::time_point last = start;
    bool done = false;
    char buffer[65536];
    while (!done && Clock::now() - start < std::chrono::milliseconds(LimitMs)) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 1) > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                done = end == PictureEnd::Exit;
                break;
            }
            seen.append(buffer, static_cast<size_t>(n));
            last = Clock::now();
            for (size_t at; (at = seen.find("\x1b[c", answered)) != std::string::npos;) {
                answered = at + 3;
                const char answer[] = "\x1b[?62;4;22c";
                if (write(master, answer, sizeof answer - 1) < 0) break;
            }
            if (end == PictureEnd::Sixel) done = SixelEnded(seen);
            continue;
        }
        if (end == PictureEnd::Text && seen.size() > StartBytes && SleepsInPoll(child) &&
            !HasInput(master))
            done = true;
        if (end == PictureEnd::Exit && waitpid(child, nullptr, WNOHANG) == child) {
            while (HasInput(master) && read(master, buffer, sizeof buffer) > 0) last = Clock::now();
            done = true;
            child = -1;
        }
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(master);
    if (!done) {
        std::fprintf(stderr, "start_to_picture: %s showed no picture (%zu bytes)\n", argv[2],
                     seen.size());
        return 1;
    }
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(last - start).count()));
    return 0;
}
