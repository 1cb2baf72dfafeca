#include "Vela/Serialization/CIncrementalHistoryManager.h"

#include "Vela/Core/INotify.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// A small state like a plug-in's: two parameters, a shape and a MIDI child object.
// It keeps the names it found in the last stream it read, so a test can tell a
// difference from a whole snapshot.
class CTrackedState final : public ISerializable
{
public:
    struct CMidi final : ISerializable
    {
        bool SerializeTo(IWriteDataStream& stream) const override
        {
            return stream.WriteInt("Channel", channel) && stream.WriteInt("Controller", controller);
        }
        bool DeSerializeFrom(IReadDataStream const& stream) override
        {
            Read(stream, "Channel", channel);
            Read(stream, "Controller", controller);
            return true;
        }
        void Read(IReadDataStream const& stream, char const* name, std::int32_t& value)
        {
            if (stream.ReadInt(name, value))
                owner->read.push_back(std::string("Midi.") + name);
            else if (!stream.IsIncremental())
                value = 0;
        }
        CTrackedState* owner = nullptr;
        std::int32_t channel = 0;
        std::int32_t controller = 0;
    };

    CTrackedState() { midi.owner = this; }

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("Gain", gain) && stream.WriteDouble("Rate", rate) &&
               stream.WriteInt("Shape", shape) && stream.WriteObject("Midi", midi);
    }

    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        read.clear();
        incremental = stream.IsIncremental();
        Read(stream, "Gain", gain);
        Read(stream, "Rate", rate);
        if (stream.ReadInt("Shape", shape))
            read.push_back("Shape");
        else if (!incremental)
            shape = 0;
        if (!stream.ReadObject("Midi", midi) && !incremental)
            midi.channel = midi.controller = 0;
        return true;
    }

    double gain = 0.0;
    double rate = 0.0;
    std::int32_t shape = 0;
    CMidi midi;
    bool incremental = false;
    std::vector<std::string> read;

private:
    void Read(IReadDataStream const& stream, char const* name, double& value)
    {
        if (stream.ReadDouble(name, value))
            read.push_back(name);
        else if (!incremental)
            value = 0.0;
    }
};

struct CCounter final : Vela::Core::INotify
{
    void OnNotify() override { ++count; }
    int count = 0;
};

enum class EAction
{
    Save,
    Undo,
    Redo,
};

struct CStep
{
    EAction action;
    // Save: the gain set before saving; Undo and Redo: the gain they bring back.
    double gain;
    std::int32_t count;
    bool canUndo;
    bool canRedo;
    // Notifications of the history-changed, undo-state and redo-state events in this step.
    int changed;
    int undoState;
    int redoState;
};

// A history over a tracked state, with a counter on each of its events.
class CIncrementalHistoryManagerTest : public testing::Test
{
protected:
    CIncrementalHistoryManagerTest()
    {
        history.GetHistoryChangedEvents().AddListener(&changed);
        history.GetUndoStateEvents().AddListener(&undoState);
        history.GetRedoStateEvents().AddListener(&redoState);
    }

    ~CIncrementalHistoryManagerTest() override
    {
        Vela::Core::INotify* listener = &changed;
        history.GetHistoryChangedEvents().RemoveListener(listener, false);
        listener = &undoState;
        history.GetUndoStateEvents().RemoveListener(listener, false);
        listener = &redoState;
        history.GetRedoStateEvents().RemoveListener(listener, false);
    }

    void ResetCounts() { changed.count = undoState.count = redoState.count = 0; }

    void Run(std::vector<CStep> const& steps)
    {
        for (std::size_t index = 0; index < steps.size(); ++index)
        {
            CStep const& step = steps[index];
            SCOPED_TRACE("step " + std::to_string(index));
            ResetCounts();
            switch (step.action)
            {
            case EAction::Save:
                state.gain = step.gain;
                history.SaveState();
                break;
            case EAction::Undo:
                history.Undo();
                EXPECT_EQ(step.gain, state.gain);
                break;
            case EAction::Redo:
                history.Redo();
                EXPECT_EQ(step.gain, state.gain);
                break;
            }
            EXPECT_EQ(step.count, history.GetCount());
            EXPECT_EQ(step.canUndo, history.CanUndo());
            EXPECT_EQ(step.canRedo, history.CanRedo());
            EXPECT_EQ(step.changed, changed.count);
            EXPECT_EQ(step.undoState, undoState.count);
            EXPECT_EQ(step.redoState, redoState.count);
        }
    }

    CTrackedState state;
    CIncrementalHistoryManager history{&state};
    CCounter changed;
    CCounter undoState;
    CCounter redoState;
};

constexpr EAction Save = EAction::Save;
constexpr EAction Undo = EAction::Undo;
constexpr EAction Redo = EAction::Redo;

TEST_F(CIncrementalHistoryManagerTest, StepsMoveThroughTheHistoryAndNotifyOnlyWhatChanged)
{
    for (bool incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "whole snapshots");
        history.Clear();
        history.SetIncrementalMode(incremental);
        Run({
            // action gain count undo   redo   changed undoState redoState
            {Save, 1.0, 1, false, false, 1, 0, 0}, // the base state: nothing to undo yet
            {Save, 1.0, 1, false, false, 0, 0, 0}, // unchanged: discarded
            {Save, 2.0, 2, true, false, 1, 1, 0},
            {Save, 3.0, 3, true, false, 1, 0, 0},
            {Undo, 2.0, 3, true, true, 0, 0, 1},
            {Undo, 1.0, 3, false, true, 0, 1, 0},
            {Undo, 1.0, 3, false, true, 0, 0, 0}, // nothing before the base
            {Redo, 2.0, 3, true, true, 0, 1, 0},
            {Save, 2.0, 3, true, true, 0, 0, 0}, // unchanged after undo: the redo branch stays
            {Redo, 3.0, 3, true, false, 0, 0, 1},
            {Redo, 3.0, 3, true, false, 0, 0, 0},
            {Undo, 2.0, 3, true, true, 0, 0, 1},
            {Save, 5.0, 3, true, false, 1, 0, 1}, // a new step cuts the redo branch
            {Undo, 2.0, 3, true, true, 0, 0, 1},
            {Undo, 1.0, 3, false, true, 0, 1, 0},
        });
    }
}

TEST_F(CIncrementalHistoryManagerTest, MaximumKeepsTheNewestSnapshotsAndUndoStopsAtTheOldestKept)
{
    history.SetMaxUndoLevels(3);
    history.SetIncrementalMode(true);
    Run({
        {Save, 1.0, 1, false, false, 1, 0, 0},
        {Save, 2.0, 2, true, false, 1, 1, 0},
        {Save, 3.0, 3, true, false, 1, 0, 0},
        {Save, 4.0, 3, true, false, 1, 0, 0},
        {Save, 5.0, 3, true, false, 1, 0, 0},
        {Undo, 4.0, 3, true, true, 0, 0, 1},
        {Undo, 3.0, 3, false, true, 0, 1, 0},
        {Undo, 3.0, 3, false, true, 0, 0, 0},
        {Redo, 4.0, 3, true, true, 0, 1, 0},
        {Redo, 5.0, 3, true, false, 0, 0, 1},
    });
}

TEST_F(CIncrementalHistoryManagerTest, IncrementalUndoAndRedoHandOverOnlyTheChangedValues)
{
    state.gain = 0.5;
    state.rate = 2.0;
    state.shape = 1;
    state.midi.channel = 3;
    state.midi.controller = 7;
    history.SetIncrementalMode(true);
    history.SaveState();
    state.rate = 4.0;
    state.midi.controller = 9;
    history.SaveState();

    history.Undo();
    EXPECT_TRUE(state.incremental);
    EXPECT_EQ((std::vector<std::string>{"Rate", "Midi.Controller"}), state.read);
    EXPECT_EQ(2.0, state.rate);
    EXPECT_EQ(7, state.midi.controller);
    EXPECT_EQ(0.5, state.gain);
    EXPECT_EQ(3, state.midi.channel);

    history.Redo();
    EXPECT_TRUE(state.incremental);
    EXPECT_EQ((std::vector<std::string>{"Rate", "Midi.Controller"}), state.read);
    EXPECT_EQ(4.0, state.rate);
    EXPECT_EQ(9, state.midi.controller);

    // Whole snapshots hand over every value.
    history.SetIncrementalMode(false);
    history.Undo();
    EXPECT_FALSE(state.incremental);
    EXPECT_EQ((std::vector<std::string>{"Gain", "Rate", "Shape", "Midi.Channel", "Midi.Controller"}), state.read);
    EXPECT_EQ(2.0, state.rate);
}

TEST_F(CIncrementalHistoryManagerTest, UpdateCurrentStateRewritesTheCurrentStepSilently)
{
    history.UpdateCurrentState();
    EXPECT_EQ(1, history.GetCount());
    EXPECT_EQ(1, changed.count);

    state.gain = 2.0;
    history.SaveState();
    ResetCounts();
    state.gain = 3.0;
    history.UpdateCurrentState();
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(0, changed.count + undoState.count + redoState.count);

    history.Undo();
    EXPECT_EQ(0.0, state.gain);
    history.Redo();
    EXPECT_EQ(3.0, state.gain);
}

TEST_F(CIncrementalHistoryManagerTest, RedoAfterTheStateWasRewrittenInPlaceRestoresTheWholeChild)
{
    history.SetIncrementalMode(true);
    state.midi.channel = 1;
    state.midi.controller = 7;
    history.SaveState();
    state.midi.channel = 2;
    history.SaveState();
    history.Undo();
    state.midi.controller = 8;
    history.UpdateCurrentState();

    // The redo step's child was written against a child that is gone: it is handed
    // over whole rather than as an empty complete child that would reset it.
    history.Redo();
    EXPECT_EQ(2, state.midi.channel);
    EXPECT_EQ(7, state.midi.controller);
    history.Undo();
    EXPECT_EQ(1, state.midi.channel);
    EXPECT_EQ(8, state.midi.controller);
}

TEST_F(CIncrementalHistoryManagerTest, ClearNotifiesOnlyForWhatWasPossibleAndReleasesEverySnapshot)
{
    history.Clear();
    EXPECT_EQ(0, changed.count + undoState.count + redoState.count);

    for (double gain : {1.0, 2.0, 3.0})
    {
        state.gain = gain;
        history.SaveState();
    }
    history.Undo();
    ResetCounts();
    history.Clear();
    EXPECT_EQ(0, changed.count);
    EXPECT_EQ(1, undoState.count);
    EXPECT_EQ(1, redoState.count);
    EXPECT_EQ(0, history.GetCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    // Cleared, the history starts again from a new base.
    state.gain = 4.0;
    history.SaveState();
    EXPECT_EQ(1, history.GetCount());
    EXPECT_FALSE(history.CanUndo());
}

// What a fold writes: a rate and the MIDI controller, as a change from outside the history
// would have left them.
class CFoldedValues final : public ISerialize
{
public:
    CFoldedValues(double rate, std::int32_t controller)
        : m_Rate(rate)
        , m_Controller(controller)
    {
    }
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("Rate", m_Rate) && stream.WriteObject("Midi", m_Midi);
    }

private:
    struct CMidi final : ISerialize
    {
        explicit CMidi(std::int32_t controller)
            : controller(controller)
        {
        }
        bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("Controller", controller); }
        std::int32_t controller;
    };

    double m_Rate;
    std::int32_t m_Controller;
    CMidi m_Midi{m_Controller};
};

// Values folded into the steps are in every one of them: undo and redo, incremental or whole,
// hand them over unchanged or not at all, and a step saved with nothing else changed is none.
TEST_F(CIncrementalHistoryManagerTest, FoldedValuesStayThroughEveryUndoAndRedo)
{
    for (bool const incremental : {true, false})
    {
        SCOPED_TRACE(incremental ? "incremental" : "whole snapshots");
        history.Clear();
        history.SetIncrementalMode(incremental);
        state.gain = 0.5;
        state.rate = 2.0;
        state.midi.channel = 3;
        state.midi.controller = 7;
        history.SaveState();
        state.gain = 1.0;
        history.SaveState();
        // Changed from outside, then folded; the next step changes the gain only.
        state.rate = 4.0;
        state.midi.controller = 9;
        history.Fold(CFoldedValues(4.0, 9));
        state.gain = 2.0;
        history.SaveState();
        ResetCounts();
        history.SaveState();
        EXPECT_EQ(3, history.GetCount());
        EXPECT_EQ(0, changed.count);

        for (double const gain : {1.0, 0.5})
        {
            history.Undo();
            EXPECT_EQ(gain, state.gain);
            EXPECT_EQ(4.0, state.rate);
            EXPECT_EQ(9, state.midi.controller);
            EXPECT_EQ(3, state.midi.channel);
            if (incremental)
            {
                EXPECT_EQ(std::vector<std::string>{"Gain"}, state.read);
            }
        }
        for (double const gain : {1.0, 2.0})
        {
            history.Redo();
            EXPECT_EQ(gain, state.gain);
            EXPECT_EQ(4.0, state.rate);
            EXPECT_EQ(9, state.midi.controller);
            if (incremental)
            {
                EXPECT_EQ(std::vector<std::string>{"Gain"}, state.read);
            }
        }
    }
}

// A step whose only change a fold took over changes nothing any more: the undo or redo that
// reaches it goes on to the step beyond, in one call.
TEST_F(CIncrementalHistoryManagerTest, AStepThatAFoldEmptiedIsPassedOverByUndoAndRedo)
{
    history.SetIncrementalMode(true);
    history.SaveState();
    state.gain = 1.0;
    history.SaveState();
    state.rate = 3.0;
    history.SaveState();
    state.rate = 4.0;
    history.Fold(CFoldedValues(4.0, 0));
    state.gain = 2.0;
    history.SaveState();

    Run({
        {Undo, 1.0, 4, true, true, 0, 0, 1},
        // Past the emptied step to the first one.
        {Undo, 0.0, 4, false, true, 0, 1, 0},
        {Redo, 1.0, 4, true, true, 0, 1, 0},
        // Past the emptied step to the last one.
        {Redo, 2.0, 4, true, false, 0, 0, 1},
    });
    EXPECT_EQ(4.0, state.rate);
}

// The MIDI channel as a mark, like an editor's changed flag that the first edit after a load
// sets beside what it edits.
class CChannelMark final : public ISerialize
{
public:
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteObject("Midi", m_Midi); }

private:
    struct CMidi final : ISerialize
    {
        bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("Channel", 0); }
    };
    CMidi m_Midi;
};

// A step that a fold left changing only a mark is passed over like an emptied one, in both
// directions, and its mark goes with the move; a step that changed only the mark before any
// fold stays one.
TEST_F(CIncrementalHistoryManagerTest, AStepThatAFoldLeftChangingOnlyMarksIsPassedOverWithItsMarks)
{
    for (bool const incremental : {true, false})
    {
        SCOPED_TRACE(incremental ? "incremental" : "whole snapshots");
        history.Clear();
        history.SetIncrementalMode(incremental);
        history.SetMarks(CChannelMark());
        state.gain = state.rate = 0.0;
        state.midi.channel = 0;
        history.SaveState();
        // The first edit: the rate, and the mark.
        state.rate = 3.0;
        state.midi.channel = 1;
        history.SaveState();
        state.gain = 2.0;
        history.SaveState();
        state.midi.channel = 5;
        history.SaveState();
        for (int undo = 0; undo < 3; ++undo)
            history.Undo();
        ASSERT_EQ(0, state.midi.channel);
        state.rate = 4.0;
        history.Fold(CFoldedValues(4.0, 0));

        struct Move
        {
            char const* name;
            void (CIncrementalHistoryManager::*move)();
            double gain;
            std::int32_t channel;
            bool canUndo;
            bool canRedo;
        };
        Move const moves[] = {
            {"redo past the first edit", &CIncrementalHistoryManager::Redo, 2.0, 1, true, true},
            {"redo the mark's own step", &CIncrementalHistoryManager::Redo, 2.0, 5, true, false},
            {"undo the mark's own step", &CIncrementalHistoryManager::Undo, 2.0, 1, true, true},
            {"undo past the first edit", &CIncrementalHistoryManager::Undo, 0.0, 0, false, true},
        };
        for (Move const& m : moves)
        {
            SCOPED_TRACE(m.name);
            (history.*m.move)();
            EXPECT_EQ(m.gain, state.gain);
            EXPECT_EQ(m.channel, state.midi.channel);
            EXPECT_EQ(4.0, state.rate);
            EXPECT_EQ(m.canUndo, history.CanUndo());
            EXPECT_EQ(m.canRedo, history.CanRedo());
        }
    }
}

// A step that UpdateCurrentState left changing nothing is still a step: its undo brings back
// the state before it, which here is the one the rewrite left.
TEST_F(CIncrementalHistoryManagerTest, AStepThatARewriteEmptiedIsStillAStep)
{
    for (bool const incremental : {true, false})
    {
        SCOPED_TRACE(incremental ? "incremental" : "whole snapshots");
        history.Clear();
        history.SetIncrementalMode(incremental);
        for (double const gain : {1.0, 2.0, 3.0})
        {
            state.gain = gain;
            history.SaveState();
        }
        state.gain = 2.0;
        history.UpdateCurrentState();
        Run({
            {Undo, 2.0, 3, true, true, 0, 0, 1},
            {Undo, 1.0, 3, false, true, 0, 1, 0},
            {Redo, 2.0, 3, true, true, 0, 1, 0},
            {Redo, 2.0, 3, true, false, 0, 0, 1},
        });
    }
}

// Where every step in a direction is one a fold emptied, that direction is not possible: the
// fold tells its listeners, and the undo or redo asked anyway changes nothing.
TEST_F(CIncrementalHistoryManagerTest, StepsThatAFoldEmptiedAreNotOffered)
{
    struct Case
    {
        char const* name;
        bool undoFirst;
        bool canUndo;
        bool canRedo;
        int undoState;
        int redoState;
    };
    Case const cases[] = {
        {"the only step, to undo", false, false, false, 1, 0},
        {"the only step, to redo", true, false, false, 0, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        history.Clear();
        history.SetIncrementalMode(true);
        state.gain = 1.0;
        state.rate = 0.0;
        history.SaveState();
        state.rate = 3.0;
        history.SaveState();
        if (c.undoFirst)
            history.Undo();
        state.rate = 5.0;
        ResetCounts();
        history.Fold(CFoldedValues(5.0, 0));
        EXPECT_EQ(c.canUndo, history.CanUndo());
        EXPECT_EQ(c.canRedo, history.CanRedo());
        EXPECT_EQ(c.undoState, undoState.count);
        EXPECT_EQ(c.redoState, redoState.count);
        history.Undo();
        history.Redo();
        EXPECT_EQ(5.0, state.rate);
        EXPECT_EQ(1.0, state.gain);
    }
}

TEST(CIncrementalHistoryManagerWithoutObjectTest, DoesNothing)
{
    CIncrementalHistoryManager history(nullptr);
    CCounter changed;
    history.GetHistoryChangedEvents().AddListener(&changed);
    history.SaveState();
    history.UpdateCurrentState();
    history.Undo();
    history.Redo();
    history.Fold(CTrackedState());
    EXPECT_EQ(0, history.GetCount());
    EXPECT_EQ(0, changed.count);
    Vela::Core::INotify* listener = &changed;
    history.GetHistoryChangedEvents().RemoveListener(listener, false);
}
}
}
