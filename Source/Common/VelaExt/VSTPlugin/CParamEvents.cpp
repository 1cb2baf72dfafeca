#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Platform/Locks/LockOrder.h"

namespace VelaExt::VSTPlugin
{
namespace
{
using EEvent = CParamEvents::EEvent;

constexpr int kCountBits = 6;
constexpr std::uint64_t kCountMask = (std::uint64_t{1} << kCountBits) - 1;
constexpr int kEventBits = 2;
constexpr std::uint64_t kEventMask = (std::uint64_t{1} << kEventBits) - 1;
static_assert(kCountBits + kEventBits * CParamEvents::kCapacity <= 64, "the record fits one word");
static_assert(CParamEvents::kCapacity <= static_cast<int>(kCountMask), "the count fits its bits");

// The record spelt out.
struct CRecord
{
    int count = 0;
    EEvent events[CParamEvents::kCapacity] = {};
};

CRecord Decode(std::uint64_t word)
{
    CRecord record;
    record.count = static_cast<int>(word & kCountMask);
    for (int i = 0; i < record.count; ++i)
        record.events[i] = static_cast<EEvent>((word >> (kCountBits + kEventBits * i)) & kEventMask);
    return record;
}

std::uint64_t Encode(CRecord const& record)
{
    auto word = static_cast<std::uint64_t>(record.count);
    for (int i = 0; i < record.count; ++i)
        word |= static_cast<std::uint64_t>(record.events[i]) << (kCountBits + kEventBits * i);
    return word;
}

void Erase(CRecord& record, int index)
{
    for (int i = index; i + 1 < record.count; ++i)
        record.events[i] = record.events[i + 1];
    --record.count;
}

// The index of the record's last begin or end, or -1.
int FindLastGestureEvent(CRecord const& record)
{
    for (int i = record.count - 1; i >= 0; --i)
    {
        if (record.events[i] != EEvent::ValueChanged)
            return i;
    }
    return -1;
}

// The record with the event added. The first event may be under delivery: it is never merged,
// changed or left out.
std::uint64_t WithEvent(std::uint64_t word, EEvent event)
{
    CRecord record = Decode(word);
    bool const full = record.count == CParamEvents::kCapacity;
    if (event == EEvent::ValueChanged)
    {
        // Listeners read the value when they hear of the change: a value notification still to
        // come covers this one.
        if (record.count >= 2 && record.events[record.count - 1] == EEvent::ValueChanged)
            return word;
        if (full)
        {
            for (int i = 1; i < record.count; ++i)
            {
                if (record.events[i] == EEvent::ValueChanged)
                    return word;
            }
            // Only begins and ends after the first event, in turn: the last two are a gesture
            // or an end and the next begin, which leave the record together.
            record.count -= 2;
        }
        record.events[record.count++] = event;
        return Encode(record);
    }
    int const last = FindLastGestureEvent(record);
    // Two begins or two ends in a row come only from threads racing on the capture state (the
    // adapter notifies only a change of it): the listeners hear it change once.
    if (last >= 0 && record.events[last] == event)
        return word;
    if (full)
    {
        // Begins and ends alternate with at most one value between them, so the last one is far
        // from the first event. An end that this begin follows: the two gestures become one; a
        // begin that this end follows: the gesture had only its values, which stay.
        Erase(record, last);
        if (last >= 2 && last < record.count && record.events[last - 1] == EEvent::ValueChanged &&
            record.events[last] == EEvent::ValueChanged)
            Erase(record, last);
        return Encode(record);
    }
    record.events[record.count++] = event;
    return Encode(record);
}

std::uint64_t WithoutFirst(std::uint64_t word)
{
    return ((word >> (kCountBits + kEventBits)) << kCountBits) | ((word & kCountMask) - 1);
}

EEvent FirstEvent(std::uint64_t word)
{
    return static_cast<EEvent>((word >> kCountBits) & kEventMask);
}
}

Vela::Core::IEventProvider& CParamEvents::GetProvider(EEvent event)
{
    return Provider(event);
}

void CParamEvents::Notify(EEvent event)
{
    bool const audio = Platform::Locks::IsInAudioEntry();
    if (!audio && m_Owed.load() == 0 && !m_Delivering.load())
    {
        Provider(event).Notify();
        return;
    }
    Record(event);
    Deliver(audio ? EDelivery::Try : EDelivery::Wait);
}

void CParamEvents::DeliverOwed()
{
    if (IsOwed())
        Deliver(EDelivery::Try);
}

bool CParamEvents::IsOwed() const
{
    return (m_Owed.load() & kCountMask) != 0;
}

void CParamEvents::Record(EEvent event)
{
    std::uint64_t word = m_Owed.load();
    while (!m_Owed.compare_exchange_weak(word, WithEvent(word, event)))
    {
    }
}

void CParamEvents::Deliver(EDelivery delivery)
{
    while (!m_Delivering.exchange(true))
    {
        bool const delivered = DeliverRecord(delivery);
        m_Delivering.store(false);
        // An event recorded after the record ran dry, while the flag was still up, was left to
        // this thread.
        if (!delivered || !IsOwed())
            return;
    }
}

bool CParamEvents::DeliverRecord(EDelivery delivery)
{
    for (std::uint64_t word = m_Owed.load(); (word & kCountMask) != 0; word = m_Owed.load())
    {
        Vela::System::CMTEventProvider& provider = Provider(FirstEvent(word));
        if (delivery == EDelivery::Wait)
            provider.Notify();
        else if (!provider.TryNotify())
            return false;
        // Other threads only add behind the first event, which stays until it is taken off here.
        while (!m_Owed.compare_exchange_weak(word, WithoutFirst(word)))
        {
        }
    }
    return true;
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
