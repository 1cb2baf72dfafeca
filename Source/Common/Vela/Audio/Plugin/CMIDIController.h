#pragma once

#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Core/CEventProvider.h"

namespace Vela::Audio::Plugin
{
// The MIDI controller that the engine owns for its whole life: default input settings
// (automation on) for its input parameters, "Bypass" included, and default output settings
// (automation off) for the filter's extra parameters.
// Thread: host for construction and destruction, with the engine. The settings and the
// message are as CMIDICCSetting and CMIDICCMessage say (the audio thread reads them while
// others write); the lists themselves never change size.
class CMIDIController : public virtual IMIDIController
{
public:
    CMIDIController(int inputCount, int outputCount);

    Vela::Containers::IVector<IMIDICCSetting> const& GetInputSettings() const override;
    Vela::Containers::IVector<IMIDICCSetting>& GetInputSettings() override;
    Vela::Containers::IVector<IMIDICCSetting> const& GetOutputSettings() const override;
    Vela::Containers::IVector<IMIDICCSetting>& GetOutputSettings() override;
    IMIDICCMessage& GetCCMessage() override;

    // A control change as it arrives, before the engine maps it: every input setting that is
    // learning takes its channel (1 to 16) and number (CMIDICCSetting::Learn).
    // Thread: audio. No allocation, no lock.
    void LearnControlChange(int channel, int number);

    // For whoever changes the lists' contents as a whole (a state load, the settings
    // dialogs); the controller never notifies it itself.
    // Thread: host or GUI.
    Core::IEventProvider& GetListsChangedEventProvider();

private:
    CInputMIDICCSettings m_InputSettings;
    CMIDICCSettings m_OutputSettings;
    CMIDICCMessage m_CCMessage;
    Core::CEventProvider m_ListsChanged;
};
}
