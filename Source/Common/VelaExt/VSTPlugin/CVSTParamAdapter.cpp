#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Vela/Audio/Plugin/ParamNormalization.h"

#include <cmath>

namespace VelaExt::VSTPlugin
{
namespace
{
// Unordered comparisons count as equal, so a NaN never reads as a change.
bool Differ(double a, double b)
{
    return a < b || a > b;
}

// The host's state calls under way on this thread.
thread_local int t_HostStateCalls = 0;
}

CVSTParamAdapter::CHostStateCall::CHostStateCall()
{
    ++t_HostStateCalls;
}

CVSTParamAdapter::CHostStateCall::~CHostStateCall()
{
    --t_HostStateCalls;
}

CVSTParamAdapter::CVSTParamAdapter()
    : m_HostAutomationOff(0)
    , m_HostIndex(0)
    , m_Effect(nullptr)
    , m_Info()
    , m_Setting(nullptr)
    , m_Captured(false)
    , m_HostEdit(EHostEdit::Idle)
    , m_BeginThread(std::thread::id())
    , m_Value(0.0)
{
    m_Value.store(m_Info.GetDefault());
}

void CVSTParamAdapter::Bind(Platform::VST2::AudioEffectX* effect, Vela::DataModel::Objects::IConstParamInfo const& info,
                            Vela::Audio::Plugin::IMIDICCSetting const* setting, int hostIndex)
{
    m_Info.CopyFrom(info);
    m_Value.store(m_Info.GetDefault());
    m_Effect = effect;
    m_HostIndex = hostIndex;
    m_Setting = setting;
}

Vela::Core::IEventProvider& CVSTParamAdapter::GetValueChangedEventProvider()
{
    return m_Events.GetProvider(CParamEvents::EEvent::ValueChanged);
}

double CVSTParamAdapter::GetValue() const
{
    return m_Value.load();
}

Vela::DataModel::IConstObjectInfo const& CVSTParamAdapter::GetObjectInfo() const
{
    return m_Info;
}

Vela::DataModel::Objects::IConstParamInfo const& CVSTParamAdapter::GetInfo() const
{
    return m_Info;
}

void CVSTParamAdapter::SetValue(double value)
{
    if (std::isnan(value))
        return;
    value = WithinRange(value);
    // Stored before the host hears of it: the host's echo through the effect's setParameter
    // then finds the value it already has and changes nothing.
    double const previous = m_Value.exchange(value);
    if (m_Effect != nullptr)
    {
        float const normalized = ToNormalized(value);
        // Automation only inside an edit the host heard begin.
        if (!IsHostAutomationOn() || m_HostEdit.load() != EHostEdit::Open)
            m_Effect->setParameter(m_HostIndex, normalized);
        // A host writes each automation as a point of its lane: a drag that moves a stepped
        // parameter's control pixel by pixel would write the same value again at every move.
        else if (normalized != ToNormalized(previous))
            m_Effect->setParameterAutomated(m_HostIndex, normalized);
    }
    if (Differ(previous, value))
        m_Events.Notify(CParamEvents::EEvent::ValueChanged);
}

void CVSTParamAdapter::BeginCapture()
{
    SendOwedEnd();
    // The exchange lets exactly one of two racing begins reach the host.
    if (m_Captured.exchange(true))
        return;
    // A state being loaded is no one's touch: hosts record a begin and end as one. While the
    // host's calls of a gesture that already ended are still under way on another thread, this
    // gesture reaches the host neither begun nor ended, its values as plain sets.
    EHostEdit idle = EHostEdit::Idle;
    if (m_Effect != nullptr && IsHostAutomationOn() && m_HostEdit.compare_exchange_strong(idle, EHostEdit::Beginning))
    {
        m_BeginThread.store(std::this_thread::get_id());
        m_Effect->beginEdit(m_HostIndex);
        // An end asked while the host heard the begin is sent now, after it.
        EHostEdit beginning = EHostEdit::Beginning;
        if (!m_HostEdit.compare_exchange_strong(beginning, EHostEdit::Open))
            SendEnd();
    }
    m_Events.Notify(CParamEvents::EEvent::BeginCapture);
}

void CVSTParamAdapter::EndCapture()
{
    SendOwedEnd();
    if (!m_Captured.exchange(false))
        return;
    // The host hears the end of every begin it heard, whatever the flag says now, and never
    // before that begin: while the begin's host call runs, its thread sends the end. Inside a
    // host's state call the end is owed to the begin's thread (a drag that a load ends).
    bool const owed = t_HostStateCalls > 0;
    EHostEdit state = m_HostEdit.load();
    while (state == EHostEdit::Open || state == EHostEdit::Beginning)
    {
        EHostEdit const next = state == EHostEdit::Open && owed ? EHostEdit::Owed : EHostEdit::Ending;
        if (!m_HostEdit.compare_exchange_weak(state, next))
            continue;
        if (next == EHostEdit::Ending && state == EHostEdit::Open)
            SendEnd();
        break;
    }
    m_Events.Notify(CParamEvents::EEvent::EndCapture);
}

void CVSTParamAdapter::SendOwedEnd()
{
    if (m_HostEdit.load() != EHostEdit::Owed || t_HostStateCalls > 0 ||
        m_BeginThread.load() != std::this_thread::get_id())
        return;
    EHostEdit owed = EHostEdit::Owed;
    if (m_HostEdit.compare_exchange_strong(owed, EHostEdit::Ending))
        SendEnd();
}

void CVSTParamAdapter::SendEnd()
{
    m_Effect->endEdit(m_HostIndex);
    // Only now may the next gesture's begin reach the host.
    m_HostEdit.store(EHostEdit::Idle);
}

void CVSTParamAdapter::DeliverOwedEvents()
{
    m_Events.DeliverOwed();
}

bool CVSTParamAdapter::IsCaptured() const
{
    return m_Captured.load();
}

Vela::Core::IEventProvider& CVSTParamAdapter::GetBeginCaptureEventProvider()
{
    return m_Events.GetProvider(CParamEvents::EEvent::BeginCapture);
}

Vela::Core::IEventProvider& CVSTParamAdapter::GetEndCaptureEventProvider()
{
    return m_Events.GetProvider(CParamEvents::EEvent::EndCapture);
}

bool CVSTParamAdapter::SetNormalizedValue(float normalized)
{
    if (std::isnan(normalized) || m_Setting == nullptr)
        return false;
    normalized = std::fmin(std::fmax(normalized, 0.0f), 1.0f);
    double const stored = m_Value.load();
    if (ToNormalized(stored) == normalized)
        return false;
    double const value = WithinRange(Vela::Audio::Plugin::NormalizedToParamValue(m_Info, *m_Setting, normalized));
    // A coarse response curve maps many host values onto one parameter value.
    if (std::isnan(value) || !Differ(value, stored))
        return false;
    m_Value.store(value);
    m_Events.Notify(CParamEvents::EEvent::ValueChanged);
    return true;
}

float CVSTParamAdapter::GetNormalizedValue() const
{
    return ToNormalized(m_Value.load());
}

void CVSTParamAdapter::PublishValue(double value)
{
    if (std::isnan(value))
        return;
    value = WithinRange(value);
    bool const changed = StoreValue(value);
    if (m_Effect != nullptr)
        m_Effect->setParameter(m_HostIndex, ToNormalized(value));
    if (changed)
        m_Events.Notify(CParamEvents::EEvent::ValueChanged);
}

float CVSTParamAdapter::ToNormalized(double value) const
{
    if (m_Setting == nullptr)
        return 0.0f;
    return static_cast<float>(Vela::Audio::Plugin::ParamValueToNormalized(m_Info, *m_Setting, value));
}

double CVSTParamAdapter::WithinRange(double value) const
{
    return std::fmin(std::fmax(value, m_Info.GetMin()), m_Info.GetMax());
}

bool CVSTParamAdapter::StoreValue(double value)
{
    return Differ(m_Value.exchange(value), value);
}
}
