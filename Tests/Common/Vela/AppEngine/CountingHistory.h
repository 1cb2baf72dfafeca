/*
 * Stands in for the undo history where a test only needs to know how many snapshots were asked
 * for: SaveState raises a public counter, undo and redo are reported as unavailable, and the three
 * event getters share one provider.
 */
#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Serialization/IHistoryManager.h"

namespace Vela::AppEngine::Testing
{
// A history that counts its snapshots.
class CCountingHistory final : public Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return false; }
    void Redo() override {}
    void Undo() override {}
    void SaveState() override { ++saves; }
    void UpdateCurrentState() override {}
    void Clear() override {}
    Core::IEventProvider& GetRedoStateEvents() override { return m_Events; }
    Core::IEventProvider& GetUndoStateEvents() override { return m_Events; }
    Core::IEventProvider& GetHistoryChangedEvents() override { return m_Events; }

    int saves = 0;

private:
    Core::CEventProvider m_Events;
};
}
