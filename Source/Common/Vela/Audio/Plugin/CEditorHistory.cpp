#include "Vela/Audio/Plugin/CEditorHistory.h"

#include "Vela/Audio/Plugin/CInputParamsSerializer.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <algorithm>

namespace Vela::Audio::Plugin
{
namespace
{
// Enough steps for a session's edits; each costs only what it changed.
constexpr std::int32_t kMaxSteps = 128;

// The values as the state document places them.
class CFoldedParams final : public Serialization::ISerialize
{
public:
    explicit CFoldedParams(CInputParamValuesSerializer::CValues const& values)
        : m_Values(values)
    {
    }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject(kInputParamsKey, CInputParamValuesSerializer(m_Values));
    }

private:
    CInputParamValuesSerializer::CValues const& m_Values;
};

// The editor's changed-since-loaded flag, which the first edit after a load changes beside
// what it edits: a step left changing only the flag is no step.
class CChangedMark final : public Serialization::ISerialize
{
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject(kGUIKey, CFlag());
    }

private:
    class CFlag final : public Serialization::ISerialize
    {
    public:
        bool SerializeTo(Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteBool(kChangedSincePresetLoadedKey, true);
        }
    };
};
}

CEditorHistory::CEditorHistory(Serialization::ISerializable* tracked, int paramCount)
    : m_Steps(tracked)
    , m_Notes(std::make_unique<CNote[]>(static_cast<std::size_t>(std::max(paramCount, 0))))
    , m_NoteCount(std::max(paramCount, 0))
{
    m_Steps.SetMaxUndoLevels(kMaxSteps);
    m_Steps.SetIncrementalMode(true);
    m_Steps.SetMarks(CChangedMark());
}

void CEditorHistory::NoteOutsideChange(int index, double value)
{
    if (index < 0 || index >= m_NoteCount)
        return;
    CNote& note = m_Notes[static_cast<std::size_t>(index)];
    note.value.store(value);
    note.noted.store(true);
}

void CEditorHistory::FoldOutsideChanges() const
{
    CInputParamValuesSerializer::CValues values;
    for (int index = 0; index < m_NoteCount; ++index)
    {
        CNote& note = m_Notes[static_cast<std::size_t>(index)];
        // Cleared before the value is read: a value noted meanwhile is noted again and laid
        // over the steps next time, whichever of the two this reads.
        if (note.noted.exchange(false))
            values.emplace_back(index, note.value.load());
    }
    // An empty history drops them: its first step holds them as they are.
    if (!values.empty())
        m_Steps.Fold(CFoldedParams(values));
}

bool CEditorHistory::CanRedo() const
{
    FoldOutsideChanges();
    return m_Steps.CanRedo();
}

bool CEditorHistory::CanUndo() const
{
    FoldOutsideChanges();
    return m_Steps.CanUndo();
}

void CEditorHistory::Redo()
{
    FoldOutsideChanges();
    m_Steps.Redo();
}

void CEditorHistory::Undo()
{
    FoldOutsideChanges();
    m_Steps.Undo();
}

void CEditorHistory::SaveState()
{
    FoldOutsideChanges();
    m_Steps.SaveState();
}

void CEditorHistory::UpdateCurrentState()
{
    FoldOutsideChanges();
    m_Steps.UpdateCurrentState();
}

void CEditorHistory::Clear()
{
    m_Steps.Clear();
}

Core::IEventProvider& CEditorHistory::GetRedoStateEvents()
{
    return m_Steps.GetRedoStateEvents();
}

Core::IEventProvider& CEditorHistory::GetUndoStateEvents()
{
    return m_Steps.GetUndoStateEvents();
}

Core::IEventProvider& CEditorHistory::GetHistoryChangedEvents()
{
    return m_Steps.GetHistoryChangedEvents();
}
}
