#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Platform/Locks/LockOrder.h"

namespace VelaExt::VSTPlugin
{
namespace
{
using EEvent = CParamEvents::EEvent;

// The word: the capture order in the low 16 bits (bit 0: captured), the delivery's owner flag,
// the count of the begins and ends owed, then one bit per gap between them (gap 0 before the
// first owed begin or end, gap n after the last): a value owed there. Begins and ends alternate,
// since each changes the state: the first owed one is a begin when the state before the record
// was released, which the state now and the count's parity tell.
constexpr std::uint64_t kOrderMask = 0xFFFF;
constexpr std::uint64_t kCaptured = 1;
constexpr std::uint64_t kDelivering = std::uint64_t{1} << 16;
constexpr int kTogglesShift = 17;
constexpr int kTogglesBits = 6;
constexpr std::uint64_t kTogglesMask = ((std::uint64_t{1} << kTogglesBits) - 1) << kTogglesShift;
constexpr int kValuesShift = kTogglesShift + kTogglesBits;
static_assert(kValuesShift + CParamEvents::kCapacity + 1 <= 64, "a value bit per gap fits the word");
static_assert(CParamEvents::kCapacity < (1 << kTogglesBits), "the count fits its bits");
static_assert(CParamEvents::kCapacity >= 4, "a merge never reaches the first owed begin or end");

int CountToggles(std::uint64_t word)
{
    return static_cast<int>((word & kTogglesMask) >> kTogglesShift);
}

std::uint64_t GetValues(std::uint64_t word)
{
    return word >> kValuesShift;
}

std::uint64_t Compose(std::uint64_t word, int toggles, std::uint64_t values)
{
    return (word & (kOrderMask | kDelivering)) | (static_cast<std::uint64_t>(toggles) << kTogglesShift) |
           (values << kValuesShift);
}

bool IsOwed(std::uint64_t word)
{
    return (word >> kTogglesShift) != 0;
}

// The gaps from first to last (inclusive) as one: first's bit set when any of them was.
std::uint64_t MergeGaps(std::uint64_t values, int first, int last)
{
    std::uint64_t const span = ((std::uint64_t{2} << (last - first)) - 1) << first;
    bool const any = (values & span) != 0;
    return (values & ~span) | (any ? std::uint64_t{1} << first : 0);
}

// The gaps with the record's end number end and the begin after it dropped: the gesture before
// the end and the one after the begin become one, with every value of the three gaps inside it.
std::uint64_t DropEndAndBegin(std::uint64_t values, int end)
{
    std::uint64_t const merged = MergeGaps(values, end - 1, end + 1);
    std::uint64_t const below = merged & ((std::uint64_t{1} << end) - 1);
    return below | ((merged >> (end + 2)) << end);
}

std::uint64_t WithStateChanged(std::uint64_t word)
{
    return (word & ~kOrderMask) | ((word + 1) & kOrderMask);
}

// The word with a begin or an end made: the state flips, and the change is owed after the
// record's last (see kCapacity for a full record).
std::uint64_t WithToggle(std::uint64_t word)
{
    int const toggles = CountToggles(word);
    std::uint64_t values = GetValues(word);
    word = WithStateChanged(word);
    if (toggles < CParamEvents::kCapacity)
        return Compose(word, toggles + 1, values);
    if ((word & kCaptured) != 0)
    {
        // A begin after the record's last end: the two cancel, and the values after the end
        // fall inside the gesture it ended.
        values = MergeGaps(values, toggles - 1, toggles);
        return Compose(word, toggles - 1, values);
    }
    // An end after the record's last begin, which followed an end: that end and that begin
    // drop, so the last two gestures become one, which this end ends.
    return Compose(word, toggles - 1, DropEndAndBegin(values, toggles - 1));
}

// The word with the begin or end that the state's last change made owed first, before those
// that other threads made after it (see kCapacity for a full record).
std::uint64_t WithFirstToggle(std::uint64_t word)
{
    int toggles = CountToggles(word);
    std::uint64_t values = GetValues(word);
    if (toggles == CParamEvents::kCapacity)
    {
        // The last end that a begin follows: at the record's end while a gesture is under way,
        // else the one before.
        int const end = (word & kCaptured) != 0 ? toggles - 1 : toggles - 2;
        values = DropEndAndBegin(values, end);
        toggles -= 2;
    }
    return Compose(word, toggles + 1, values << 1);
}

std::uint64_t WithValue(std::uint64_t word)
{
    return word | (std::uint64_t{1} << (kValuesShift + CountToggles(word)));
}

// Whether the first owed begin or end is a begin.
bool IsFirstToggleBegin(std::uint64_t word)
{
    bool const capturedBefore = ((word & kCaptured) != 0) != ((CountToggles(word) & 1) != 0);
    return !capturedBefore;
}
}

Vela::Core::IEventProvider& CParamEvents::GetProvider(EEvent event)
{
    return Provider(event);
}

bool CParamEvents::Notify(EEvent event)
{
    bool const value = event == EEvent::ValueChanged;
    std::uint64_t word = m_State.load();
    std::uint64_t next = 0;
    do
    {
        if (!value && (event == EEvent::BeginCapture) == ((word & kCaptured) != 0))
            return false;
        // Nothing owed and no one delivering: the event goes to the listeners at once, unrecorded.
        if ((word >> kTogglesShift) == 0 && (word & kDelivering) == 0)
            next = (value ? word : WithStateChanged(word)) | kDelivering;
        else
            next = (value ? WithValue(word) : WithToggle(word)) | kDelivering;
    } while (!m_State.compare_exchange_weak(word, next));
    // Another thread delivers the record, this event included.
    if ((word & kDelivering) != 0)
        return true;
    if ((next >> kTogglesShift) != 0)
    {
        Deliver(Platform::Locks::IsInAudioEntry() ? EDelivery::Try : EDelivery::Wait);
        return true;
    }
    // A free lock, the common case, is taken alike by a try and a wait.
    Vela::System::CMTEventProvider& provider = Provider(event);
    if (!provider.TryNotify())
    {
        if (Platform::Locks::IsInAudioEntry())
        {
            // Owed first: what other threads made meanwhile follows it.
            if (value)
            {
                m_State.fetch_or(std::uint64_t{1} << kValuesShift);
            }
            else
            {
                word = m_State.load();
                while (!m_State.compare_exchange_weak(word, WithFirstToggle(word)))
                {
                }
            }
            m_State.fetch_and(~kDelivering);
            return true;
        }
        provider.Notify();
    }
    if (!m_State.compare_exchange_strong(next, next & ~kDelivering))
        Deliver(Platform::Locks::IsInAudioEntry() ? EDelivery::Try : EDelivery::Wait);
    return true;
}

void CParamEvents::DeliverOwed()
{
    std::uint64_t word = m_State.load();
    do
    {
        if (!VSTPlugin::IsOwed(word) || (word & kDelivering) != 0)
            return;
    } while (!m_State.compare_exchange_weak(word, word | kDelivering));
    Deliver(EDelivery::Try);
}

bool CParamEvents::IsOwed() const
{
    return VSTPlugin::IsOwed(m_State.load());
}

bool CParamEvents::IsCaptured() const
{
    return (m_State.load() & kCaptured) != 0;
}

unsigned CParamEvents::GetCaptureOrder() const
{
    return static_cast<unsigned>(m_State.load() & kOrderMask);
}

void CParamEvents::Deliver(EDelivery delivery)
{
    auto const notify = [&](EEvent event)
    {
        Vela::System::CMTEventProvider& provider = Provider(event);
        if (delivery == EDelivery::Try)
            return provider.TryNotify();
        provider.Notify();
        return true;
    };
    std::uint64_t word = m_State.load();
    for (;;)
    {
        if (!VSTPlugin::IsOwed(word))
        {
            if (m_State.compare_exchange_weak(word, word & ~kDelivering))
                return;
            continue;
        }
        if ((GetValues(word) & 1) != 0)
        {
            // Taken off before its listeners read the value: a value made meanwhile is owed again.
            std::uint64_t const valueBit = std::uint64_t{1} << kValuesShift;
            if (!m_State.compare_exchange_weak(word, word & ~valueBit))
                continue;
            if (!notify(EEvent::ValueChanged))
            {
                // Still the first owed: other threads only add after the record's last begin or end.
                m_State.fetch_or(valueBit);
                m_State.fetch_and(~kDelivering);
                return;
            }
            word = m_State.load();
            continue;
        }
        // The first owed begin or end stays in the record while its listeners run: a full record
        // merges only its last gestures, far from it.
        if (!notify(IsFirstToggleBegin(word) ? EEvent::BeginCapture : EEvent::EndCapture))
        {
            m_State.fetch_and(~kDelivering);
            return;
        }
        word = m_State.load();
        std::uint64_t next = 0;
        do
        {
            next = Compose(word, CountToggles(word) - 1, GetValues(word) >> 1);
        } while (!m_State.compare_exchange_weak(word, next));
        word = next;
    }
}

Vela::System::CMTEventProvider& CParamEvents::Provider(EEvent event)
{
    switch (event)
    {
    case EEvent::BeginCapture:
        return m_BeginCapture;
    case EEvent::EndCapture:
        return m_EndCapture;
    case EEvent::ValueChanged:
        break;
    }
    return m_ValueChanged;
}
}
