#include "Vela/Audio/Plugin/CEditorHistory.h"

#include "Vela/Serialization/IHistoryManager.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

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
}
}
