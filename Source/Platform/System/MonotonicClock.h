#pragma once

#include <cstdint>

namespace Platform::System
{
// A reading of the clock that never jumps with the wall clock: what timed waits and
// timers measure against, so that a user setting the time neither stalls nor rushes them.
struct MonotonicTime
{
    std::int64_t seconds;
    std::int64_t nanoseconds; // 0 to 999,999,999
};

// Thread: any.
MonotonicTime ReadMonotonicClock();
}
