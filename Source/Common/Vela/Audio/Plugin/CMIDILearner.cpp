/*
 * Copies the number and channel of a changed message into a target setting while enabled, inside a
 * capture when a gesture is given. A CMIDICCSetting target is also told when learning begins and
 * ends.
 */
#include "Vela/Audio/Plugin/CMIDILearner.h"

namespace Vela::Audio::Plugin
{
CMIDILearner::CMIDILearner(IConstMIDICCMessage const& message, IMIDICCSetting& target, bool enabled,
                           Core::ICapture* gesture)
    : m_Message(message)
    , m_Target(target)
    , m_EngineTarget(dynamic_cast<CMIDICCSetting*>(&target))
    , m_Gesture(gesture)
    , m_Listener(&CMIDILearner::OnMessageChanged, this)
    , m_Enabled(enabled)
{
    m_MessageSubscription.Subscribe(&m_Message.GetChangedEventProvider(), &m_Listener);
    if (enabled && m_EngineTarget != nullptr)
        m_EngineTarget->BeginLearning();
}

CMIDILearner::~CMIDILearner()
{
    if (m_Enabled.load() && m_EngineTarget != nullptr)
        m_EngineTarget->EndLearning();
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
    // Only a real switch goes on: a repeated SetEnabled(true) would count this learner twice, and
    // one EndLearning would not undo it.
    if (m_Enabled.exchange(enabled) == enabled)
        return;
    if (m_EngineTarget != nullptr)
    {
        if (enabled)
            m_EngineTarget->BeginLearning();
        else
            m_EngineTarget->EndLearning();
    }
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
    // If Learn already stored channel 3 and number 74, both setters find no difference and stay
    // silent; this call then sends the notification.
    if (m_EngineTarget != nullptr)
        m_EngineTarget->AnnounceLearnt();
    if (m_Gesture != nullptr)
        m_Gesture->EndCapture();
}
}
