#pragma once

#include "Vela/Serialization/CIncrementalHistoryManager.h"

#include <atomic>
#include <memory>

namespace Vela::Serialization
{
class ISerializable;
}

namespace Vela::Audio::Plugin
{
// The editor's undo history of the plug-in state: one step per change made in the editor.
// What changes an input parameter from outside the editor (the host's automation and its own
// sets, a MIDI controller) is noted as it arrives and laid over every step before the history
// next moves, saves or rewrites one, as if the steps had held it from the start: Undo and Redo
// never take it back, and the host never hears its own value again from them. The engine owns
// one over itself; the GUI drives it and follows its events.
// Thread: NoteOutsideChange any; the rest one thread at a time (the editor's, or a host
// thread while no editor shows), whose listeners are called on that thread.
class CEditorHistory final : public Serialization::IHistoryManager
{
public:
    // tracked (not owned, may be null) writes and reads the plug-in state document; paramCount
    // input parameters are followed. The newest 128 steps are kept; undo and redo hand the
    // state only what differs from the step it leaves.
    CEditorHistory(Serialization::ISerializable* tracked, int paramCount);
    CEditorHistory(CEditorHistory const&) = delete;
    CEditorHistory& operator=(CEditorHistory const&) = delete;
    ~CEditorHistory() override = default;

    // The value (in the parameter's unit) that input parameter index took from outside the
    // editor; an index outside the followed ones is ignored. The latest value noted counts.
    // Thread: any, audio included. No allocation, no lock.
    void NoteOutsideChange(int index, double value);

    // These six lay the values noted since over every step first; an empty history drops
    // them, since its first step holds them as they are. A step that only such values made is
    // then no step: Undo and Redo are not possible for it and pass over it, also when it is the
    // first edit after a load, which changed the editor's changed-since-loaded flag as well.
    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    void SaveState() override;
    void UpdateCurrentState() override;
    void Clear() override;
    Core::IEventProvider& GetRedoStateEvents() override;
    Core::IEventProvider& GetUndoStateEvents() override;
    Core::IEventProvider& GetHistoryChangedEvents() override;

private:
    // One parameter's latest outside value; noted is set after the value is stored.
    struct CNote
    {
        std::atomic<double> value{0.0};
        std::atomic<bool> noted{false};
    };

    // Const, since the steps read as if they had held the folded values from the start.
    void FoldOutsideChanges() const;

    mutable Serialization::CIncrementalHistoryManager m_Steps;
    std::unique_ptr<CNote[]> const m_Notes;
    int const m_NoteCount;
};
}
