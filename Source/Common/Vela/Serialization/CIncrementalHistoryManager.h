#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Serialization/IHistoryManager.h"

#include <cstdint>
#include <list>
#include <memory>

namespace Vela::Serialization
{
class CIncrementalMemDataObject;
class ISerializable;
class ISerialize;

// Undo and redo over the states of one serialisable object, kept as a list of
// snapshots each written against the one before it, so that a step costs only the
// values that changed. Undo and redo hand the object a whole snapshot, or in
// incremental mode only the difference to the state it is leaving. The plug-in
// engine owns one over itself; the GUI drives it and follows its events.
// Thread: one thread at a time; listeners are called on that thread.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    // tracked is not owned and may be null: every operation that needs it then does nothing.
    explicit CIncrementalHistoryManager(ISerializable* tracked);
    // Clears the history, notifying as Clear does: remove listeners that are gone first.
    ~CIncrementalHistoryManager() override;
    CIncrementalHistoryManager(CIncrementalHistoryManager const&) = delete;
    CIncrementalHistoryManager& operator=(CIncrementalHistoryManager const&) = delete;

    // At most this many snapshots are kept, oldest dropped first; -1 keeps all.
    // Both settings apply from the next operation on.
    void SetMaxUndoLevels(std::int32_t maximum);
    void SetIncrementalMode(bool incremental);
    std::int32_t GetCount() const;

    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    void SaveState() override;
    void UpdateCurrentState() override;
    void Clear() override;
    // Writes values into every step, as if each had held them from the start: no undo or
    // redo changes what they hold, and the next step saved shares them. A child object of
    // values adds to the steps' child of its name. A step left changing nothing is passed over
    // by the undo or redo that reaches it, which goes on to the next step. Notifies nothing.
    void Fold(ISerialize const& values);
    Core::IEventProvider& GetRedoStateEvents() override;
    Core::IEventProvider& GetUndoStateEvents() override;
    Core::IEventProvider& GetHistoryChangedEvents() override;

private:
    using CSnapshots = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

    // Hands the tracked object the current snapshot: in incremental mode only what
    // differs from from, when there is a difference to make.
    void Restore(CIncrementalMemDataObject const* from);
    // Whether the step into that snapshot, from the one before it, changes nothing: a fold may
    // leave one so. The snapshot is not the first.
    bool IsEmptyStep(CSnapshots::const_iterator snapshot) const;
    void DropOldest();

    CSnapshots m_Snapshots;
    // end() while the history is empty.
    CSnapshots::iterator m_Current;
    ISerializable* m_Tracked;
    Core::CEventProvider m_UndoStateEvents;
    Core::CEventProvider m_RedoStateEvents;
    Core::CEventProvider m_HistoryChangedEvents;
    std::int32_t m_Count = 0;
    std::int32_t m_Maximum = -1;
    bool m_Incremental = false;
};
}
