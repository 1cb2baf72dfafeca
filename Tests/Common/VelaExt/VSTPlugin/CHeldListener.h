#pragma once

#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Support/ThreadCount.h"

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
// Hears a parameter's three events in the order they come; the first notification on the
// holding thread keeps its event's lock until Release, as a listener of the GUI busy with a long
// redraw would. The waits are bounded, long enough for any machine, and end as soon as what
// they wait for happens.
// Thread: any.
class CHeldListener
{
public:
    using EEvent = CParamEvents::EEvent;
    static constexpr std::chrono::seconds kBound{60};

    CHeldListener(Vela::Core::IEventProvider& valueChanged, Vela::Core::IEventProvider& beginCapture,
                  Vela::Core::IEventProvider& endCapture)
    {
        m_Subscriptions.emplace_back(&valueChanged, &m_ValueCommand);
        m_Subscriptions.emplace_back(&beginCapture, &m_BeginCommand);
        m_Subscriptions.emplace_back(&endCapture, &m_EndCommand);
    }

    // Thread: the one whose first notification (of the event given) the listener holds.
    void HoldOnThisThread()
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        m_HoldingThread = std::this_thread::get_id();
    }
    void HoldOnThisThread(EEvent event)
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        m_HoldingThread = std::this_thread::get_id();
        m_HeldEvent = event;
        m_HoldsOneEvent = true;
    }

    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, kBound, [this] { return m_Held; });
    }

    void Release()
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }

    // Whether count events were heard within the bound.
    bool WaitUntilHeard(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, kBound, [&] { return m_Heard.size() >= count; });
    }

    std::vector<EEvent> GetHeard()
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        return m_Heard;
    }

private:
    void Hear(EEvent event)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Heard.push_back(event);
        m_Changed.notify_all();
        if (std::this_thread::get_id() != m_HoldingThread || m_Held || (m_HoldsOneEvent && event != m_HeldEvent))
            return;
        m_Held = true;
        m_Changed.wait_for(lock, kBound, [this] { return m_Released; });
    }
    void OnValueChanged() { Hear(EEvent::ValueChanged); }
    void OnBeginCapture() { Hear(EEvent::BeginCapture); }
    void OnEndCapture() { Hear(EEvent::EndCapture); }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<EEvent> m_Heard;
    std::thread::id m_HoldingThread;
    EEvent m_HeldEvent = EEvent::ValueChanged;
    bool m_HoldsOneEvent = false;
    bool m_Held = false;
    bool m_Released = false;
    Vela::Core::TCommand<CHeldListener> m_ValueCommand{&CHeldListener::OnValueChanged, this};
    Vela::Core::TCommand<CHeldListener> m_BeginCommand{&CHeldListener::OnBeginCapture, this};
    Vela::Core::TCommand<CHeldListener> m_EndCommand{&CHeldListener::OnEndCapture, this};
    std::vector<Vela::Core::CSubscription> m_Subscriptions;
};

// True once the thread (its gettid) set done, or once the kernel shows it asleep in a wait (for
// an event's lock that a held listener keeps): a test then goes on while the call waits, or
// after it returned, rather than after a guessed time. Gives up after CHeldListener::kBound.
inline bool ReturnsOrFallsAsleep(std::atomic<bool> const& done, pid_t thread)
{
    auto const deadline = std::chrono::steady_clock::now() + CHeldListener::kBound;
    while (!done.load())
    {
        if (Vela::Testing::IsAsleep(thread))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
}
