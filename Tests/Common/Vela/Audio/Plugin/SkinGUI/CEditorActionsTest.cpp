#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;
using EAction = CEditorActions::EAction;

// Actions of their own around an editor that is never connected, over connections of the test.
class CEditorActionsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CTestSkinGUI editor;
    CGUIConnections connections;
    CFakeHistory history;
    CEditorActions actions{{editor, editor.GetPresetCommands(), editor.GetSettingsCommands()},
                           editor.GetIsolationView().GetThreadInvoker(),
                           connections};
};

TEST_F(CEditorActionsTest, EachMenuRowCarriesItsName)
{
    struct Case
    {
        EAction action;
        char const* name;
    };
    Case const cases[] = {
        {EAction::Presets, "Presets"},
        {EAction::LoadPreset, "Load..."},
        {EAction::NextPreset, "Next Preset"},
        {EAction::PreviousPreset, "Previous Preset"},
        {EAction::About, "About"},
        {EAction::SavePresetAs, "Save As..."},
        {EAction::SaveAsDefault, "Save As Default"},
        {EAction::ResetDefault, "Reset Default"},
        {EAction::UserManual, "User Manual"},
        {EAction::CheckForUpdates, "Check for Updates"},
        {EAction::LegalInformation, "Legal Information"},
        {EAction::CopyPreset, "Copy"},
        {EAction::PastePreset, "Paste"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, actions.Get(c.action).GetInfo().GetName());
    }
}

TEST_F(CEditorActionsTest, UndoAndRedoFollowTheConnectedHistoryOnce)
{
    actions.Connect();
    EXPECT_EQ(nullptr, actions.GetUndo());
    EXPECT_EQ(nullptr, actions.GetRedo());

    connections.historyManager = &history;
    // The engine connects the editor a second time with the same snapshot.
    actions.Connect();
    actions.Connect();
    ASSERT_NE(nullptr, actions.GetUndo());
    ASSERT_NE(nullptr, actions.GetRedo());
    EXPECT_STREQ("Undo", actions.GetUndo()->GetInfo().GetName());
    EXPECT_STREQ("Redo", actions.GetRedo()->GetInfo().GetName());
    EXPECT_EQ(1, history.undoEvents.GetSubscriptions());
    EXPECT_EQ(1, history.redoEvents.GetSubscriptions());

    actions.ReleaseHistory();
    EXPECT_EQ(nullptr, actions.GetUndo());
    EXPECT_EQ(nullptr, actions.GetRedo());
    EXPECT_EQ(0, history.undoEvents.GetSubscriptions());
    EXPECT_EQ(0, history.redoEvents.GetSubscriptions());
}

TEST_F(CEditorActionsTest, ThePresetSavingRowsAreEnabledOnlyWhileTheEngineSavesItsState)
{
    for (bool const savesState : {false, true})
    {
        SCOPED_TRACE(savesState);
        connections.options.flags[Vela::Audio::Plugin::CPluginOptions::kStateSaving] = savesState;
        actions.Connect();
        EXPECT_EQ(savesState, actions.Get(EAction::SavePresetAs).IsEnabled());
        EXPECT_EQ(savesState, actions.Get(EAction::SaveAsDefault).IsEnabled());
        EXPECT_TRUE(actions.Get(EAction::ResetDefault).IsEnabled());
    }
}

TEST_F(CEditorActionsTest, ASkinGetsTheActionsItRefersToWithThePresetOnesOnlyUnderPresets)
{
    Vela::AppEngine::CSkinModelExposure skin;
    for (char const* const name : {"OpenMenu", "LoadPreset", "Undo", "ResetPresetMIDISettings", "NoSuchAction"})
        skin.AddReference(name);
    connections.historyManager = &history;
    actions.Connect();

    struct Case
    {
        bool presets;
        std::vector<std::string> names;
    };
    Case const cases[] = {
        {false, {"OpenMenu", "Undo", "ResetPresetMIDISettings"}},
        {true, {"OpenMenu", "Undo", "LoadPreset", "ResetPresetMIDISettings"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.presets);
        std::vector<std::string> names;
        for (CEditorActions::CNamedAction const& named : actions.GetReferencedBy(skin, c.presets))
        {
            names.emplace_back(named.first);
            EXPECT_NE(nullptr, named.second);
        }
        EXPECT_EQ(c.names, names);
    }
    EXPECT_EQ(&actions.Get(EAction::OpenMenu), actions.GetReferencedBy(skin, false).front().second);
}

TEST_F(CEditorActionsTest, PickingAMIDIPortClearsOnlyThatDefaultFlag)
{
    // Without the engine's flags the commands do nothing.
    actions.GetClearDefaultMIDIInputCommand().Execute();
    actions.GetClearDefaultMIDIOutputCommand().Execute();

    Vela::Core::TValue<bool, Vela::Core::CEventProvider> inputDefault{true};
    Vela::Core::TValue<bool, Vela::Core::CEventProvider> outputDefault{true};
    connections.midiInputDefault = &inputDefault;
    connections.midiOutputDefault = &outputDefault;
    actions.GetClearDefaultMIDIInputCommand().Execute();
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());
    actions.GetClearDefaultMIDIOutputCommand().Execute();
    EXPECT_FALSE(outputDefault.GetValue());
}
}
}
