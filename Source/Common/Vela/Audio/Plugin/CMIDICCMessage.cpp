/*
 * Holds the last control change in three relaxed atomics and announces updates through two events:
 * one for changed or forced values, one for updates even when they repeat the stored values. The
 * single setters use Notify, while Set takes over a whole message through Write and uses
 * TryNotify.
 */
#include "Vela/Audio/Plugin/CMIDICCMessage.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The three values are independent; readers accept a mix of two updates.
constexpr auto kRelaxed = std::memory_order_relaxed;
}

CMIDICCMessage::CMIDICCMessage()
    : m_Channel(0)
    , m_Number(0)
    , m_Value(0)
{
}

int CMIDICCMessage::GetChannel() const
{
    return m_Channel.load(kRelaxed);
}

int CMIDICCMessage::GetNumber() const
{
    return m_Number.load(kRelaxed);
}

int CMIDICCMessage::GetValue() const
{
    return m_Value.load(kRelaxed);
}

Core::IEventProvider& CMIDICCMessage::GetChangedEventProvider() const
{
    return m_Changed;
}

Core::IEventProvider& CMIDICCMessage::GetReceivedEventProvider() const
{
    return m_Received;
}

void CMIDICCMessage::SetChannel(int channel)
{
    // The exchange stores and compares in one step, so two threads setting the same new channel
    // raise the changed event once.
    if (m_Channel.exchange(channel, kRelaxed) != channel)
        m_Changed.Notify();
    m_Received.Notify();
}

void CMIDICCMessage::SetNumber(int number)
{
    if (m_Number.exchange(number, kRelaxed) != number)
        m_Changed.Notify();
    m_Received.Notify();
}

void CMIDICCMessage::SetValue(int value)
{
    if (m_Value.exchange(value, kRelaxed) != value)
        m_Changed.Notify();
    m_Received.Notify();
}

void CMIDICCMessage::Set(IConstMIDICCMessage const& source, bool force)
{
    int const value = source.GetValue();
    int const channel = source.GetChannel();
    int const number = source.GetNumber();
    bool const changed = number != GetNumber() || value != GetValue() || channel != GetChannel();
    if (force || changed)
    {
        // Stored before notifying, so that listeners read the new values. After 0, 0, 0, a message
        // 1, 7, 64 tries both events; repeated without force, it tries only the received one.
        Write(channel, number, value);
        m_Changed.TryNotify();
    }
    m_Received.TryNotify();
}

void CMIDICCMessage::Write(int channel, int number, int value)
{
    m_Channel.store(channel, kRelaxed);
    m_Number.store(number, kRelaxed);
    m_Value.store(value, kRelaxed);
}
}
