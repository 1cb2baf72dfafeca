#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"

#include <atomic>

namespace Vela::Serialization
{
class IHistoryManager;
}

namespace Vela::Audio::Plugin
{
// What the editor shows of the current preset: its name and whether it changed since it was
// loaded, each with the event that tells a change (the skin's preset name and "changed" mark
// listen to them). The editor owns it.
class CPresetStatus
{
public:
    // Never null: the empty text until a name was taken.
    // Thread: GUI, or any with the editor lock held.
    char const* GetName() const { return m_Name; }
    // Notifies the name's event when the name differs. Thread: as GetName.
    void TakeName(Core::CCharString name);
    Core::IEventProvider& GetNameChangedEvent() { return m_NameChangedEvent; }

    // Thread: any: a state read on the host's thread writes it.
    bool IsChanged() const { return m_Changed.load(); }
    // Notifies the flag's event when the flag differs.
    void SetChanged(bool changed);
    // Sets the flag without notifying: whether it differed, for a caller that notifies later
    // (NotifyChanged) on the thread that the event's listeners belong to.
    bool ExchangeChanged(bool changed) { return m_Changed.exchange(changed) != changed; }
    void NotifyChanged() { m_ChangedEvent.Notify(); }
    Core::IEventProvider& GetChangedEvent() { return m_ChangedEvent; }
    // A skin or settings edit outside a preset's load: the preset counts as changed and the
    // history (null: none) takes a snapshot. Thread: GUI, without the editor lock: the snapshot
    // takes the engine's state lock (their order: Source/LOCKS.md).
    void RecordEdit(Serialization::IHistoryManager* history);

private:
    Core::CCharString m_Name;
    Core::CEventProvider m_NameChangedEvent;
    std::atomic<bool> m_Changed{false};
    Core::CEventProvider m_ChangedEvent;
};
}
