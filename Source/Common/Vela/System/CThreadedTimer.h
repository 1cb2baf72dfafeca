#pragma once

#include "Vela/Core/IEnable.h"
#include "Vela/System/CMTEventProvider.h"
#include "Vela/System/CMessageLoop.h"
#include "Vela/System/CTimerWithThreadSynchronization.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>

namespace Vela::System
{
// Keeps time on a message-loop thread of its own and runs the timer commands on another
// thread, the invoker's (in the skin window: the GUI's main thread). Disabled, it keeps its
// timers; enabled again, overdue timers run once.
class CThreadedTimer : public virtual ITimerProvider, public virtual Vela::Core::IEnable
{
public:
    // The invoker is not owned and must outlive the timer.
    // Thread: any. Starts the loop thread when enabled.
    CThreadedTimer(IThreadInvoker* invoker, bool enabled);

    // Thread: any; the commands run on the invoker's thread.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    // Thread: any; see ITimerProvider for when it waits.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;
    // Stops the loop, unregisters every timer and turns runs still queued on the invoker
    // into no-ops. From another thread it waits for a command running on the invoker's thread.
    // Thread: any but the loop thread.
    ~CThreadedTimer() override;

    // False stops the loop and waits for its thread to end; true starts it again. Notifies
    // the enable-changed event when the state changes.
    // Thread: any.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override;

private:
    CMessageLoop m_Loop;
    CTimerWithThreadSynchronization m_Synchronization;
    std::atomic<bool> m_Enabled;
    CMTEventProvider m_EnableChanged;
};
}
