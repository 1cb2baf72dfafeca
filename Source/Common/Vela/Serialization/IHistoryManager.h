#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Serialization
{
// An undo and redo history of one object's states. Its events carry no data:
// listeners ask CanUndo and CanRedo when notified.
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // Records the object's present state as a new step, unless it did not change.
    virtual void SaveState() = 0;
    // Replaces the current step by the object's present state without adding a step.
    virtual void UpdateCurrentState() = 0;
    virtual void Clear() = 0;
    // Notified when redo becomes possible or impossible.
    virtual Core::IEventProvider& GetRedoStateEvents() = 0;
    // Notified when undo becomes possible or impossible.
    virtual Core::IEventProvider& GetUndoStateEvents() = 0;
    virtual ~IHistoryManager() = default;
    // Notified for every step saved.
    virtual Core::IEventProvider& GetHistoryChangedEvents() = 0;
};
}
