/*
 * Reads the system's clocks in milliseconds and sleeps, keeping no state between calls.
 */
#include "pc/host_clock.h"

#include <cerrno>
#include <ctime>

namespace pc {

int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int64_t HostLocalTimeMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_gmtoff is in seconds east of UTC: at UTC+2 it adds 7200 before the scaling.
    return (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * 1000 + now.tv_nsec / 1000000;
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
    // A signal cuts the sleep short and leaves the unslept time in left, so only that is slept
    // next.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace pc
