#pragma once

#include "Vela/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace VelaExt::VSTPlugin
{
// A host parameter's three events (its value changed, a gesture began, a gesture ended), which
// the audio thread never waits for. Inside the host's audio calls a notification only tries its
// event's lock; what it cannot deliver then is owed, in order, with every notification that
// follows it, until a thread delivers the whole record: the audio thread at the parameter's
// next notification, the effect's loop at its tick (DeliverOwed), or any other thread's
// notification of the parameter, before its own. So every listener hears each begin before its
// end, and the values between them, in the order the parameter made them.
// Thread: any.
class CParamEvents
{
public:
    enum class EEvent : unsigned
    {
        ValueChanged = 1,
        BeginCapture = 2,
        EndCapture = 3
    };

    CParamEvents() = default;
    CParamEvents(CParamEvents const&) = delete;
    CParamEvents& operator=(CParamEvents const&) = delete;

    // Thread: any.
    Vela::Core::IEventProvider& GetProvider(EEvent event);
    // Inside the host's audio calls (Platform::Locks::IsInAudioEntry): records the event and
    // delivers what is owed as far as the event locks' tries go; no wait, no allocation.
    // Elsewhere: with nothing owed, notifies at once as a plain shared event does; else records
    // the event and delivers the record, waiting for the event locks, unless another thread is
    // delivering it: the event then follows the record, delivered by that thread or, where its
    // tries fail, by the next delivery.
    // Thread: any.
    void Notify(EEvent event);
    // Delivers what is owed as far as the event locks' tries go.
    // Thread: any but audio (the effect's loop timer). Never waits.
    void DeliverOwed();
    // Whether a notification is owed. Thread: any. No lock.
    bool IsOwed() const;

    // How many notifications the record holds at most. Beyond it, a gesture's end that the
    // next begin follows merges the two gestures into one, and a value notification that
    // another one still to come covers is dropped: every listener still hears each begin
    // ended and the last value.
    static constexpr int kCapacity = 29;

private:
    enum class EDelivery
    {
        Try,
        Wait
    };

    // Adds the event to the record (see kCapacity). No wait.
    void Record(EEvent event);
    // Delivers the record until it is empty, unless another thread is delivering or, trying
    // only, an event's lock is busy.
    void Deliver(EDelivery delivery);
    // Notifies the record's events in order, taking each off once its listeners ran; false
    // when a try failed.
    bool DeliverRecord(EDelivery delivery);
    Vela::System::CMTEventProvider& Provider(EEvent event);

    Vela::System::CMTEventProvider m_ValueChanged;
    Vela::System::CMTEventProvider m_BeginCapture;
    Vela::System::CMTEventProvider m_EndCapture;
    // The owed events in one word, so that the audio thread records without a lock: the count
    // in the low 6 bits, then 2 bits per event, the first owed lowest.
    std::atomic<std::uint64_t> m_Owed{0};
    // Set by the one thread that delivers the record; taken only by exchange, never waited for.
    std::atomic<bool> m_Delivering{false};
};
}
