/*
 * Updates the preset name and changed flag that the editor shows, notifying each one's event when
 * its value really differs, and follows a recorded edit with a history snapshot.
 */
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"

#include "Vela/Serialization/IHistoryManager.h"

#include <utility>

namespace Vela::Audio::Plugin
{
void CPresetStatus::TakeName(Core::CCharString name)
{
    if (name == m_Name)
        return;
    m_Name = std::move(name);
    m_NameChangedEvent.Notify();
}

void CPresetStatus::SetChanged(bool changed)
{
    if (ExchangeChanged(changed))
        m_ChangedEvent.Notify();
}

void CPresetStatus::RecordEdit(Serialization::IHistoryManager* history)
{
    SetChanged(true);
    if (history != nullptr)
        history->SaveState();
}
}
