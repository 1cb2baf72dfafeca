#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/IThreadInvoker.h"

#include <atomic>
#include <memory>
#include <set>

namespace Vela::GUI
{
// Runs commands on the thread that made a native window or widget (its owner binds it there)
// through performSelector:onThread:withObject:waitUntilDone:, one callback object per call.
// Calls not yet run are kept so that the owner's detach and the destructor cancel them all: a
// call that the bound thread's run loop has taken but not yet begun finds itself cancelled,
// also when its invoker is gone, and never runs.
class COSXThreadInvoker : public Vela::System::IThreadInvoker
{
public:
    // Thread: any. A null thread leaves the invoker unbound (it refuses work) until SetThread. The
    // execution lock's row: a view's, or an editor invoker's (Source/LOCKS.md).
    explicit COSXThreadInvoker(Platform::ObjC::Object* thread = nullptr,
                               Platform::Locks::ELock executionRank = Platform::Locks::ELock::ViewInvokerExecution);
    // Cancels every pending call, waiting for one that is running.
    // Thread: any, as CancelAll. Takes the execution lock, then the set lock.
    ~COSXThreadInvoker() override;

    // True once the command has run on the bound thread: at once there, else when that
    // thread's run loop next turns. False, deleting an owned command, for a null command, no
    // bound thread, a callback object that cannot be made, and a thread whose run loop ended;
    // false too when that run loop's end or CancelAll drops the call while the caller waits.
    // Thread: any but audio. Takes the set lock; blocks off the bound thread until the call ran.
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override;
    // As Invoke, queueing the call, also on the bound thread, and returning at once.
    // Thread: any but audio. Takes the set lock.
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override;

    // Binds the invoker to an NSThread (not retained), or unbinds it with null.
    // Thread: GUI.
    void SetThread(Platform::ObjC::Object* thread);
    // Thread: any.
    Platform::ObjC::Object* GetThread() const;

    // Drops every pending call unrun, deleting owned commands, and takes their callback objects
    // out of the run loops that queued them; a caller waiting for one gets false. Posts that a
    // thread's ending run loop dropped are freed here too. Once it returns, no call posted
    // before it runs.
    // Thread: any (the owner's destructor may run off the bound thread). Takes the execution
    // lock, then the set lock.
    void CancelAll();
    // Unbinds the invoker, so that it takes no more calls, then CancelAll: a call that the
    // thread runs now ends first. For an owner that goes, on whichever thread.
    // Thread: any.
    void Stop();

    COSXThreadInvoker(COSXThreadInvoker const&) = delete;
    COSXThreadInvoker& operator=(COSXThreadInvoker const&) = delete;

private:
    struct CallbackStruct;
    // The locks and the pending calls, shared with the calls: a callback object that the bound
    // thread's run loop has taken reaches them after the invoker went.
    struct CState
    {
        explicit CState(Platform::Locks::ELock executionRank)
            : m_ExecutionLock(executionRank)
        {
        }

        std::set<CallbackStruct*> m_Pending;
        Vela::System::CCriticalSection m_SetLock{Platform::Locks::ELock::InvokerPending};
        Vela::System::CCriticalSection m_ExecutionLock;
    };

    bool Call(Vela::Core::ICommand* command, bool deleteAfter, bool wait);
    // Runs the callback object's call unless it was cancelled.
    // Thread: the bound thread. Takes the execution lock, then the set lock.
    static void Run(CState& state, Platform::ObjC::Object* callbackObject);
    // Takes a pending record out of the pending calls and its callback object; false when it
    // was not pending. The caller holds the set lock.
    static bool Unlink(CState& state, CallbackStruct* record);
    // Takes the record out of its callback object, whose call then finds itself cancelled. The
    // caller holds the set lock. Takes the link lock.
    static void ClearLink(CallbackStruct* record);
    // Frees an unlinked record and its callback object reference. The caller does not hold the
    // set lock: an owned command's destructor may post, to any invoker.
    static void Discard(CallbackStruct* record);
    static void OnCallback(Platform::ObjC::Object* self, Platform::ObjC::Selector selector);
    static Platform::ObjC::Class* GetCallbackClass();

    std::shared_ptr<CState> m_State;
    std::atomic<Platform::ObjC::Object*> m_Thread;
};
}
