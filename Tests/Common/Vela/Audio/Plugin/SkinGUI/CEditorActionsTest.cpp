/*
 * Checks how an editor's actions are found and what switches them on. The tests alter the
 * connections in place and then call Connect(), which is the point where the actions take up the
 * history and the state saving option. The commands that clear the MIDI default flags need no
 * Connect() after the flags are set. An action is reached by its EAction place through Get() or by
 * its skin identifier through GetReferencedBy(), and both give the same object. Undo and redo
 * stand outside that table and exist only while a history is connected.
 */
#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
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
    // The members below are already constructed when this runs. A fatal failure here keeps the
    // test body from running.
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // Declared first so that it is destroyed last: what the editor and the actions autorelease
    // while they go still finds a pool.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CTestSkinGUI editor;
    CGUIConnections connections;
    CFakeHistory history;
    // Refers to the editor and the connections and may still be subscribed to the history at the
    // end of a test, so it stands last and is destroyed before them.
    CEditorActions actions{{editor, editor.GetPresetCommands(), editor.GetSettingsCommands()},
                           editor.GetIsolationView().GetThreadInvoker(),
                           connections};
};

TEST_F(CEditorActionsTest, TheActionsStandInTheirTableWithTheirNamesSkinIdentifiersAndKinds)
{
    // The menus and the skins reach the actions by their place; a deferred action runs after the
    // click or menu that triggered it ended, an immediate one at once and can be disabled.
    struct Row
    {
        char const* name;
        // Null for an action that no skin identifier reaches; it must then be missing from the
        // published list.
        char const* skinIdentifier;
        // Told by type: an immediate action can be cast to IAction, a deferred one only offers
        // IConstAction.
        bool deferred;
    };
    // The index of a row is the value of its EAction, so a new action needs its row at the same
    // place.
    Row const table[] = {
        {"", "OpenMenu", true},
        {"Presets", "OpenPresetsMenu", true},
        {"Load...", "LoadPreset", true},
        {"Next Preset", "NextPreset", true},
        {"Previous Preset", "PreviousPreset", true},
        {"About", "DisplayAbout", true},
        {"Save As...", "SavePreset", false},
        {"Save As Default", "SaveAsDefaultPreset", false},
        {"Reset Default", nullptr, false},
        {"User Manual", "OpenManual", false},
        {"Check for Updates", "OpenWebsite", false},
        {"", "ResetPresetMIDISettings", false},
        {"Legal Information", nullptr, false},
        {"Copy", nullptr, false},
        {"Paste", nullptr, false},
    };
    // PastePreset is taken as the last action: its place 14 and the 15 rows must agree.
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(EAction::PastePreset) + 1);

    Vela::AppEngine::CSkinModelExposure skin;
    for (Row const& row : table)
        if (row.skinIdentifier != nullptr)
            skin.AddReference(row.skinIdentifier);
    // The skin refers to all 11 identifiers and presets are asked for, so nothing is held back. No
    // Connect() is needed for the actions of the table.
    std::vector<CEditorActions::CNamedAction> const published = actions.GetReferencedBy(skin, true);

    for (std::size_t place = 0; place < std::size(table); ++place)
    {
        Row const& row = table[place];
        SCOPED_TRACE(testing::Message() << "place " << place << ", " << row.name);
        Vela::DataModel::Objects::IConstAction& action = actions.Get(static_cast<EAction>(place));
        EXPECT_STREQ(row.name, action.GetInfo().GetName());
        EXPECT_EQ(row.deferred, dynamic_cast<Vela::DataModel::Objects::IAction*>(&action) == nullptr);
        std::vector<std::string> identifiers;
        // Collected by address, so a missing identifier, a second one and one that leads to
        // another action all show.
        for (CEditorActions::CNamedAction const& named : published)
            if (named.second == &action)
                identifiers.emplace_back(named.first);
        EXPECT_EQ(row.skinIdentifier == nullptr ? std::vector<std::string>{}
                                                : std::vector<std::string>{row.skinIdentifier},
                  identifiers);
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
    // Repeating the call must not subscribe again, or one change of the history would be announced
    // twice; hence the counts of 1 below.
    actions.Connect();
    ASSERT_NE(nullptr, actions.GetUndo());
    ASSERT_NE(nullptr, actions.GetRedo());
    EXPECT_STREQ("Undo", actions.GetUndo()->GetInfo().GetName());
    EXPECT_STREQ("Redo", actions.GetRedo()->GetInfo().GetName());
    EXPECT_EQ(1, history.undoEvents.GetSubscriptions());
    EXPECT_EQ(1, history.redoEvents.GetSubscriptions());

    // Gives up the two actions and their subscriptions together, so nothing of the history is
    // referred to through them afterwards.
    actions.ReleaseHistory();
    EXPECT_EQ(nullptr, actions.GetUndo());
    EXPECT_EQ(nullptr, actions.GetRedo());
    EXPECT_EQ(0, history.undoEvents.GetSubscriptions());
    EXPECT_EQ(0, history.redoEvents.GetSubscriptions());
}

TEST_F(CEditorActionsTest, ThePresetSavingRowsAreEnabledOnlyWhileTheEngineSavesItsState)
{
    // False comes first, so the second round also shows that a further Connect() enables what the
    // earlier one disabled.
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
    // The last name belongs to no action and is left out of the result without an error.
    for (char const* const name : {"OpenMenu", "LoadPreset", "Undo", "ResetPresetMIDISettings", "NoSuchAction"})
        skin.AddReference(name);
    connections.historyManager = &history;
    actions.Connect();

    struct Case
    {
        bool presets;
        std::vector<std::string> names;
    };
    // The result follows the actions' own order and not the skin's: "Undo" was added after
    // "LoadPreset" but comes before it. "ResetPresetMIDISettings" is given in both cases, in spite
    // of its name.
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
    // The names alone would not show that an identifier is paired with the right action.
    EXPECT_EQ(&actions.Get(EAction::OpenMenu), actions.GetReferencedBy(skin, false).front().second);
}

TEST_F(CEditorActionsTest, PickingAMIDIPortClearsOnlyThatDefaultFlag)
{
    // Without the engine's flags the commands do nothing.
    actions.GetClearDefaultMIDIInputCommand().Execute();
    actions.GetClearDefaultMIDIOutputCommand().Execute();

    // Both flags start set, so a command that cleared the wrong one or both would show.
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
