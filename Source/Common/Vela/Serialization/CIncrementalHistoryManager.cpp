/*
 * Moves a cursor, m_Current, along a list of snapshots and hands the state it reaches to the
 * tracked object. Saving cuts everything after the cursor, appends a snapshot written against the
 * current one, and may then drop the oldest. Folding lays one set of cells over all snapshots and
 * flags the steps this emptied; the undo and redo tests look past flagged steps, and moving slides
 * over them. Saving, folding, clearing and moving note beforehand what was possible, to tell
 * afterwards which events are due.
 */
#include "Vela/Serialization/CIncrementalHistoryManager.h"

#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/ISerialize.h"

#include <iterator>
#include <vector>

namespace Vela::Serialization
{
CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* tracked)
    : m_Current(m_Snapshots.end())
    , m_Tracked(tracked)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

void CIncrementalHistoryManager::SetMaxUndoLevels(std::int32_t maximum)
{
    m_Maximum = maximum;
}

void CIncrementalHistoryManager::SetIncrementalMode(bool incremental)
{
    m_Incremental = incremental;
}

void CIncrementalHistoryManager::SetMarks(ISerialize const& marks)
{
    // Written without a reference, so every value gets a cell of its own. Later only the names in
    // this table count, not what the values are.
    m_Marks = std::make_unique<CIncrementalMemDataObject>(nullptr, false);
    marks.SerializeTo(*m_Marks);
}

std::int32_t CIncrementalHistoryManager::GetCount() const
{
    return m_Count;
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_Current != m_Snapshots.end() && HoldsStep(std::next(m_Current), m_Snapshots.end());
}

bool CIncrementalHistoryManager::CanUndo() const
{
    // A flag belongs to the step into its snapshot, so the range starts at the second snapshot and
    // includes the current one: with A, B, C held and C current, the flags of B and C are read.
    return m_Current != m_Snapshots.end() && m_Current != m_Snapshots.begin() &&
           HoldsStep(std::next(m_Snapshots.begin()), std::next(m_Current));
}

bool CIncrementalHistoryManager::HoldsStep(CSnapshots::const_iterator first, CSnapshots::const_iterator last)
{
    for (; first != last; ++first)
        if (!first->emptiedByFold)
            return true;
    return false;
}

// m_Current has moved already when this runs; from is the state being left. Two snapshots that are
// not linked yield no difference, and the object then gets the whole state.
void CIncrementalHistoryManager::Restore(CIncrementalMemDataObject const* from)
{
    CIncrementalMemDataObject const& state = *m_Current->state;
    if (m_Incremental && from != nullptr)
    {
        CIncrementalMemDataObject difference(nullptr, true);
        if (CIncrementalMemDataObject::MakeDifference(*from, state, difference))
        {
            m_Tracked->DeSerializeFrom(difference);
            return;
        }
    }
    m_Tracked->DeSerializeFrom(state);
}

bool CIncrementalHistoryManager::IsEmptyStep(CSnapshots::const_iterator snapshot) const
{
    // Snapshots that cannot be compared count as a changing step, so a failure of MakeDifference
    // never hides one.
    CIncrementalMemDataObject difference(nullptr, true);
    return CIncrementalMemDataObject::MakeDifference(*std::prev(snapshot)->state, *snapshot->state, difference) &&
           (m_Marks != nullptr ? difference.HoldsNoValueBut(*m_Marks) : difference.HoldsNoValue());
}

void CIncrementalHistoryManager::PassBack()
{
    CIncrementalMemDataObject const& left = *m_Current->state;
    --m_Current;
    PassOver(left);
}

void CIncrementalHistoryManager::PassOn()
{
    CIncrementalMemDataObject const& left = *m_Current->state;
    ++m_Current;
    PassOver(left);
}

void CIncrementalHistoryManager::PassOver(CIncrementalMemDataObject const& from)
{
    // Built even outside incremental mode, since it decides whether the object needs to be told
    // anything; Restore then makes its own choice between whole state and difference.
    CIncrementalMemDataObject difference(nullptr, true);
    if (CIncrementalMemDataObject::MakeDifference(from, *m_Current->state, difference) && difference.HoldsNoValue())
        return;
    Restore(&from);
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_Tracked == nullptr)
        return;
    bool const couldRedo = CanRedo();
    // The state is the same on both sides of a step a fold emptied, but for marks: it is
    // passed over, above the step taken back and below it. CanUndo found a step that is not
    // one before the first snapshot.
    while (m_Current->emptiedByFold)
        PassBack();
    CIncrementalMemDataObject const& left = *m_Current->state;
    --m_Current;
    Restore(&left);
    // With A, B, C held, C current and B flagged, the undo reaches B first and then slides on to
    // A. CanUndo is false there, so the undo event is sent.
    while (m_Current != m_Snapshots.begin() && m_Current->emptiedByFold)
        PassBack();
    if (!CanUndo())
        m_UndoStateEvents.Notify();
    if (!couldRedo)
        m_RedoStateEvents.Notify();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_Tracked == nullptr)
        return;
    bool const couldUndo = CanUndo();
    // As in Undo; CanRedo found a step that is not one ahead.
    while (std::next(m_Current)->emptiedByFold)
        PassOn();
    ++m_Current;
    // SaveState wrote this snapshot against the one before it, so its reference is the state just
    // left.
    Restore(m_Current->state->GetReference());
    if (!CanRedo())
        m_RedoStateEvents.Notify();
    if (!couldUndo)
        m_UndoStateEvents.Notify();
}

void CIncrementalHistoryManager::SaveState()
{
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    if (m_Tracked == nullptr)
        return;

    CIncrementalMemDataObject const* const reference =
        m_Current != m_Snapshots.end() ? m_Current->state.get() : nullptr;
    // Without a reference the unchanged flag is false from the start, so the first snapshot is
    // kept whatever the object writes.
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(reference, false);
    m_Tracked->SerializeTo(*snapshot);
    // Nothing changed: the redo branch stays available.
    if (snapshot->IsUnchanged())
        return;

    if (m_Current != m_Snapshots.end())
    {
        auto const firstRedo = std::next(m_Current);
        m_Count -= static_cast<std::int32_t>(std::distance(firstRedo, m_Snapshots.end()));
        // Newest first, so no snapshot outlives the one it was written against.
        while (std::prev(m_Snapshots.end()) != m_Current)
            m_Snapshots.pop_back();
    }
    m_Current = m_Snapshots.insert(m_Snapshots.end(), CSnapshot{std::move(snapshot)});
    ++m_Count;
    if (m_Maximum != -1 && m_Count > m_Maximum)
        DropOldest();

    m_HistoryChangedEvents.Notify();
    if (!couldUndo && CanUndo())
        m_UndoStateEvents.Notify();
    if (couldRedo)
        m_RedoStateEvents.Notify();
}

void CIncrementalHistoryManager::DropOldest()
{
    auto const oldest = m_Snapshots.begin();
    // With a maximum of 0 the snapshot just saved is itself the oldest. After the erase begin()
    // equals end(), which is how m_Current marks an empty history.
    bool const wasCurrent = oldest == m_Current;
    auto const next = std::next(oldest);
    // The cut comes first, so the new first snapshot never points at a freed one.
    if (next != m_Snapshots.end())
        next->state->SetReference(nullptr);
    m_Snapshots.erase(oldest);
    --m_Count;
    if (wasCurrent)
        m_Current = m_Snapshots.begin();
}

void CIncrementalHistoryManager::UpdateCurrentState()
{
    if (m_Tracked == nullptr)
        return;
    if (m_Current == m_Snapshots.end())
    {
        SaveState();
        return;
    }
    // Rewritten in place, so the next snapshot's reference to this object stays valid. Cells
    // shared with neighbours survive the clearing through their counts, and ResetUnchanged must
    // precede the writing, which may lower the flag again.
    CIncrementalMemDataObject& current = *m_Current->state;
    current.Clear();
    current.ResetUnchanged();
    m_Tracked->SerializeTo(current);
    // The steps into and out of the rewritten snapshot are what the rewrite made them: one it
    // left changing nothing stays a step.
    m_Current->emptiedByFold = false;
    if (std::next(m_Current) != m_Snapshots.end())
        std::next(m_Current)->emptiedByFold = false;
}

void CIncrementalHistoryManager::Fold(ISerialize const& values)
{
    if (m_Snapshots.empty())
        return;
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    CIncrementalMemDataObject folded(nullptr, false);
    values.SerializeTo(folded);
    // Only a step that changes something but marks before the fold can be emptied by it.
    std::vector<bool> changing;
    changing.reserve(m_Snapshots.size());
    for (auto snapshot = std::next(m_Snapshots.cbegin()); snapshot != m_Snapshots.cend(); ++snapshot)
        changing.push_back(!snapshot->emptiedByFold && !IsEmptyStep(snapshot));
    // Every snapshot takes the same cells: no difference between two of them holds them.
    for (CSnapshot const& snapshot : m_Snapshots)
        snapshot.state->Overlay(folded);
    // A step compares two snapshots, so the steps are tested again only once all snapshots carry
    // the folded cells; a half-done pass would still show a difference.
    auto wasChanging = changing.cbegin();
    for (auto snapshot = std::next(m_Snapshots.begin()); snapshot != m_Snapshots.end(); ++snapshot, ++wasChanging)
        if (*wasChanging && IsEmptyStep(snapshot))
            snapshot->emptiedByFold = true;
    if (couldUndo != CanUndo())
        m_UndoStateEvents.Notify();
    if (couldRedo != CanRedo())
        m_RedoStateEvents.Notify();
}

void CIncrementalHistoryManager::Clear()
{
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    while (!m_Snapshots.empty())
        m_Snapshots.pop_back();
    // The old position was freed with its snapshot. It is reset before the events go out, so a
    // listener that asks finds an empty history.
    m_Current = m_Snapshots.end();
    m_Count = 0;
    if (couldRedo)
        m_RedoStateEvents.Notify();
    if (couldUndo)
        m_UndoStateEvents.Notify();
}

Core::IEventProvider& CIncrementalHistoryManager::GetRedoStateEvents()
{
    return m_RedoStateEvents;
}

Core::IEventProvider& CIncrementalHistoryManager::GetUndoStateEvents()
{
    return m_UndoStateEvents;
}

Core::IEventProvider& CIncrementalHistoryManager::GetHistoryChangedEvents()
{
    return m_HistoryChangedEvents;
}
}
