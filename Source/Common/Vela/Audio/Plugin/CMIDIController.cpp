/*
 * Owns the input and output settings and the last message, and hands them out by reference, so
 * callers work on the controller's own objects. Control changes to be learnt are offered to every
 * input setting.
 */
#include "Vela/Audio/Plugin/CMIDIController.h"

namespace Vela::Audio::Plugin
{
CMIDIController::CMIDIController(int inputCount, int outputCount)
    : m_InputSettings(inputCount)
    , m_OutputSettings(outputCount)
{
}

Vela::Containers::IVector<IMIDICCSetting> const& CMIDIController::GetInputSettings() const
{
    return m_InputSettings;
}

Vela::Containers::IVector<IMIDICCSetting>& CMIDIController::GetInputSettings()
{
    return m_InputSettings;
}

Vela::Containers::IVector<IMIDICCSetting> const& CMIDIController::GetOutputSettings() const
{
    return m_OutputSettings;
}

Vela::Containers::IVector<IMIDICCSetting>& CMIDIController::GetOutputSettings()
{
    return m_OutputSettings;
}

IMIDICCMessage& CMIDIController::GetCCMessage()
{
    return m_CCMessage;
}

void CMIDIController::LearnControlChange(int channel, int number)
{
    // Learn checks its own setting's learner count, so the others ignore the call and several
    // learning settings take the same controller.
    for (int i = 0; i < m_InputSettings.GetCount(); ++i)
        m_InputSettings.GetItem(i).Learn(channel, number);
}

Core::IEventProvider& CMIDIController::GetListsChangedEventProvider()
{
    return m_ListsChanged;
}
}
