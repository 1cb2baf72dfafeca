#include "Vela/Audio/Plugin/CEditorHistory.h"

#include "Vela/Serialization/IHistoryManager.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
class CEditorHistoryThreadsTest : public Vela::Testing::CPresetEngineFixture
{
};

// The host's automation moves a parameter on its audio thread while the editor edits
// another one and undoes and redoes: once the automation stops, the editor's steps hold its
// last value, and Undo leaves it there.
TEST_F(CEditorHistoryThreadsTest, AutomationDuringEditsUndoesAndRedoesEndsAtItsLastValue)
{
    Build();
    Vela::Serialization::IHistoryManager& history = *engine->GetConnections().GetHistoryManager();
    history.SaveState();
    constexpr int kAutomationPoints = 4000;
    std::thread audio(
        [&]
        {
            for (int point = 1; point <= kAutomationPoints; ++point)
            {
                double const value = point % 90;
                inputs.GetItem(3).SetValue(value);
                engine->NoteOutsideChange(3, value);
            }
        });
    for (int edit = 0; edit < 200; ++edit)
    {
        inputs.GetItem(4).SetValue(edit % 2 == 0 ? 55.0 : 65.0);
        history.SaveState();
        if (edit % 3 == 0)
        {
            history.Undo();
            history.Redo();
        }
    }
    audio.join();
    double const last = kAutomationPoints % 90;

    inputs.GetItem(5).SetValue(11.0);
    history.SaveState();
    history.Undo();
    EXPECT_EQ(last, inputs.GetAt(3).GetValue());
    EXPECT_EQ(40.0, inputs.GetAt(5).GetValue());
    history.Undo();
    EXPECT_EQ(last, inputs.GetAt(3).GetValue());
}

// In each round the host's automation moves a parameter on its audio thread while the editor
// saves a step of its own edit; once the round's automation ends, Undo and Redo of that step
// leave the automation's last value. The step is saved only once the automation has begun,
// so that it holds a value the step before it does not: without the host's values laid over
// the steps, Undo would bring back the earlier one.
TEST_F(CEditorHistoryThreadsTest, AnEditSavedWhileTheHostAutomatesIsUndoneAndRedoneWithoutItsValue)
{
    Build();
    Vela::Serialization::IHistoryManager& history = *engine->GetConnections().GetHistoryManager();
    history.SaveState();
    constexpr int kRounds = 20;
    constexpr int kPoints = 30;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        // Each round's values differ from the round's before, and the first's from the default 20.
        double const first = round % 2 == 0 ? 41.0 : 1.0;
        std::atomic<bool> begun{false};
        std::thread audio(
            [&]
            {
                for (int point = 0; point < kPoints; ++point)
                {
                    inputs.GetItem(3).SetValue(first + point);
                    engine->NoteOutsideChange(3, first + point);
                    begun.store(true);
                }
            });
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!begun.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        double const edited = round % 2 == 0 ? 55.0 : 65.0;
        inputs.GetItem(4).SetValue(edited);
        history.SaveState();
        audio.join();
        ASSERT_TRUE(begun.load());
        double const last = first + kPoints - 1;

        history.Undo();
        EXPECT_EQ(last, inputs.GetAt(3).GetValue());
        EXPECT_NE(edited, inputs.GetAt(4).GetValue());
        history.Redo();
        EXPECT_EQ(last, inputs.GetAt(3).GetValue());
        EXPECT_EQ(edited, inputs.GetAt(4).GetValue());
    }
}
}
}
