/*
 * Ties the editor's timer-driven objects to the MIDI controller and the presets manager. Make
 * fills one set of objects; a preset change then reaches the updater through its subscription, and
 * the updater's command calls UpdateCurrentPresetName, which passes the name to the preset status.
 * Release ends the subscription first, then deletes the set or parks it.
 */
#include "Vela/Audio/Plugin/SkinGUI/CTimedObjects.h"

#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/CCriticalSection.h"

#include <utility>

namespace Vela::Audio::Plugin
{
CTimedObjects::CTimedObjects(CParts const& parts)
    : m_Parts(parts)
{
}

void CTimedObjects::Make(System::ITimerProvider& proxyTimers, System::ITimerProvider& updaterTimers)
{
    if (IMIDIController* const controller = m_Parts.connections.GetMIDIController())
        m_Objects.midiMessageProxy =
            std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetCCMessage(), proxyTimers);
    if (IPresetsManager* const presets = m_Parts.connections.GetPresetsManager())
    {
        // Made before the subscription, which takes a bare pointer to it.
        m_Objects.presetNameUpdater = std::make_unique<System::CTimerCommandAdapter>(
            &updaterTimers, new Core::TCommand<CTimedObjects>(&CTimedObjects::UpdateCurrentPresetName, this), true);
        m_Objects.presetNameSubscription.Subscribe(&presets->GetPresetChangedEvents(),
                                                   m_Objects.presetNameUpdater.get());
    }
}

void CTimedObjects::Release(bool onGUIThread)
{
    // Also when the updater waits for the GUI thread: the presets manager tells it nothing more.
    m_Objects.presetNameSubscription.Reset();
    if (onGUIThread)
    {
        m_Objects = {};
        m_Retired = {};
    }
    else if (m_Objects.midiMessageProxy != nullptr || m_Objects.presetNameUpdater != nullptr)
    {
        // The move leaves both pointers null, so GetMIDIMessageProxy returns null from here on,
        // and a repeated release off the GUI thread skips this branch instead of overwriting the
        // waiting set with an empty one.
        m_Retired = std::move(m_Objects);
    }
}

void CTimedObjects::UpdateCurrentPresetName()
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    if (IPresetsManager* const presets = m_Parts.connections.GetPresetsManager())
        m_Parts.presetStatus.TakeName(Core::CCharString(presets->GetCurrentPresetName(), true));
}
}
