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

// The host's edit word: whether an edit is open (its begin sent, its end not), whether its end is
// owed (the gesture ended where the end could not be sent), whether a gesture under way wants its
// begin sent, then how many of the parameter's calls are on their way to the host (made, not yet
// heard) and the thread that made them. Only that thread calls the host for the parameter until
// the last of them was heard: its own calls reach the host in the order it made them.
constexpr std::uint64_t kOpen = 1;
constexpr std::uint64_t kEndOwed = 2;
constexpr std::uint64_t kBeginWanted = 4;
constexpr int kCallsShift = 3;
constexpr int kCallsBits = 16;
constexpr std::uint64_t kCallOne = std::uint64_t{1} << kCallsShift;
constexpr std::uint64_t kCallsMask = ((std::uint64_t{1} << kCallsBits) - 1) << kCallsShift;
constexpr int kThreadShift = kCallsShift + kCallsBits;

// A number of the calling thread's own, never 0, in the bits that the word keeps.
std::uint64_t ThisThread()
{
    static std::atomic<std::uint64_t> s_Next{1};
    thread_local std::uint64_t t_Number = 0;
    if (t_Number == 0)
        t_Number = s_Next.fetch_add(1) & (~std::uint64_t{0} >> kThreadShift);
    return t_Number;
}

// Whether the calling thread may call the host for the parameter: nothing is on its way, or
// only its own calls.
bool IsTurnFree(std::uint64_t word, std::uint64_t thread)
{
    return (word & kCallsMask) == 0 || (word >> kThreadShift) == thread;
}

// The word with one more call of the thread on its way.
std::uint64_t WithCall(std::uint64_t word, std::uint64_t thread)
{
    return (word & (kOpen | kEndOwed | kBeginWanted)) | ((word & kCallsMask) + kCallOne) | (thread << kThreadShift);
}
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
    , m_HostEdit(0)
    , m_Value(0.0)
    , m_HostHeard(0.0f)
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
    m_HostHeard.store(ToNormalized(m_Value.load()));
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
        SendOwedEnd();
        float const normalized = ToNormalized(value);
        if (!IsHostAutomationOn() || !TakeAutomationTurn())
        {
            m_Effect->setParameter(m_HostIndex, normalized);
            FollowValueWhileNothingOnItsWay(normalized);
        }
        // A host writes each automation as a point of its lane: a drag that moves a stepped
        // parameter's control pixel by pixel would write the same value again at every move.
        else if (normalized != ToNormalized(previous))
            m_Effect->setParameterAutomated(m_HostIndex, normalized,
                                            {&CVSTParamAdapter::OnHostHeard, this, &CVSTParamAdapter::OnHostReaching});
        else
            EndHostCall();
    }
    if (Differ(previous, value))
        m_Events.Notify(CParamEvents::EEvent::ValueChanged);
}

void CVSTParamAdapter::BeginCapture()
{
    SendOwedEnd();
    // Exactly one of two racing begins begins the gesture.
    if (m_Events.Notify(CParamEvents::EEvent::BeginCapture))
        BeginHostEdit();
}

void CVSTParamAdapter::EndCapture()
{
    SendOwedEnd();
    if (m_Events.Notify(CParamEvents::EEvent::EndCapture))
        EndHostEdit();
}

void CVSTParamAdapter::BeginHostEdit()
{
    // A state being loaded is no one's touch: hosts record a begin and end as one.
    if (m_Effect == nullptr || !IsHostAutomationOn())
        return;
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        // An edit open for a gesture still under way: this gesture joins it.
        if ((word & (kOpen | kEndOwed)) == kOpen)
            return;
        // The edit's owed end or another thread's calls go first; the last of them heard sends
        // the begin, if the gesture is still under way then.
        if ((word & kOpen) != 0 || !IsTurnFree(word, thread))
            next = word | kBeginWanted;
        else
            next = (WithCall(word, thread) | kOpen) & ~kBeginWanted;
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if ((next & kBeginWanted) != 0)
        return;
    m_Effect->beginEdit(m_HostIndex, {&CVSTParamAdapter::OnHostHeard, this});
    // An end that raced this begin found no edit to end.
    if (!IsCaptured())
        EndHostEdit();
}

void CVSTParamAdapter::EndHostEdit()
{
    if (m_Effect == nullptr)
        return;
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        if ((word & kOpen) == 0)
            return;
        if (t_HostStateCalls > 0 || !IsTurnFree(word, thread))
            next = word | kEndOwed;
        else
            next = WithCall(word, thread) & ~(kOpen | kEndOwed);
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if ((next & kOpen) == 0)
        m_Effect->endEdit(m_HostIndex, {&CVSTParamAdapter::OnHostHeard, this});
}

void CVSTParamAdapter::SendOwedEnd()
{
    if ((m_HostEdit.load() & kEndOwed) == 0 || t_HostStateCalls > 0)
        return;
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        if ((word & kEndOwed) == 0 || !IsTurnFree(word, thread))
            return;
        next = WithCall(word, thread) & ~(kOpen | kEndOwed);
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    m_Effect->endEdit(m_HostIndex, {&CVSTParamAdapter::OnHostHeard, this});
}

bool CVSTParamAdapter::TakeAutomationTurn()
{
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    do
    {
        if ((word & (kOpen | kEndOwed)) != kOpen || !IsTurnFree(word, thread))
            return false;
    } while (!m_HostEdit.compare_exchange_weak(word, WithCall(word, thread)));
    return true;
}

void CVSTParamAdapter::OnHostHeard(void* adapter)
{
    static_cast<CVSTParamAdapter*>(adapter)->EndHostCall();
}

void CVSTParamAdapter::EndHostCall()
{
    std::uint64_t const word = m_HostEdit.fetch_sub(kCallOne);
    if ((word & kCallsMask) == kCallOne)
        FollowValueWhileNothingOnItsWay(ToNormalized(m_Value.load()));
    if ((word & kCallsMask) != kCallOne || (word & (kEndOwed | kBeginWanted)) == 0)
        return;
    SendOwedEnd();
    std::uint64_t wanted = m_HostEdit.load();
    do
    {
        if ((wanted & kBeginWanted) == 0 || (wanted & kCallsMask) != 0)
            return;
    } while (!m_HostEdit.compare_exchange_weak(wanted, wanted & ~kBeginWanted));
    if (IsCaptured())
        BeginHostEdit();
}

void CVSTParamAdapter::DeliverOwedEvents()
{
    m_Events.DeliverOwed();
}

bool CVSTParamAdapter::IsCaptured() const
{
    return m_Events.IsCaptured();
}

unsigned CVSTParamAdapter::GetCaptureOrder() const
{
    return m_Events.GetCaptureOrder();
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
    // The host set it: what it reads now, also while the editor's calls are on their way.
    m_HostHeard.store(normalized);
    m_Events.Notify(CParamEvents::EEvent::ValueChanged);
    return true;
}

float CVSTParamAdapter::GetNormalizedValue() const
{
    if ((m_HostEdit.load() & kCallsMask) != 0)
        return m_HostHeard.load();
    return ToNormalized(m_Value.load());
}

void CVSTParamAdapter::OnHostReaching(void* adapter, float normalized)
{
    static_cast<CVSTParamAdapter*>(adapter)->m_HostHeard.store(normalized);
}

void CVSTParamAdapter::FollowValueWhileNothingOnItsWay(float normalized)
{
    if ((m_HostEdit.load() & kCallsMask) == 0)
        m_HostHeard.store(normalized);
}

void CVSTParamAdapter::PublishValue(double value)
{
    if (std::isnan(value))
        return;
    value = WithinRange(value);
    bool const changed = StoreValue(value);
    float const normalized = ToNormalized(value);
    if (m_Effect != nullptr)
        m_Effect->setParameter(m_HostIndex, normalized);
    FollowValueWhileNothingOnItsWay(normalized);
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
