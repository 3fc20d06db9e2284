// The host's own clocks, for every host (each backend and the NullHost): a
// steady clock for waits and paces, the local time, and a sleep. The PC's
// time of day (clock.h) comes through its host, which may keep a virtual
// one (the headless backend's); these are the real ones underneath.
#pragma once

#include <cstdint>

namespace pc {

// Milliseconds of a steady clock, which nobody sets: for waits and paces.
int64_t MonotonicMs();

// The local time now, in milliseconds since 1970-01-01 00:00 local time
// (what Host::LocalTimeMs gives).
int64_t HostLocalTimeMs();

// Sleeps ms milliseconds (none for 0 or less), the whole of them also
// when a signal comes meanwhile.
void SleepMs(int ms);

}  // namespace pc
