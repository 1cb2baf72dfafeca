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
    // The values that mark a change rather than make one (an editor's changed-since-loaded
    // flag), by the names that marks writes: a step that a fold leaves changing only these is
    // passed over like an emptied one, and handed over as it is passed. None at first.
    void SetMarks(ISerialize const& marks);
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
    // values adds to the steps' child of its name. A step that this left changing nothing is
    // no step any more (one left changing only marks, too): undo and redo pass over it, and
    // neither is possible when only such steps lie in its direction. Undo passes over those
    // below the step it takes back as well, down to a snapshot that a step reached. A step
    // that changes nothing for another reason (a rewrite by UpdateCurrentState) stays one.
    // Notifies the undo-state and redo-state events when their possibility changed.
    void Fold(ISerialize const& values);
    Core::IEventProvider& GetRedoStateEvents() override;
    Core::IEventProvider& GetUndoStateEvents() override;
    Core::IEventProvider& GetHistoryChangedEvents() override;

private:
    // A snapshot, and whether a fold emptied the step into it from the one before.
    struct CSnapshot
    {
        std::unique_ptr<CIncrementalMemDataObject> state;
        bool emptiedByFold = false;
    };
    using CSnapshots = std::list<CSnapshot>;

    // Hands the tracked object the current snapshot: in incremental mode only what
    // differs from from, when there is a difference to make.
    void Restore(CIncrementalMemDataObject const* from);
    // Moves current one snapshot back or on across a step that a fold emptied: hands the
    // object the marks that the step still changes, nothing when it changes nothing.
    void PassBack();
    void PassOn();
    void PassOver(CIncrementalMemDataObject const& from);
    // Whether the step into that snapshot, from the one before it, changes nothing but marks.
    // The snapshot is not the first.
    bool IsEmptyStep(CSnapshots::const_iterator snapshot) const;
    // Whether a step that no fold emptied lies in [first, last).
    static bool HoldsStep(CSnapshots::const_iterator first, CSnapshots::const_iterator last);
    void DropOldest();

    CSnapshots m_Snapshots;
    // end() while the history is empty.
    CSnapshots::iterator m_Current;
    ISerializable* m_Tracked;
    // Null without marks.
    std::unique_ptr<CIncrementalMemDataObject> m_Marks;
    Core::CEventProvider m_UndoStateEvents;
    Core::CEventProvider m_RedoStateEvents;
    Core::CEventProvider m_HistoryChangedEvents;
    std::int32_t m_Count = 0;
    std::int32_t m_Maximum = -1;
    bool m_Incremental = false;
};
}
