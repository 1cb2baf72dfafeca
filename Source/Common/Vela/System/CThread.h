#pragma once

#include <pthread.h>

#include <atomic>
#include <type_traits>

namespace Vela::System
{
// One joinable POSIX thread running a plain callback; the only place that creates threads.
// The owner joins the thread (Join(-1) or JoinThread) before destroying the object, and
// calls Start again only once the previous thread has been joined.
class CThread
{
public:
    using Callback = void (*)(void* argument);

    // Thread: any. With startAtOnce the thread is created here; a creation failure is then
    // not reported (call Start instead to see it).
    CThread(Callback callback, void* argument, bool startAtOnce);

    // Creates the thread, which calls the callback with the argument (a null callback ends
    // it at once). Returns the pthread_create result, 0 on success.
    // Thread: any.
    virtual int Start();
    // Cancels nothing and returns ENOTSUP: cancelling a C++ thread unwinds through frames
    // that may hold locks. The slot stays so that the virtual layout keeps its order.
    virtual int Cancel();
    // Thread: any. No lock.
    virtual bool IsCurrentThread() const;
    // With -1 waits until the thread has ended and forgets its handle, so that a second
    // Join cannot join a dead thread; any other timeout returns at once (there is no timed
    // join).
    // Thread: any but the thread itself.
    virtual void Join(int timeout);
    // Zero until the thread has been created.
    virtual pthread_t GetHandle() const;
    // Neither cancels nor joins.
    virtual ~CThread();

    // Thread: any.
    static pthread_t GetCurrentThreadHandle();
    static bool AreSameThread(pthread_t first, pthread_t second);
    // Waits until that thread has ended; a zero handle is ignored.
    static void JoinThread(pthread_t handle);

    CThread(CThread const&) = delete;
    CThread& operator=(CThread const&) = delete;

private:
    static void* ThreadRoutine(void* thread);

    static_assert(std::is_integral_v<pthread_t>, "the handle is kept in an atomic integer");
    // Written by Start and by the new thread itself (which may run before pthread_create
    // returns), read by IsCurrentThread on any thread.
    std::atomic<pthread_t> m_Handle;
    void* m_Argument;
    Callback m_Callback;
};
}
