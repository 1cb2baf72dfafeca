#include "Vela/Audio/Plugin/CMIDILearner.h"

namespace Vela::Audio::Plugin
{
CMIDILearner::CMIDILearner(IConstMIDICCMessage const& message, IMIDICCSetting& target, bool enabled,
                           Core::ICapture* gesture)
    : m_Message(message)
    , m_Target(target)
    , m_Gesture(gesture)
    , m_Listener(&CMIDILearner::OnMessageChanged, this)
    , m_Enabled(enabled)
{
    m_MessageSubscription.Subscribe(&m_Message.GetChangedEventProvider(), &m_Listener);
}

bool CMIDILearner::IsEnabled() const
{
    return m_Enabled.load();
}

Core::IEventProvider& CMIDILearner::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CMIDILearner::SetEnabled(bool enabled)
{
    if (m_Enabled.exchange(enabled) != enabled)
        m_EnableChanged.Notify();
}

void CMIDILearner::OnMessageChanged()
{
    if (!m_Enabled.load())
        return;
    if (m_Gesture != nullptr)
        m_Gesture->BeginCapture();
    m_Target.SetNumber(m_Message.GetNumber());
    m_Target.SetChannel(m_Message.GetChannel());
    if (m_Gesture != nullptr)
        m_Gesture->EndCapture();
}
}
