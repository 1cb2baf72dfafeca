#pragma once

#include "Vela/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace VelaExt::VSTPlugin
{
// A host parameter's gesture state and its three events (its value changed, a gesture began, a
// gesture ended), in one order whatever thread makes them. The state and the record of what is
// owed to the listeners are one word, changed in one step: a change takes its place in the
// record as it happens, and the one thread that owns the delivery notifies the record's events
// in that order. Inside the host's audio calls the owner only tries the events' locks: what it
// cannot deliver then stays owed, in order, until the next thread that changes the parameter
// or the effect's loop (DeliverOwed) delivers it. Elsewhere the owner waits for them. A thread
// that finds another delivering leaves its event to that thread. So every listener hears each
// begin before its end, and every value inside the gesture it came in, in the order the
// parameter made them.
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
    // Makes the event: a begin captures, an end releases, and either answers false, changing and
    // notifying nothing, when the gesture already is in that state. The listeners hear it in the
    // parameter's order (see the class): inside the host's audio calls as far as the event locks'
    // tries go, never waiting, never allocating; elsewhere before the call returns, waiting for
    // the event locks, unless another thread is delivering: that thread then delivers it, or,
    // where its tries fail, the next delivery.
    // Thread: any.
    bool Notify(EEvent event);
    // Delivers what is owed as far as the event locks' tries go.
    // Thread: any but audio (the effect's loop timer). Never waits.
    void DeliverOwed();
    // Whether a notification is owed. Thread: any. No lock.
    bool IsOwed() const;
    // Whether a gesture is under way. Thread: any. No lock.
    bool IsCaptured() const;
    // The gesture's place in the parameter's order: each begin and each end counts one, so it is
    // odd while a gesture is under way, and a party that began a gesture tells whether that
    // gesture still is the one under way by comparing. Thread: any. No lock.
    unsigned GetCaptureOrder() const;

    // How many begins and ends the record holds at most. Beyond it, the last two gestures become
    // one: the end between them and the begin after it are dropped, and the values between them
    // fall inside that one gesture. Values made between the same two begins or ends are heard as
    // one: listeners read the value when they hear of the change.
    static constexpr int kCapacity = 40;

private:
    enum class EDelivery
    {
        Try,
        Wait
    };

    // Notifies the record's events in order, taking each off, until it is empty or, trying
    // only, an event's lock is busy; then gives up the delivery.
    // Thread: the delivery's owner.
    void Deliver(EDelivery delivery);
    Vela::System::CMTEventProvider& Provider(EEvent event);

    Vela::System::CMTEventProvider m_ValueChanged;
    Vela::System::CMTEventProvider m_BeginCapture;
    Vela::System::CMTEventProvider m_EndCapture;
    // The capture order (its lowest bit: captured), the delivery's owner flag and the owed
    // events, in one word (CParamEvents.cpp), so that the audio thread changes the gesture and
    // records it without a lock, and a change never overtakes the record.
    std::atomic<std::uint64_t> m_State{0};
};
}
