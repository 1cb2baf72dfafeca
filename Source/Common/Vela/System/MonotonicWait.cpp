/*
 * Computes absolute deadlines on the monotonic clock and sets up condition variables that measure
 * on the same clock. The two belong together: a deadline from here is meaningful only to a
 * condition initialised here.
 */
#include "Vela/System/MonotonicWait.h"

#include "Platform/System/MonotonicClock.h"

namespace Vela::System
{
namespace
{
constexpr long NanosecondsPerSecond = 1000000000L;
constexpr long NanosecondsPerMillisecond = 1000000L;
}

timespec WaitDeadline(timespec const& now, int milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    timespec deadline{};
    deadline.tv_sec = now.tv_sec + milliseconds / 1000;
    // From 5 s 800000000 ns, 1500 ms first gives 6 s 1300000000 ns, and the carry below makes it 7
    // s 300000000 ns.
    deadline.tv_nsec = now.tv_nsec + (milliseconds % 1000) * NanosecondsPerMillisecond;
    // Both parts stay below one second, so one carry is enough.
    if (deadline.tv_nsec >= NanosecondsPerSecond)
    {
        deadline.tv_nsec -= NanosecondsPerSecond;
        deadline.tv_sec += 1;
    }
    return deadline;
}

timespec DeadlineFromNow(int milliseconds)
{
    Platform::System::MonotonicTime const clock = Platform::System::ReadMonotonicClock();
    timespec now{};
    now.tv_sec = static_cast<time_t>(clock.seconds);
    now.tv_nsec = static_cast<long>(clock.nanoseconds);
    return WaitDeadline(now, milliseconds);
}

int InitMonotonicCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // Timed waits use the real-time clock by default, against which a monotonic deadline would
    // mean a different moment.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    int const result = pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
    return result;
}
}
