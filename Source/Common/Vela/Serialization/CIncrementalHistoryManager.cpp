#include "Vela/Serialization/CIncrementalHistoryManager.h"

#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"

#include <iterator>

namespace Vela::Serialization
{
CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* tracked)
    : m_current(m_snapshots.end())
    , m_tracked(tracked)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

void CIncrementalHistoryManager::SetMaxUndoLevels(std::int32_t maximum)
{
    m_maximum = maximum;
}

void CIncrementalHistoryManager::SetIncrementalMode(bool incremental)
{
    m_incremental = incremental;
}

std::int32_t CIncrementalHistoryManager::GetCount() const
{
    return m_count;
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_current != m_snapshots.end() && std::next(m_current) != m_snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_current != m_snapshots.end() && m_current != m_snapshots.begin();
}

void CIncrementalHistoryManager::Restore(CIncrementalMemDataObject const* from)
{
    CIncrementalMemDataObject const& state = **m_current;
    if (m_incremental && from != nullptr)
    {
        CIncrementalMemDataObject difference(nullptr, true);
        if (CIncrementalMemDataObject::MakeDifference(*from, state, difference))
        {
            m_tracked->DeSerializeFrom(difference);
            return;
        }
    }
    m_tracked->DeSerializeFrom(state);
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_tracked == nullptr)
        return;
    bool const couldRedo = CanRedo();
    CIncrementalMemDataObject const& left = **m_current;
    --m_current;
    Restore(&left);
    if (!CanUndo())
        m_undoStateEvents.Notify();
    if (!couldRedo)
        m_redoStateEvents.Notify();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_tracked == nullptr)
        return;
    bool const couldUndo = CanUndo();
    ++m_current;
    Restore((*m_current)->GetReference());
    if (!CanRedo())
        m_redoStateEvents.Notify();
    if (!couldUndo)
        m_undoStateEvents.Notify();
}

void CIncrementalHistoryManager::SaveState()
{
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    if (m_tracked == nullptr)
        return;

    CIncrementalMemDataObject const* const reference = m_current != m_snapshots.end() ? m_current->get() : nullptr;
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(reference, false);
    m_tracked->SerializeTo(*snapshot);
    // Nothing changed: the redo branch stays available.
    if (snapshot->IsUnchanged())
        return;

    if (m_current != m_snapshots.end())
    {
        auto const firstRedo = std::next(m_current);
        m_count -= static_cast<std::int32_t>(std::distance(firstRedo, m_snapshots.end()));
        // Newest first, so no snapshot outlives the one it was written against.
        while (std::prev(m_snapshots.end()) != m_current)
            m_snapshots.pop_back();
    }
    m_current = m_snapshots.insert(m_snapshots.end(), std::move(snapshot));
    ++m_count;
    if (m_maximum != -1 && m_count > m_maximum)
        DropOldest();

    m_historyChangedEvents.Notify();
    if (!couldUndo && CanUndo())
        m_undoStateEvents.Notify();
    if (couldRedo)
        m_redoStateEvents.Notify();
}

void CIncrementalHistoryManager::DropOldest()
{
    auto const oldest = m_snapshots.begin();
    bool const wasCurrent = oldest == m_current;
    auto const next = std::next(oldest);
    // The cut comes first, so the new first snapshot never points at a freed one.
    if (next != m_snapshots.end())
        (*next)->SetReference(nullptr);
    m_snapshots.erase(oldest);
    --m_count;
    if (wasCurrent)
        m_current = m_snapshots.begin();
}

void CIncrementalHistoryManager::UpdateCurrentState()
{
    if (m_tracked == nullptr)
        return;
    if (m_current == m_snapshots.end())
    {
        SaveState();
        return;
    }
    CIncrementalMemDataObject& current = **m_current;
    current.Clear();
    current.ResetUnchanged();
    m_tracked->SerializeTo(current);
}

void CIncrementalHistoryManager::Clear()
{
    bool const couldRedo = CanRedo();
    bool const couldUndo = CanUndo();
    while (!m_snapshots.empty())
        m_snapshots.pop_back();
    m_current = m_snapshots.end();
    m_count = 0;
    if (couldRedo)
        m_redoStateEvents.Notify();
    if (couldUndo)
        m_undoStateEvents.Notify();
}

Core::IEventProvider& CIncrementalHistoryManager::GetRedoStateEvents()
{
    return m_redoStateEvents;
}

Core::IEventProvider& CIncrementalHistoryManager::GetUndoStateEvents()
{
    return m_undoStateEvents;
}

Core::IEventProvider& CIncrementalHistoryManager::GetHistoryChangedEvents()
{
    return m_historyChangedEvents;
}
}
