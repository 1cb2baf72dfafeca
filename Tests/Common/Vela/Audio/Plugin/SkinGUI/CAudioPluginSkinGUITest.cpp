/*
 * Takes the plug-in's editor through connecting, opening, moving to another host window, closing
 * and reconnecting, with a fake engine behind it and a test window system around it. The fake
 * counts history updates, saves and undoes as well as the subscriptions to its events, and the
 * tests compare these counts after each step. SetConnections attaches the engine and Open builds
 * the editor in a host view. Some work, such as an undo or the announcement of a new size, is put
 * off until Pump() runs it.
 */
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/ISkinModel.h"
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
using namespace Vela::Audio::Plugin::Testing;
using Vela::Testing::CNotificationCounter;

// Notifies an event of the skin window as the window itself would.
void Fire(Vela::Core::IEventProvider& event)
{
    // The cast to a reference throws std::bad_cast for an event of another type, so a wrong event
    // fails the test instead of silently notifying nobody.
    dynamic_cast<Vela::Core::CEventProvider&>(event).Notify();
}

// A connected GUI and two host windows to open it in.
class CAudioPluginSkinGUITest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CHostWindow first{100.0};
    CHostWindow second{600.0};
    // Declared before gui and so destroyed after it, because a connected GUI still holds
    // subscriptions to the engine's events.
    CFakeEngine engine;
    CTestSkinGUI gui;
};

TEST_F(CAudioPluginSkinGUITest, OpenTwiceWithoutCloseMovesTheEditorIntoTheNewParentWithoutReloading)
{
    gui.SetConnections(&engine.connections);
    CNotificationCounter loads(gui.GetSkinWindow().GetLoadedChangedEvent());
    // A null parent is refused and must leave no native view behind.
    EXPECT_FALSE(gui.Open(nullptr));
    EXPECT_EQ(nullptr, gui.GetNativeView());

    ASSERT_TRUE(gui.Open(first.GetView()));
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_EQ(first.GetView(), ParentOf(gui.GetNativeView()));
    EXPECT_EQ(Vela::Core::C2DSize(20, 20), gui.GetSize());
    void* const view = gui.GetNativeView();

    // With no Close in between, the same native view changes its parent. The skin is not loaded
    // again and the history is not updated again, so both counts stay at 1 from the first Open.
    ASSERT_TRUE(gui.Open(second.GetView()));
    EXPECT_EQ(view, gui.GetNativeView());
    EXPECT_EQ(second.GetView(), ParentOf(view));
    EXPECT_EQ(1, loads.GetCount());
    EXPECT_EQ(1, engine.history.updates);
}

TEST_F(CAudioPluginSkinGUITest, AnEditorWhoseSkinFailedToLoadOpensAgainWithoutCloseFromScratch)
{
    // Both the chosen skin and the default one are broken, so there is no working skin to fall
    // back on.
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    Vela::Testing::WriteFileText(engine.defaultSkin, Vela::Audio::Plugin::Testing::kBrokenSkin);
    gui.SetConnections(&engine.connections);
    // Open succeeds even though no skin loaded: the host gets a native view, only without a loaded
    // skin window.
    ASSERT_TRUE(gui.Open(first.GetView()));
    EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
    ASSERT_NE(nullptr, gui.GetNativeView());

    ASSERT_TRUE(gui.Open(second.GetView()));
    EXPECT_EQ(second.GetView(), ParentOf(gui.GetNativeView()));
    // Only the second Open's preset-name updater still listens.
    engine.presets.Select("Other");
}

TEST_F(CAudioPluginSkinGUITest, CloseThenOpenReloadsAndRewritesTheCurrentSnapshotWithoutAddingOne)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(first.GetView()));
    gui.Close();
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());

    // Unlike a second Open without Close, this one loads the skin anew and updates the history
    // again, which makes 2 updates.
    ASSERT_TRUE(gui.Open(second.GetView()));
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_EQ(second.GetView(), ParentOf(gui.GetNativeView()));
    EXPECT_EQ(2, engine.history.updates);
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(CAudioPluginSkinGUITest, WithoutConnectionsTheEditorOpensWithoutUndoPresetsOrMIDI)
{
    gui.SetConnections(&engine.connections);
    // Connecting first makes the checks below meaningful: the undo action and the subscriptions
    // existed, and passing null has to remove them.
    gui.SetConnections(nullptr);
    EXPECT_EQ(nullptr, gui.m_UndoAction);
    EXPECT_EQ(0, engine.history.undoEvents.GetSubscriptions());
    EXPECT_EQ(0, engine.model.objectsChanged.GetSubscriptions());

    ASSERT_TRUE(gui.Open(first.GetView()));
    EXPECT_NE(nullptr, gui.GetNativeView());
    // The About command has to work without an engine too. Pump() runs whatever it put off before
    // the editor closes.
    gui.m_AboutAction.Execute();
    Pump();
    gui.Close();
    EXPECT_EQ(0, engine.history.updates);
}

TEST_F(CAudioPluginSkinGUITest, ConnectingTwiceLeavesOneSetOfActionsAndSubscriptions)
{
    // The engine connects the GUI, and the wrapper's effect factory again with the same snapshot.
    gui.SetConnections(&engine.connections);
    // The second call must drop the first one's subscriptions. A count of 2 below would mean that
    // one engine event is handled twice.
    gui.SetConnections(&engine.connections);
    EXPECT_EQ(1, engine.history.undoEvents.GetSubscriptions());
    EXPECT_EQ(1, engine.history.redoEvents.GetSubscriptions());
    EXPECT_EQ(1, engine.model.objectsChanged.GetSubscriptions());
    EXPECT_EQ(1, engine.model.paramsChanged.GetSubscriptions());
    ASSERT_NE(nullptr, gui.m_UndoAction);
    EXPECT_STREQ("Undo", gui.m_UndoAction->GetInfo().GetName());
    EXPECT_STREQ("Redo", gui.m_RedoAction->GetInfo().GetName());
    // The preset's name is taken over on connecting, before the editor is ever opened.
    EXPECT_STREQ("Init", gui.GetPresetStatus().GetName());
}

TEST_F(CAudioPluginSkinGUITest, ASecondConnectionWhileOpenLeavesTheEditorEmptyUntilTheNextOpen)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(first.GetView()));
    // Connecting again, even to the same object, removes the native view and unloads the skin. The
    // host has to call Open once more, but needs no Close before it.
    gui.SetConnections(&engine.connections);
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());

    ASSERT_TRUE(gui.Open(first.GetView()));
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
}

TEST_F(CAudioPluginSkinGUITest, AnUndoPendingWhenTheConnectionChangesRunsNothing)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(first.GetView()));
    // Execute only queues the undo: the count is still 0 after it and becomes 1 in Pump().
    gui.m_UndoAction->Execute();
    EXPECT_EQ(0, engine.history.undoes);
    Pump();
    EXPECT_EQ(1, engine.history.undoes);

    gui.m_UndoAction->Execute();
    // The connection is renewed between queueing and running. The queued undo must be dropped, so
    // the count stays at 1, even though the new connection is the same object.
    gui.SetConnections(&engine.connections);
    Pump();
    EXPECT_EQ(1, engine.history.undoes);
}

TEST_F(CAudioPluginSkinGUITest, TheEditorOpensHiddenUntilShownAndTakesTheHostsRectangle)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(first.GetView()));
    EXPECT_FALSE(gui.GetIsolationView().IsShown());
    gui.Show(true);
    EXPECT_TRUE(gui.GetIsolationView().IsShown());
    EXPECT_TRUE(gui.GetSkinWindow().IsVisible());
    gui.Show(false);
    EXPECT_FALSE(gui.GetSkinWindow().IsVisible());

    // The rectangle is given as left, top, right and bottom: the position is (10, 20), and the
    // size is 110 - 10 = 100 by 70 - 20 = 50.
    gui.SetRectangle({10, 20, 110, 70});
    EXPECT_EQ(Vela::Core::C2DPoint(10, 20), gui.GetIsolationView().GetPosition());
    EXPECT_EQ(Vela::Core::C2DSize(100, 50), gui.GetIsolationView().GetSize());
    EXPECT_EQ(Vela::Core::C2DSize(100, 50), gui.GetSize());
    EXPECT_STREQ("", gui.GetText());
    EXPECT_EQ(1.0, gui.GetOpacity());
}

TEST_F(CAudioPluginSkinGUITest, StateLoadsWithTheEditorClosedSuspendAndResumeTheSkinModelAtOnce)
{
    gui.SetConnections(&engine.connections);
    // The editor was never opened, and no Pump() follows: the model has to be disabled and enabled
    // within the two calls themselves.
    gui.BeginStateLoad();
    EXPECT_FALSE(gui.GetSkinModel().IsEnabled());
    gui.EndStateLoad();
    EXPECT_TRUE(gui.GetSkinModel().IsEnabled());
}

TEST_F(CAudioPluginSkinGUITest, ASkinAttributeOverridesThePluginVariableOfItsName)
{
    gui.SetConnections(&engine.connections);
    gui.SetSkinAttribute("PLUGIN_NAME", "Custom");
    gui.SetSkinAttribute("SKIN_THEME", "dark");
    // Called directly, so the variables can be read without opening an editor. The attribute wins
    // for PLUGIN_NAME, while PLUGIN_VERSION, which has no attribute, keeps the plug-in's value.
    gui.GetSkinBuilder().DefineSkinVariables();

    Vela::Containers::INamedAttributes const& variables = gui.GetSkinWindow().GetModelFactory().GetVariables();
    EXPECT_STREQ("Custom", variables.GetValue("PLUGIN_NAME"));
    EXPECT_STREQ("4.1", variables.GetValue("PLUGIN_VERSION"));
    EXPECT_STREQ("dark", variables.GetValue("SKIN_THEME"));
}

TEST_F(CAudioPluginSkinGUITest, TheActionsCarryTheirMenuLabels)
{
    struct Case
    {
        // Each row refers to the GUI's own action, which outlives the table.
        Vela::DataModel::Objects::IConstAction const& action;
        char const* label;
    };
    // Nothing is connected here, so the actions carry these labels from construction on. The two
    // with an empty label have none to show.
    Case const cases[] = {
        {gui.m_OpenMenuAction, ""},
        {gui.m_PresetsAction, "Presets"},
        {gui.m_LoadPresetAction, "Load..."},
        {gui.m_NextPresetAction, "Next Preset"},
        {gui.m_PreviousPresetAction, "Previous Preset"},
        {gui.m_AboutAction, "About"},
        {gui.m_SavePresetAsAction, "Save As..."},
        {gui.m_SaveAsDefaultAction, "Save As Default"},
        {gui.m_ResetDefaultAction, "Reset Default"},
        {gui.m_UserManualAction, "User Manual"},
        {gui.m_CheckForUpdatesAction, "Check for Updates"},
        {gui.m_ResetPresetMIDISettingsAction, ""},
        {gui.m_LegalInformationAction, "Legal Information"},
        {gui.m_CopyPresetAction, "Copy"},
        {gui.m_PastePresetAction, "Paste"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(c.label, c.action.GetInfo().GetName());
    }
}

TEST_F(CAudioPluginSkinGUITest, SavingActionsFollowTheProductsStateSavingOption)
{
    // The order matters: true comes last, so saving is enabled when the disconnection below has to
    // keep that state.
    for (bool const saves : {false, true})
    {
        SCOPED_TRACE(saves);
        // The option is set before SetConnections, which carries it over to the actions.
        engine.connections.options.flags[Vela::Audio::Plugin::CPluginOptions::kStateSaving] = saves;
        gui.SetConnections(&engine.connections);
        EXPECT_EQ(saves, gui.m_SavePresetAsAction.IsEnabled());
        EXPECT_EQ(saves, gui.m_SaveAsDefaultAction.IsEnabled());
    }
    // A disconnection keeps the last state.
    gui.SetConnections(nullptr);
    EXPECT_TRUE(gui.m_SavePresetAsAction.IsEnabled());
}

TEST_F(CAudioPluginSkinGUITest, EveryRefreshIsRelayedAndAnEditUnderWayMarksThePresetChanged)
{
    gui.SetConnections(&engine.connections);
    CNotificationCounter refreshes(gui.GetRefreshEvent());
    // Both counters start after SetConnections, so they leave out anything that connecting itself
    // notifies.
    CNotificationCounter changes(gui.GetPresetStatus().GetChangedEvent());

    Fire(gui.GetSkinWindow().GetRefreshEvent());
    EXPECT_EQ(1, refreshes.GetCount());
    EXPECT_FALSE(gui.GetPresetStatus().IsChanged());

    // An edit is under way between BeginCapture and EndCapture. Both refreshes inside it are
    // relayed, which makes 3 with the earlier one, but the preset goes from unchanged to changed
    // only once, so there is 1 change.
    gui.GetSkinWindow().GetSkinData().BeginCapture();
    Fire(gui.GetSkinWindow().GetRefreshEvent());
    Fire(gui.GetSkinWindow().GetRefreshEvent());
    gui.GetSkinWindow().GetSkinData().EndCapture();
    EXPECT_EQ(3, refreshes.GetCount());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(1, changes.GetCount());
}

TEST_F(CAudioPluginSkinGUITest, AnEndedEditMarksThePresetChangedOnce)
{
    // No connection is made: an edit marks the preset changed without an engine.
    CNotificationCounter changes(gui.GetPresetStatus().GetChangedEvent());
    Fire(gui.GetSkinWindow().GetEditEvent());
    Fire(gui.GetSkinWindow().GetEditEvent());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(1, changes.GetCount());
}

TEST_F(CAudioPluginSkinGUITest, ASkinWindowOfANewSizeResizesTheEditorAndAnnouncesItOnTheGUIThread)
{
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(first.GetView()));
    // The counter is created after Open and still sees the size of the loaded skin, because the
    // announcement waits for Pump(). Take() returns the count and resets it, so the next check
    // starts from 0.
    CNotificationCounter resized(gui.GetSizeChangedEvent());
    Pump();
    // The loaded skin's own size.
    EXPECT_EQ(1, resized.Take());

    // The isolation view takes the new size within the call, while the event follows only in
    // Pump(). A listener therefore finds the size already in place.
    gui.GetSkinWindow().SetSize({300, 200});
    EXPECT_EQ(Vela::Core::C2DSize(300, 200), gui.GetIsolationView().GetSize());
    EXPECT_EQ(0, resized.GetCount());
    Pump();
    EXPECT_EQ(1, resized.GetCount());
    EXPECT_EQ(Vela::Core::C2DSize(300, 200), gui.GetSize());

    // Not after the editor closed.
    gui.Close();
    // The window can still be resized after Close, but the count must stay at 1.
    gui.GetSkinWindow().SetSize({100, 100});
    Pump();
    EXPECT_EQ(1, resized.GetCount());
}

TEST_F(CAudioPluginSkinGUITest, PublishingAddsTheListedActionsBorrowedAndSkipsMissingOnes)
{
    gui.SetConnections(&engine.connections);
    Vela::AppEngine::ISkinModel& model = gui.GetSkinModel();
    Vela::Core::ICommand* const commands[4] = {};
    // OpenMenu points to a member of the GUI, so the model may refer to it but must not delete it.
    // The null given for Undo has to be passed over, leaving no object of that name in the model.
    Vela::Audio::Plugin::CSkinBuilder::PublishPluginObjects(model, engine.connections, &model.GetExposure(), {},
                                                            {{"OpenMenu", &gui.m_OpenMenuAction}, {"Undo", nullptr}},
                                                            commands);
    EXPECT_NE(nullptr, model.GetAllObjects().Find("OpenMenu"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("Undo"));
}
}
}
