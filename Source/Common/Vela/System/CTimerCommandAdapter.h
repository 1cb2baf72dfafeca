#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>

namespace Vela::System
{
// Coalesces requests: executing it only marks a request, and at the next tick of its timer it
// runs its target once, however many requests came in meanwhile. The plug-in GUI uses one to
// refresh at most once per 50 ms tick.
class CTimerCommandAdapter : public virtual Vela::Core::ICommand, public virtual Vela::Core::IRefreshTime
{
public:
    // Registers with the provider at once, every 50 ms. The provider is not owned and must
    // outlive the adapter; the target is deleted with the adapter when owned.
    // Thread: any.
    CTimerCommandAdapter(ITimerProvider* provider, Vela::Core::ICommand* target, bool owned);

    // Thread: any. An atomic flag, no lock.
    void Execute() override;
    // Unregisters (see ITimerProvider for when it waits), then releases the target.
    // Thread: any but the provider's timer thread.
    ~CTimerCommandAdapter() override;

    // Registers anew with the period, also when it does not change: the count starts again.
    // Thread: any but the provider's timer thread.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // Runs the target when a request came in since the last tick.
    // Thread: the provider's timer thread.
    virtual void OnTimer();

private:
    static constexpr int kDefaultRefreshTime = 50;

    std::atomic<bool> m_Requested;
    ITimerProvider* m_Provider;
    Vela::Core::TOwnership<Vela::Core::ICommand> m_Target;
    Vela::Core::TCommand<CTimerCommandAdapter>* m_TimerCommand;
    std::atomic<int> m_RefreshTime;
};
}
