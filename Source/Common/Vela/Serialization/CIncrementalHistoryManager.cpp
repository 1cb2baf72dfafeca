#include "Vela/Serialization/CIncrementalHistoryManager.h"

#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/ISerialize.h"

#include <iterator>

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

std::int32_t CIncrementalHistoryManager::GetCount() const
{
    return m_Count;
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_Current != m_Snapshots.end() && std::next(m_Current) != m_Snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_Current != m_Snapshots.end() && m_Current != m_Snapshots.begin();
}

void CIncrementalHistoryManager::Restore(CIncrementalMemDataObject const* from)
{
    CIncrementalMemDataObject const& state = **m_Current;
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
    CIncrementalMemDataObject difference(nullptr, true);
    return CIncrementalMemDataObject::MakeDifference(**std::prev(snapshot), **snapshot, difference) &&
           difference.HoldsNoValue();
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_Tracked == nullptr)
        return;
    bool const couldRedo = CanRedo();
    // The state is the same on both sides of an empty step: it is passed over unrestored.
    while (std::prev(m_Current) != m_Snapshots.begin() && IsEmptyStep(m_Current))
        --m_Current;
    CIncrementalMemDataObject const& left = **m_Current;
    --m_Current;
    Restore(&left);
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
    while (std::next(m_Current, 2) != m_Snapshots.end() && IsEmptyStep(std::next(m_Current)))
        ++m_Current;
    ++m_Current;
    Restore((*m_Current)->GetReference());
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

    CIncrementalMemDataObject const* const reference = m_Current != m_Snapshots.end() ? m_Current->get() : nullptr;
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
    m_Current = m_Snapshots.insert(m_Snapshots.end(), std::move(snapshot));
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
    bool const wasCurrent = oldest == m_Current;
    auto const next = std::next(oldest);
    // The cut comes first, so the new first snapshot never points at a freed one.
    if (next != m_Snapshots.end())
        (*next)->SetReference(nullptr);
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
    CIncrementalMemDataObject& current = **m_Current;
    current.Clear();
    current.ResetUnchanged();
    m_Tracked->SerializeTo(current);
}

void CIncrementalHistoryManager::Fold(ISerialize const& values)
{
    if (m_Snapshots.empty())
        return;
    CIncrementalMemDataObject folded(nullptr, false);
    values.SerializeTo(folded);
    // Every snapshot takes the same cells: no difference between two of them holds them.
    for (std::unique_ptr<CIncrementalMemDataObject> const& snapshot : m_Snapshots)
        snapshot->Overlay(folded);
}

void CIncrementalHistoryManager::Clear()
{
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    while (!m_Snapshots.empty())
        m_Snapshots.pop_back();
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
