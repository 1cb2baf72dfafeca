#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/IDisconnectAndPause.h"
#include "Vela/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

#include <vector>

namespace Vela::DataModel::Objects
{
// A parameter in front of another, its target, that turns every new value into a movement of
// the target over its duration (250 ms unless set), through an embedded time link. A change of
// the target by anybody else is adopted and stops the movement, so the animation shows where
// the target is heading or standing. The skin model makes one per PARAM_ANIMATOR element and
// connects it in its link pass; the target is not owned.
// Thread: the timer provider's, for every call; the target must notify on it. No lock.
class CCaptureParamAnimation : public TICaptureObjectWrapper<double, IConstParamInfo>,
                               public Core::TIConnect<TICaptureObject<double, IConstParamInfo>>,
                               public Core::IEnable,
                               public IDisconnectAndPause,
                               public Core::IRefreshTime
{
public:
    using CTarget = TICaptureObject<double, IConstParamInfo>;

    // Enabled; connected when a target is given. The watch is copied into the link; tests
    // hand in one that reads a clock they drive.
    explicit CCaptureParamAnimation(System::ITimerProvider& timerProvider, CTarget* target = nullptr,
                                    System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    ~CCaptureParamAnimation() override;

    CCaptureParamAnimation(CCaptureParamAnimation const&) = delete;
    CCaptureParamAnimation& operator=(CCaptureParamAnimation const&) = delete;

    void Disconnect() override;
    // Takes the target's description and value without moving it.
    void Connect(CTarget& target) override;
    // The target's description, as it was at the last change.
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    // The goal (or the target's value, once another writer moved it).
    double GetValue() const override;
    // A new goal, not clamped; the target starts towards it. The current goal does nothing.
    void SetValue(double value) override;
    // Passed on to the target at once; its end comes after the last movement.
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEventProvider() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;
    // Disabled, every goal reaches the target in one step; disabling ends a movement at once.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    // The link's step period; the same period touches nothing.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // While paused no movement starts; one under way finishes.
    void Pause(bool paused) override;

    // Stored; it reaches the link only while enabled. 0 or less ends a movement at once.
    void SetDuration(int milliseconds);

private:
    void OnTargetValueChanged();
    void OnTargetInfoChanged();

    double m_Value = 0.0;
    bool m_Captured = false;
    bool m_Enabled = true;
    int m_Duration = 250;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    Core::CEventProvider m_EnableChanged;
    CCaptureParamTimeLink m_Link;
    CParamInfo m_Info;
    Core::TCommand<CCaptureParamAnimation> m_TargetValueListener{&CCaptureParamAnimation::OnTargetValueChanged, this};
    Core::TCommand<CCaptureParamAnimation> m_TargetInfoListener{&CCaptureParamAnimation::OnTargetInfoChanged, this};
    std::vector<Core::CSubscription> m_TargetSubscriptions;
    bool m_SettingValue = false;
};
}
