#pragma once

#include "Vela/Audio/Plugin/CMIDICCSetting.h"
#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"

#include <atomic>

namespace Vela::Audio::Plugin
{
// MIDI learn for one setting: while enabled, every change of the message moves the
// setting's controller number, then its channel (1 to 16, never "any"), to the message's; it
// leaves the setting's MIDI switch to its owner.
// The GUI creates one per "MIDI Learn" over a CConstMIDICCMessageTimerProxy, so that the
// setting is written on the timer thread, and makes each controller learnt an edit gesture of
// the skin, whose end takes the undo step that holds it. An engine's input setting (a
// CMIDICCSetting) also learns in the engine while the learner is on: the engine writes each
// control change's channel and number in before it maps the change (CMIDICCSetting::Learn),
// so that the change that teaches a controller moves the parameter through it, whatever an
// Undo or a Redo gave the setting before, and the learner tells of it in its gesture at the
// proxy's tick. The message, the setting and the gesture's capture must outlive it.
// Thread: GUI for construction, SetEnabled and destruction; the learning runs where the
// proxy notifies the message's changed events (loop or GUI, its timer provider's thread).
class CMIDILearner : public virtual Core::IEnable
{
public:
    // gesture (null: none) is begun before and ended after each controller's writes.
    CMIDILearner(IConstMIDICCMessage const& message, IMIDICCSetting& target, bool enabled,
                 Core::ICapture* gesture = nullptr);

    CMIDILearner(CMIDILearner const&) = delete;
    CMIDILearner& operator=(CMIDILearner const&) = delete;

    bool IsEnabled() const override;
    // Owner's thread.
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    // Notifies the enable-changed events when the flag changes.
    void SetEnabled(bool enabled) override;
    // Stops the setting's learning in the engine, announcing what it learnt there.
    ~CMIDILearner() override;

private:
    void OnMessageChanged();

    IConstMIDICCMessage const& m_Message;
    IMIDICCSetting& m_Target;
    // The target as the engine's setting, which learns in the engine too; null for another kind.
    CMIDICCSetting* const m_EngineTarget;
    Core::ICapture* const m_Gesture;
    Core::TCommand<CMIDILearner> m_Listener;
    Core::CSubscription m_MessageSubscription;
    // Read on the notifying thread, written on the owner's.
    std::atomic<bool> m_Enabled;
    Core::CEventProvider m_EnableChanged;
};
}
