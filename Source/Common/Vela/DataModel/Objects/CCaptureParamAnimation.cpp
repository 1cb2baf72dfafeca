/*
 * Stands in front of a target parameter and acts as the source of an embedded time link, which
 * moves the target towards the value held here. Setting a value notifies the link; in return,
 * target changes come back through two listeners, which adopt foreign values and copy the
 * description. Connect and Disconnect keep link and listeners in step.
 */
#include "Vela/DataModel/Objects/CCaptureParamAnimation.h"

#include "Vela/Core/TScopedValue.h"

namespace Vela::DataModel::Objects
{
CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider& timerProvider, CTarget* target,
                                               System::CPreciseCPUWatch const& watch)
    : m_Link(timerProvider, nullptr, nullptr, watch)
{
    // The link itself stays enabled from here on; this class's SetEnabled only switches the link's
    // duration.
    m_Link.SetEnabled(true);
    if (target != nullptr)
        Connect(*target);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    // The link holds this object as its source, so it is detached while the event providers still
    // exist.
    Disconnect();
}

void CCaptureParamAnimation::Disconnect()
{
    // The listeners go first, so that nothing the link does to the target while letting go is
    // taken for a new goal.
    m_TargetSubscriptions.clear();
    m_Link.SetTarget(nullptr);
    m_Link.SetSource(nullptr);
}

void CCaptureParamAnimation::Connect(CTarget& target)
{
    Disconnect();
    m_Info.CopyFrom(target.GetInfo());
    m_Link.SetTarget(&target);
    // The link has no source yet, so taking over the target's value starts no movement.
    SetValue(target.GetValue());
    m_Link.SetSource(this);
    m_TargetSubscriptions.emplace_back(&target.GetValueChangedEventProvider(), &m_TargetValueListener);
    m_TargetSubscriptions.emplace_back(&target.GetInfo().GetInfoChangedEventProvider(), &m_TargetInfoListener);
}

IConstObjectInfo const& CCaptureParamAnimation::GetObjectInfo() const
{
    return m_Info;
}

IConstParamInfo const& CCaptureParamAnimation::GetInfo() const
{
    return m_Info;
}

double CCaptureParamAnimation::GetValue() const
{
    return m_Value;
}

void CCaptureParamAnimation::SetValue(double value)
{
    // A target that changes inside this call must not write its value back over the goal just set;
    // OnTargetValueChanged tests this flag.
    Core::TScopedValue<bool> const settingValue(m_SettingValue, true);
    if (value != m_Value)
    {
        m_Value = value;
        // The link listens: it starts the target's movement towards the new goal.
        m_ValueChanged.Notify();
    }
}

void CCaptureParamAnimation::BeginCapture()
{
    // Captures are not counted: after two begins, a single end releases.
    if (m_Captured)
        return;
    m_Captured = true;
    m_BeginCapture.Notify();
}

void CCaptureParamAnimation::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCapture.Notify();
}

Core::IEventProvider& CCaptureParamAnimation::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCaptureParamAnimation::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCaptureParamAnimation::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCaptureParamAnimation::IsCaptured() const
{
    return m_Captured;
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // The chosen duration survives in m_Duration: with 250, disabling sends 0 to the link and
    // enabling sends 250 again.
    m_Link.SetDuration(enabled ? m_Duration : 0);
    m_EnableChanged.Notify();
}

bool CCaptureParamAnimation::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CCaptureParamAnimation::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CCaptureParamAnimation::SetRefreshTime(int milliseconds)
{
    m_Link.SetRefreshTime(milliseconds);
}

int CCaptureParamAnimation::GetRefreshTime() const
{
    return m_Link.GetRefreshTime();
}

void CCaptureParamAnimation::Pause(bool paused)
{
    m_Link.Pause(paused);
}

void CCaptureParamAnimation::SetDuration(int milliseconds)
{
    m_Duration = milliseconds;
    if (m_Enabled)
        m_Link.SetDuration(milliseconds);
}

void CCaptureParamAnimation::OnTargetValueChanged()
{
    // The link's own steps move the target too; only another writer's change is adopted.
    CTarget* const target = m_Link.GetTarget();
    // On the way to 10, a link step to 4 leaves the goal at 10, whereas a 3 written by someone
    // else makes 3 the goal.
    if (target != nullptr && !m_SettingValue && !m_Link.IsInStep())
        SetValue(target->GetValue());
}

void CCaptureParamAnimation::OnTargetInfoChanged()
{
    if (CTarget* const target = m_Link.GetTarget())
        m_Info.CopyFrom(target->GetInfo());
}
}
