#include "Vela/Audio/Plugin/CEditorHistory.h"

#include "Support/CAllocationCounter.h"
#include "Support/CCountingCommand.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Serialization/IHistoryManager.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Serialization::IHistoryManager;

// The engine's own history, driven as the editor drives it, over "Bypass" and eight
// parameters whose defaults are 0, 10, ..., 70. Each edit the test makes is followed by a
// step, as the editor's gestures end with one.
class CEditorHistoryTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    IHistoryManager& History() { return *engine->GetConnections().GetHistoryManager(); }

    void Edit(int index, double value)
    {
        inputs.GetItem(index).SetValue(value);
        History().SaveState();
    }

    // The host's own value: the parameter takes it, and the wrapper notes it.
    void HostSets(int index, double value)
    {
        inputs.GetItem(index).SetValue(value);
        engine->NoteOutsideChange(index, value);
    }

    struct CMove
    {
        char const* m_Name;
        void (IHistoryManager::*m_Move)();
        std::vector<double> m_Values;
    };

    // Each move in turn, the values checked after it; no move begins a gesture on the
    // parameter that was set from outside.
    void Run(std::vector<CMove> const& moves, int outside)
    {
        Vela::Testing::CCountingCommand gestures;
        inputs.GetItem(outside).GetBeginCaptureEventProvider().AddCommand(&gestures);
        for (CMove const& move : moves)
        {
            SCOPED_TRACE(move.m_Name);
            (History().*move.m_Move)();
            EXPECT_EQ(move.m_Values, ParamValues());
        }
        inputs.GetItem(outside).GetBeginCaptureEventProvider().RemoveCommand(&gestures);
        EXPECT_EQ(0, gestures.GetRuns());
    }
};

TEST_F(CEditorHistoryTest, UndoAndRedoNeverTakeBackNorWriteAValueTheHostSet)
{
    Build();
    History().SaveState();
    Edit(2, 44.0);
    HostSets(3, 7.0);
    Edit(4, 55.0);

    Run({{"undo the second edit", &IHistoryManager::Undo, {0, 0, 44, 7, 30, 40, 50, 60, 70}},
         {"undo the first edit", &IHistoryManager::Undo, {0, 0, 10, 7, 30, 40, 50, 60, 70}},
         {"redo the first edit", &IHistoryManager::Redo, {0, 0, 44, 7, 30, 40, 50, 60, 70}},
         {"redo the second edit", &IHistoryManager::Redo, {0, 0, 44, 7, 55, 40, 50, 60, 70}}},
        3);
}

// The host's value on a parameter that the editor edited, set while that edit is undone: the
// redo leaves the host's value.
TEST_F(CEditorHistoryTest, RedoLeavesAValueTheHostSetAfterTheUndo)
{
    Build();
    History().SaveState();
    Edit(2, 44.0);
    History().Undo();
    HostSets(2, 5.0);

    Run({{"redo", &IHistoryManager::Redo, {0, 0, 5, 20, 30, 40, 50, 60, 70}},
         {"undo", &IHistoryManager::Undo, {0, 0, 5, 20, 30, 40, 50, 60, 70}}},
        2);
}

TEST_F(CEditorHistoryTest, UndoLeavesTheValueThatAControllerSet)
{
    Build();
    Vela::Audio::Plugin::IMIDICCSetting& setting = engine->GetMIDIController().GetInputSettings().GetAt(3);
    setting.SetMIDIEnabled(true);
    setting.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
    setting.SetChannel(0);
    setting.SetNumber(7);
    setting.SetCurve(Vela::DataModel::Objects::kParamValueCurveLinear);
    setting.SetMin(0.0);
    setting.SetMax(100.0);
    History().SaveState();
    Edit(2, 44.0);
    Vela::Audio::MIDI::CMIDIEvent event;
    Vela::Audio::MIDI::SetMIDIMessageType(event, Vela::Audio::MIDI::kMIDIMessageControlChange);
    Vela::Audio::MIDI::SetMIDIData1(event, 7);
    Vela::Audio::MIDI::SetMIDIData2(event, 127);
    Vela::Audio::Plugin::CMIDICCMessage record;
    ASSERT_TRUE(engine->ApplyMIDIInputEvent(event, record));
    ASSERT_EQ(100.0, inputs.GetAt(3).GetValue());
    Edit(4, 55.0);

    Run({{"undo the second edit", &IHistoryManager::Undo, {0, 0, 44, 100, 30, 40, 50, 60, 70}},
         {"undo the first edit", &IHistoryManager::Undo, {0, 0, 10, 100, 30, 40, 50, 60, 70}}},
        3);
}

// A history that starts again (after the host loaded a state) holds the state as it is then:
// a value noted before is no longer laid over it.
TEST_F(CEditorHistoryTest, ValuesNotedBeforeTheHistoryStartsAgainAreForgotten)
{
    Build();
    History().SaveState();
    HostSets(3, 7.0);
    inputs.GetItem(3).SetValue(9.0);
    History().Clear();
    History().SaveState();
    Edit(4, 55.0);

    Run({{"undo", &IHistoryManager::Undo, {0, 0, 10, 9, 30, 40, 50, 60, 70}}}, 3);
}

// The host sets the one value an edit changed: that edit is no step any more, and the editor
// is told at once, before any move, that neither Undo (where it was the only step) nor Redo
// remains for it.
TEST_F(CEditorHistoryTest, AnEditThatTheHostsValueEmptiedIsNotOffered)
{
    struct Case
    {
        char const* name;
        bool undoneFirst;
        double host;
    };
    Case const cases[] = {{"to undo", false, 5.0}, {"to redo", true, 6.0}};
    Build();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        History().Clear();
        History().SaveState();
        Edit(2, 44.0);
        if (c.undoneFirst)
            History().Undo();
        HostSets(2, c.host);
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(History().CanRedo());
        std::vector<double> const values{0, 0, c.host, 20, 30, 40, 50, 60, 70};
        Run({{"undo", &IHistoryManager::Undo, values}, {"redo", &IHistoryManager::Redo, values}}, 2);
    }
}

TEST_F(CEditorHistoryTest, NotingAValueAllocatesNothingAndIgnoresIndicesOutsideTheParameters)
{
    Build();
    History().SaveState();
    {
        Vela::Testing::CAllocationCounter const counter;
        for (int index : {-1, 3, 9, 1000})
            engine->NoteOutsideChange(index, 7.0);
        EXPECT_EQ(0, counter.GetCount());
    }
    inputs.GetItem(3).SetValue(7.0);
    Edit(4, 55.0);

    Run({{"undo", &IHistoryManager::Undo, {0, 0, 10, 7, 30, 40, 50, 60, 70}}}, 3);
}
}
}
