#pragma once

#include <pthread.h>

namespace Vela::System
{
// Manual-reset event: once set it stays set and releases every waiter until Reset.
// Thread: any. Every operation takes the event's own mutex; Wait blocks.
class CEvent
{
public:
    explicit CEvent(bool initiallySet);
    virtual ~CEvent();

    // Sets the event and wakes every waiter; false only when the system broadcast failed
    // (the event is set in any case).
    bool Set();
    // Clears the event; always true.
    bool Reset();

    // Returns at once when the event is set. Otherwise waits for a Set: without limit for
    // a negative time, else until that many milliseconds have passed. Reaching the
    // deadline is not a failure and gives true as a Set does; false only when the system
    // wait fails. Never clears the event.
    bool Wait(int milliseconds);

    CEvent(CEvent const&) = delete;
    CEvent& operator=(CEvent const&) = delete;

private:
    pthread_cond_t m_Condition;
    pthread_mutex_t m_Mutex;
    bool m_IsSet;
    // Counts Set calls, so that a waiter released by a Set is not sent back to sleep by a
    // Reset that runs before it wakes.
    unsigned m_SetCount;
};
}
