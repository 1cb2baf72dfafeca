#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Vela/Audio/Plugin/ParamNormalization.h"

#include <cmath>
#include <limits>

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
// begin sent, whether a value is owed to the host (written while the edit was open, or its begin
// wanted, by a thread that could not call the host then), then how many of the parameter's calls
// are on their way to the host (made, not yet heard) and the thread that made them.
// The turn: a thread that finds no call on its way, or only its own, adds its call to the word and
// makes that call next (beginEdit, endEdit, or automate, which the effect passes on or not): no
// setParameter, no listener, nothing that writes the parameter or calls the host runs between the
// two, so each thread's calls reach the host in the order of the word and the parameter keeps the
// last value written. Until the last call was heard (Platform::VST2::CHostCallHeard), only that
// thread calls the host for the parameter; another thread's values are plain sets, which owe one
// automation (of the value stored when it is sent) while an edit is open or its begin is wanted,
// and its begin or end is owed. The last call heard sends what is owed, one call at a time, each
// heard sending the next: the value inside the open edit, then the edit's end, then the begin of a
// gesture still under way (a wanted begin whose gesture ended before its turn is never sent, nor
// the value owed to it). A thread in a host's state call sends no end and nothing owed: it waits
// for the parameter's next change or the effect's next call (SendOwed).
constexpr std::uint64_t kOpen = 1;
constexpr std::uint64_t kEndOwed = 2;
constexpr std::uint64_t kBeginWanted = 4;
constexpr std::uint64_t kValueOwed = 8;
constexpr std::uint64_t kFlags = kOpen | kEndOwed | kBeginWanted | kValueOwed;
constexpr std::uint64_t kOwed = kEndOwed | kBeginWanted | kValueOwed;
constexpr int kCallsShift = 4;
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
    return (word & kFlags) | ((word & kCallsMask) + kCallOne) | (thread << kThreadShift);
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
    , m_HostHeardValue(0.0)
    , m_HostHeardNormalized(std::numeric_limits<float>::quiet_NaN())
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
    m_HostHeardValue.store(m_Value.load());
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
    // Stored before the host hears of it: the host reads it with getParameter.
    double const previous = m_Value.exchange(value);
    if (m_Effect != nullptr)
    {
        SendOwed();
        if (IsHostAutomationOn() && TakeAutomationTurn())
        {
            // A host writes each automation as a point of its lane: a drag that moves a stepped
            // parameter's control pixel by pixel would write the same value again at every move.
            float normalized = 0.0f;
            if (IsHostMoved(previous, value, normalized))
                Automate(normalized);
            else
                EndHostCall();
        }
        else
            FollowValueWhileNothingOnItsWay(value);
    }
    if (Differ(previous, value))
        m_Events.Notify(CParamEvents::EEvent::ValueChanged);
}

void CVSTParamAdapter::BeginCapture()
{
    SendOwed();
    // Exactly one of two racing begins begins the gesture.
    if (m_Events.Notify(CParamEvents::EEvent::BeginCapture))
        BeginHostEdit();
}

void CVSTParamAdapter::EndCapture()
{
    SendOwed();
    if (m_Events.Notify(CParamEvents::EEvent::EndCapture))
        EndHostEdit();
}

void CVSTParamAdapter::BeginHostEdit()
{
    if (m_Effect == nullptr)
        return;
    // A state being loaded is no one's touch: hosts record a begin and end as one. So a gesture
    // that begins while a load runs (its own, or the rest of a drag that it cut) waits for the
    // load's end: the parameter's next change or the effect's next call sends its begin if the
    // gesture is still under way then, and a load's own gestures end inside it.
    bool const loading = !IsHostAutomationOn();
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
        if ((word & kOpen) != 0 || loading || !IsTurnFree(word, thread))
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

void CVSTParamAdapter::SendOwed()
{
    if ((m_HostEdit.load() & kOwed) == 0 || t_HostStateCalls > 0)
        return;
    enum class ESend
    {
        Nothing,
        Value,
        End,
        Begin
    };
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    ESend send = ESend::Nothing;
    do
    {
        if ((word & kOwed) == 0 || !IsTurnFree(word, thread))
            return;
        if ((word & (kOpen | kValueOwed)) == (kOpen | kValueOwed))
        {
            next = WithCall(word, thread) & ~kValueOwed;
            send = ESend::Value;
        }
        else if ((word & kEndOwed) != 0)
        {
            next = WithCall(word, thread) & ~(kOpen | kEndOwed);
            send = ESend::End;
        }
        // The value owed to a wanted begin stays for its edit.
        else if ((word & (kOpen | kBeginWanted)) == kBeginWanted && IsCaptured())
        {
            next = word & ~kBeginWanted;
            send = ESend::Begin;
        }
        else
        {
            next = word & ~(kBeginWanted | kValueOwed);
            send = ESend::Nothing;
        }
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if (send == ESend::Value)
        Automate(ToNormalized(m_Value.load()));
    else if (send == ESend::End)
        m_Effect->endEdit(m_HostIndex, {&CVSTParamAdapter::OnHostHeard, this});
    else if (send == ESend::Begin)
        BeginHostEdit();
}

bool CVSTParamAdapter::TakeAutomationTurn()
{
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    bool turn = false;
    do
    {
        turn = (word & (kOpen | kEndOwed)) == kOpen && IsTurnFree(word, thread);
        if (turn)
            next = WithCall(word, thread);
        else if ((word & kCallsMask) != 0 && (word & (kOpen | kBeginWanted)) != 0)
            next = word | kValueOwed;
        else
            return false;
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    return turn;
}

void CVSTParamAdapter::Automate(float normalized)
{
    m_Effect->automate(m_HostIndex, normalized,
                       {&CVSTParamAdapter::OnHostHeard, this, &CVSTParamAdapter::OnHostReaching});
}

void CVSTParamAdapter::OnHostHeard(void* adapter)
{
    static_cast<CVSTParamAdapter*>(adapter)->EndHostCall();
}

void CVSTParamAdapter::EndHostCall()
{
    std::uint64_t const word = m_HostEdit.fetch_sub(kCallOne);
    if ((word & kCallsMask) != kCallOne)
        return;
    FollowValueWhileNothingOnItsWay(m_Value.load());
    if ((word & kOwed) != 0)
        SendOwed();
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
    if (m_Effect != nullptr)
        SendOwed();
    if (std::isnan(normalized) || m_Setting == nullptr)
        return false;
    normalized = std::fmin(std::fmax(normalized, 0.0f), 1.0f);
    // The host set it: what it reads now, also while the editor's calls are on their way, and
    // also when it is the value the editor wrote last.
    m_HostHeardNormalized.store(normalized);
    double const stored = m_Value.load();
    Vela::Audio::Plugin::CParamNormalization const mapping(m_Info, *m_Setting);
    if (static_cast<float>(mapping.ToNormalized(stored)) == normalized)
        return false;
    double const value = WithinRange(mapping.ToValue(normalized));
    // A coarse response curve maps many host values onto one parameter value.
    if (std::isnan(value) || !Differ(value, stored))
        return false;
    m_Value.store(value);
    m_Events.Notify(CParamEvents::EEvent::ValueChanged);
    return true;
}

float CVSTParamAdapter::GetNormalizedValue() const
{
    if ((m_HostEdit.load() & kCallsMask) != 0)
    {
        float const normalized = m_HostHeardNormalized.load();
        return std::isnan(normalized) ? ToNormalized(m_HostHeardValue.load()) : normalized;
    }
    return ToNormalized(m_Value.load());
}

void CVSTParamAdapter::OnHostReaching(void* adapter, float normalized)
{
    static_cast<CVSTParamAdapter*>(adapter)->m_HostHeardNormalized.store(normalized);
}

void CVSTParamAdapter::FollowValueWhileNothingOnItsWay(double value)
{
    // The value, normalised only if the host asks: a controller's message makes three calls.
    if ((m_HostEdit.load() & kCallsMask) != 0)
        return;
    m_HostHeardValue.store(value);
    m_HostHeardNormalized.store(std::numeric_limits<float>::quiet_NaN());
}

void CVSTParamAdapter::PublishValue(double value)
{
    if (std::isnan(value))
        return;
    value = WithinRange(value);
    bool const changed = StoreValue(value);
    if (m_Effect != nullptr)
    {
        SendOwed();
        FollowValueWhileNothingOnItsWay(value);
    }
    if (changed)
        m_Events.Notify(CParamEvents::EEvent::ValueChanged);
}

bool CVSTParamAdapter::IsHostMoved(double from, double to, float& normalized) const
{
    if (m_Setting == nullptr)
        return false;
    Vela::Audio::Plugin::CParamNormalization const mapping(m_Info, *m_Setting);
    normalized = static_cast<float>(mapping.ToNormalized(to));
    return normalized != static_cast<float>(mapping.ToNormalized(from));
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
