#pragma once

#include <pthread.h>
#include <time.h>

// Timed condition waits measured on the monotonic clock, shared by the events.
namespace Vela::System
{
// The absolute deadline that lies the given milliseconds after now, its nanoseconds kept
// below one second. A negative time counts as 0: callers wait without limit instead.
timespec WaitDeadline(timespec const& now, int milliseconds);

// WaitDeadline from the current monotonic time.
// Thread: any.
timespec DeadlineFromNow(int milliseconds);

// Initialises a condition variable whose timed waits read the monotonic clock, the clock
// DeadlineFromNow measures on. Returns the system's result code.
int InitMonotonicCondition(pthread_cond_t& condition);
}
