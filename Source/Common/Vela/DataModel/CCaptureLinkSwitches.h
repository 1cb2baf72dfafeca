#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IEnable.h"
#include "Vela/DataModel/IDisconnectAndPause.h"

namespace Vela::DataModel
{
// The enabled and paused flags that every link and connection between capture objects keeps,
// with the event that tells of the enabled flag. Each kind says what enabling does; a pause
// holds the link without changing the enabled flag, and resuming an enabled link lets it catch
// up (OnResume). Born disabled and unpaused.
// Thread: one thread at a time, as every link.
class CCaptureLinkSwitches : public Core::IEnable, public virtual IDisconnectAndPause
{
public:
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    // Nothing when the flag stays; resuming an enabled link runs OnResume.
    void Pause(bool paused) override;
    bool IsPaused() const { return m_Paused; }

protected:
    CCaptureLinkSwitches() = default;
    ~CCaptureLinkSwitches() override = default;

    // By default disables and enables the link again, with both notifications.
    virtual void OnResume();
    // The flag alone, for the handlers that must already see the new state; nobody is told.
    void SetEnabledFlag(bool enabled) { m_Enabled = enabled; }
    void NotifyEnableChanged() { m_EnableChanged.Notify(); }

private:
    bool m_Enabled = false;
    bool m_Paused = false;
    Core::CEventProvider m_EnableChanged;
};
}
