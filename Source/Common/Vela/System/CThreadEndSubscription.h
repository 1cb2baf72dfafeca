#pragma once

#include <functional>

namespace Vela::System
{
// Calls back as a thread ends, on that thread, while the subscription lives: an object that
// keeps something for each thread that called it (a text handed to a host thread) frees it
// then, so that a host that makes a thread per call leaves nothing behind. Only threads that
// marked themselves call back. The mark is a POSIX thread key that goes at the image's unload:
// no thread-local object with a destructor keeps the image loaded, and a thread that ends
// after the unload calls nothing of it.
// Thread: any. Made and destroyed outside the callback of any subscription.
class CThreadEndSubscription
{
public:
    // Takes the subscriptions lock. Ended runs on each marked thread as it ends, under the
    // subscriptions lock: it may take a lock of its own but must not make or destroy a
    // subscription.
    explicit CThreadEndSubscription(std::function<void()> ended);
    // Takes the subscriptions lock: once it returns, ended neither runs nor will.
    ~CThreadEndSubscription();

    // Marks the calling thread, so that every subscription alive as it ends is called back.
    // No lock.
    static void MarkCallingThread();

    CThreadEndSubscription(CThreadEndSubscription const&) = delete;
    CThreadEndSubscription& operator=(CThreadEndSubscription const&) = delete;

private:
    std::function<void()> m_Ended;
};
}
