#include "Platform/System/MonotonicClock.h"

#include <time.h>

namespace Platform::System
{
MonotonicTime ReadMonotonicClock()
{
    timespec now{};
    // CLOCK_MONOTONIC cannot fail on Linux; a zero time would only shorten a wait.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return MonotonicTime{static_cast<std::int64_t>(now.tv_sec), static_cast<std::int64_t>(now.tv_nsec)};
}
}
