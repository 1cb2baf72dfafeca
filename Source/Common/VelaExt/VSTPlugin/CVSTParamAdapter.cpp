#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/Audio/Plugin/ParamNormalization.h"

#include <algorithm>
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

// The host's edit word, which keeps the rule: once every call of the parameter reached the host,
// the value the host last heard or gave (its own set, a load's write, or the last automation) is
// the value stored, unless a plain change (a write outside a gesture, an output's value) came
// after it, which the host reads with getParameter.
// Its flags: whether the host's edit is open as the calls made have it (its begin made, its end
// not), whether that edit's end is owed, whether a gesture wants its begin sent and whether that
// gesture ended before its turn, and whether the host is owed an automation of the value as
// stored; then how many of the parameter's calls are on their way to the host (made, not yet
// heard) and the thread that made them.
// The turn: a thread that finds no call on its way, or only its own, adds its call to the word
// and makes that call next (beginEdit, endEdit, or automate, which the effect passes on or not):
// nothing that writes the parameter or calls the host runs between the two, so each thread's
// calls reach the host in the order of the word. Until the last call was heard, only that thread
// calls the host for the parameter: another thread's begin or end is owed, and its value, while
// an edit is open or a begin wanted, owes the host an automation. Every automation carries the
// value as stored when it reaches the host, so that a write made while it waited or inside a call
// made before it (a host's set, a controller's) is what the host hears, and goes no further when
// the host last heard or gave that value (m_HostWord). A state load is the host's own word for the
// values it writes: no automation reaches the host while it runs, one that would tell the host
// something new then is kept back, owed, and the load's write pays it, since the host then gave
// the value. An end goes behind a value owed to its edit, except while a load runs: begins and
// ends reach the host whether a load runs or not, and an edit that a load meets owes at most its
// end. The last call heard sends what is owed, one call at a time, each heard sending the next:
// the value inside the open edit, then the edit's end, then the wanted begin (with its value and
// its end when its gesture ended meanwhile, unless the edit before carried its value; a new value
// that no edit carries any more goes so too). A thread in a host's state call sends nothing: the
// parameter's next change, or the effect's editor at its next idle or close, sends what it owes
// (SendOwed); the load's own gestures, which begin and end inside its state call, reach the host
// not at all.
constexpr std::uint64_t kOpen = 1;
constexpr std::uint64_t kEndOwed = 2;
constexpr std::uint64_t kBeginWanted = 4;
constexpr std::uint64_t kWantedEnded = 8;
constexpr std::uint64_t kValueOwed = 16;
constexpr std::uint64_t kFlags = kOpen | kEndOwed | kBeginWanted | kWantedEnded | kValueOwed;
constexpr std::uint64_t kOwed = kEndOwed | kBeginWanted | kValueOwed;
constexpr int kCallsShift = 5;
constexpr int kCallsBits = 16;
constexpr std::uint64_t kCallOne = std::uint64_t{1} << kCallsShift;
constexpr std::uint64_t kCallsMask = ((std::uint64_t{1} << kCallsBits) - 1) << kCallsShift;
constexpr int kThreadShift = kCallsShift + kCallsBits;
static_assert(64 - kThreadShift >= 43, "a thread's number (AudioEffect::CallingThreadNumber) fits the word");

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

std::uint64_t ThisThread()
{
    return Platform::VST2::AudioEffect::CallingThreadNumber();
}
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
    , m_HostWord(0.0f)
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
    m_HostWord.store(ToNormalized(m_Value.load()));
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
        if (IsHostAutomationOn())
            AutomateWrite(value);
        else
            GiveAsTheHost(value);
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
    // The load's own gesture, in its state call, which calls the host for nothing: its begin is
    // wanted, and the gesture ends inside the call (EndHostEdit).
    bool const inStateCall = !IsHostAutomationOn() && Platform::VST2::AudioEffect::IsInHostStateCall();
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        // An edit open for a gesture still under way: this gesture joins it.
        if ((word & (kOpen | kEndOwed)) == kOpen)
            return;
        // The edit's owed end or another thread's calls go first; the last of them heard sends
        // the begin.
        if ((word & kOpen) != 0 || inStateCall || !IsTurnFree(word, thread))
            next = (word | kBeginWanted) & ~kWantedEnded;
        else
            next = (WithCall(word, thread) | kOpen) & ~(kBeginWanted | kWantedEnded);
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if ((next & kBeginWanted) == 0)
        m_Effect->beginEdit(m_HostIndex, this);
    // An end that raced this begin found no edit to end, nor a begin wanted.
    if (!IsCaptured())
        EndHostEdit();
}

void CVSTParamAdapter::EndHostEdit()
{
    if (m_Effect == nullptr)
        return;
    bool const loading = !IsHostAutomationOn();
    bool const inStateCall = Platform::VST2::AudioEffect::IsInHostStateCall();
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        if ((word & (kBeginWanted | kWantedEnded)) == kBeginWanted && (word & (kOpen | kEndOwed)) != kOpen)
        {
            // The wanted gesture ended before its turn: it reaches the host as an edit of its own,
            // unless it ended inside a load's state call (the load's own, or one that it joined),
            // whose values are no one's touch.
            if (inStateCall)
                next = word & ~(kBeginWanted | ((word & kOpen) != 0 ? 0 : kValueOwed));
            else
                next = word | kWantedEnded;
        }
        else if ((word & (kOpen | kEndOwed)) != kOpen)
        {
            return;
        }
        else if (((word & kValueOwed) != 0 && !loading) || !IsTurnFree(word, thread) || inStateCall)
        {
            next = word | kEndOwed;
        }
        else
        {
            next = WithCall(word, thread) & ~(kOpen | kEndOwed);
        }
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if ((next & kCallsMask) != (word & kCallsMask))
        m_Effect->endEdit(m_HostIndex, this);
    else
        SendOwed();
}

void CVSTParamAdapter::SendOwed()
{
    if ((m_HostEdit.load() & kOwed) != 0)
        SendWhatIsOwed();
}

void CVSTParamAdapter::SendWhatIsOwed()
{
    if (Platform::VST2::AudioEffect::IsInHostStateCall())
        return;
    enum class ESend
    {
        Nothing,
        Value,
        End,
        Begin
    };
    bool const loading = !IsHostAutomationOn();
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    ESend send = ESend::Nothing;
    do
    {
        if ((word & kOwed) == 0 || !IsTurnFree(word, thread))
            return;
        send = ESend::Nothing;
        if ((word & (kOpen | kValueOwed)) == (kOpen | kValueOwed) && !loading)
        {
            next = WithCall(word, thread) & ~kValueOwed;
            send = ESend::Value;
        }
        else if ((word & (kOpen | kEndOwed)) == (kOpen | kEndOwed))
        {
            next = WithCall(word, thread) & ~(kOpen | kEndOwed);
            send = ESend::End;
        }
        else if ((word & kOpen) == 0 && (word & (kBeginWanted | kValueOwed)) != 0)
        {
            // A gesture that waited for its turn, or a value that no edit carries any more (an
            // automation kept back while a load ran, whose edit ended): an edit of its own, its
            // end owed with its begin once nothing more is to come.
            bool const ended = (word & kBeginWanted) == 0 || (word & kWantedEnded) != 0;
            // A gesture that ended with nothing owed to it: its values reached the host inside the
            // edit before. A value alone that tells the host nothing new (a load or the host's set
            // gave it) needs no edit.
            if (ended && ((word & kValueOwed) == 0 || ((word & kBeginWanted) == 0 && !IsNewToTheHost())))
            {
                next = word & ~(kBeginWanted | kWantedEnded | kValueOwed);
            }
            else if (loading || (!ended && !IsCaptured()))
            {
                return;
            }
            else
            {
                next = (WithCall(word, thread) | kOpen | (ended ? kEndOwed : 0)) & ~(kBeginWanted | kWantedEnded);
                send = ESend::Begin;
            }
        }
        else
        {
            return;
        }
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if (send == ESend::Value)
        Automate();
    else if (send == ESend::End)
        m_Effect->endEdit(m_HostIndex, this);
    else if (send == ESend::Begin)
        m_Effect->beginEdit(m_HostIndex, this);
}

void CVSTParamAdapter::AutomateWrite(double value)
{
    std::uint64_t const thread = ThisThread();
    std::uint64_t word = m_HostEdit.load();
    std::uint64_t next = 0;
    do
    {
        if ((word & (kOpen | kEndOwed)) == kOpen && IsTurnFree(word, thread))
            next = WithCall(word, thread) & ~kValueOwed;
        else if ((word & kCallsMask) != 0 && (word & (kOpen | kBeginWanted)) != 0)
            next = word | kValueOwed;
        else
        {
            FollowValueWhileNothingOnItsWay(value);
            return;
        }
    } while (!m_HostEdit.compare_exchange_weak(word, next));
    if ((next & kCallsMask) != (word & kCallsMask))
        Automate();
}

void CVSTParamAdapter::Automate()
{
    // Reach gives the value as it reaches the host.
    m_Effect->automate(m_HostIndex, 0.0f, this);
}

bool CVSTParamAdapter::Reach(float& value, bool held)
{
    value = ToNormalized(m_Value.load());
    // A host writes each automation as a point of its lane: a drag that moves a stepped
    // parameter's control pixel by pixel would write the same value again at every move, and two
    // automations of one pass may carry the same value as stored.
    bool const isNew = value != m_HostWord.load();
    if (!IsHostAutomationOn())
    {
        // Owed, unless the load's write paid it.
        if (isNew)
            m_HostEdit.fetch_or(kValueOwed);
        return false;
    }
    // A held one pays what another thread owed meanwhile: it carries the value as stored.
    if (held)
        m_HostEdit.fetch_and(~kValueOwed);
    if (!isNew)
        return false;
    m_HostWord.store(value);
    // Before the host hears it: a host that reads the parameter inside its callback reads this.
    m_HostHeardNormalized.store(value);
    return true;
}

void CVSTParamAdapter::Heard()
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
    // Not a NaN: a clamp, which needs no call.
    normalized = std::clamp(normalized, 0.0f, 1.0f);
    // The host set it: what it reads now, also while the editor's calls are on their way, and
    // also when it is the value the editor wrote last.
    m_HostHeardNormalized.store(normalized);
    m_HostWord.store(normalized);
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
    return (m_HostEdit.load() & kCallsMask) != 0 ? GetHeardNormalized() : ToNormalized(m_Value.load());
}

float CVSTParamAdapter::GetHeardNormalized() const
{
    float const normalized = m_HostHeardNormalized.load();
    return std::isnan(normalized) ? ToNormalized(m_HostHeardValue.load()) : normalized;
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

void CVSTParamAdapter::GiveAsTheHost(double value)
{
    float const normalized = ToNormalized(value);
    m_HostHeardNormalized.store(normalized);
    m_HostWord.store(normalized);
}

bool CVSTParamAdapter::IsNewToTheHost() const
{
    return ToNormalized(m_Value.load()) != m_HostWord.load();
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
