/*
 * Runs the preset and global settings commands of the skin GUI with their dialog against a fake
 * engine. A test puts the user's actions into a script; the GUI subclass catches the dialog as its
 * session begins, queues the script for the modal run and wraps the end callback, so that the test
 * knows when the session is over. The effects are then read from the undo history, the MIDI
 * assignments, the current skin, the changed flag and a refresh counter. The fixture starts its
 * counters after the editor opened, so they cover what the test itself caused.
 */
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "ControlSetupTesting.h"
#include "SettingsDialogTesting.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;
using CBool = Vela::Core::TValue<bool, Vela::Core::CEventProvider>;
using CInputParam = Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>;

// The GUI whose settings dialogs run a test's script in their session.
class CSettingsSkinGUI : public CTestSkinGUI
{
public:
    // Each command returns as its dialog shows; here the run loop then goes on until the
    // dialog, answered by the script, ended, as the host's idle calls would run it.
    void OnCurrentPresetSettings()
    {
        // Cleared first because a refused command may not reach BeginSettingsDialog; a true left
        // from an earlier session would then send RunToEnd waiting for a dialog that did not
        // begin.
        began = false;
        GetSettingsCommands().OnCurrentPresetSettings();
        RunToEnd();
    }
    void OnGlobalSettings()
    {
        began = false;
        GetSettingsCommands().OnGlobalSettings();
        RunToEnd();
    }

    // Runs at the session's first pass, with the dialog's window shown.
    std::function<void(CPluginSettingsDialog& dialog)> script;
    // False: the commands return with the dialog open.
    bool runToEnd = true;
    // Details of the latest dialog begun. Nothing resets the pointer when a session ends, so use
    // it only while ended is false.
    std::string title;
    int runs = 0;
    CPluginSettingsDialog* shown = nullptr;
    bool ended = false;

protected:
    // Records the dialog and lets the base class start the session. Its answer is kept in began,
    // which decides whether RunToEnd has anything to wait for.
    bool BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded) override
    {
        ++runs;
        title = dialog.GetTitle();
        shown = &dialog;
        // Queued before the session begins, so that the script is in place for the first pass. The
        // member script is read when that pass comes, not here; without one the dialog stays open.
        InModalRun(dialog,
                   [this, &dialog]
                   {
                       if (script)
                           script(dialog);
                   });
        // Reset before the base call and not after it, so that an end reported from within the
        // call is not lost.
        ended = false;
        began = CTestSkinGUI::BeginSettingsDialog(dialog,
                                                  [this, onEnded = std::move(onEnded)](bool accepted)
                                                  {
                                                      // Set ahead of the command's own callback, so that
                                                      // whatever the callback triggers already sees the
                                                      // session as over.
                                                      ended = true;
                                                      onEnded(accepted);
                                                  });
        return began;
    }

private:
    void RunToEnd()
    {
        if (began && runToEnd)
            Platform::Cocoa::RunUntil(Platform::Cocoa::NSModalPanelRunLoopMode, [this] { return ended; });
    }

    bool began = false;
};

// The fake engine with two input parameters and one output parameter, their use-default
// values, and an open editor on the global skin.
class SkinGUISettingsCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        // Keeps a failing skin from opening its report box in the middle of a test.
        gui.GetSkinWindow().SetShowReport(false);
        chooser.InstallIn(gui, windowSystem);
        engine.connections.inputParams = &inputParams;
        engine.connections.outputParams = &outputParams;
        engine.connections.midiInputDefault = &useDefaultInput;
        engine.connections.midiOutputDefault = &useDefaultOutput;
        PrepareGlobalSettings(2);
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
        // Connecting and opening may already have taken snapshots, so counting starts here; the
        // refresh counter is attached after them for the same reason.
        engine.history.saves = 0;
        refreshes = 0;
        gui.GetRefreshEvent().AddCommand(&countRefresh);
    }
    void TearDown() override
    {
        // countRefresh is declared after gui and therefore destroyed before it, so the event has
        // to let go of it first.
        gui.GetRefreshEvent().RemoveCommand(&countRefresh);
        gui.Close();
        gui.SetConnections(nullptr);
        Pump();
        windowSystem->ResetAlerts();
        windowSystem->ResetFilePanels();
    }

    // The global lists sized to that many input parameters and to the output parameter.
    void PrepareGlobalSettings(int inputs)
    {
        // The count decides how many rows are prepared: with 1, the second input parameter has no
        // global assignment.
        CInfos<CInputParam> const inputInfos(inputParams, inputs);
        CInfos<CMIDICCSettingsPane::CParam> const outputInfos(outputParams, 1);
        engine.settings.PrepareForParameters(&inputInfos, &outputInfos);
    }

    // The preset's own assignment, by reference, so that a test can edit it in place.
    IMIDICCSetting& Input(int index) { return engine.midi.GetInputSettings().GetAt(index); }
    std::string CurrentSkin() { return gui.GetSkinLoader().GetCurrentSkinFile().GetString(); }
    // The preset's own skin, through the main menu's "Set Preset Skin...".
    std::string ChoosePresetSkin()
    {
        std::string const path = engine.folder / "preset.xml";
        Vela::Testing::WriteFileText(path, kGoodSkin);
        // Both answers are scripted before the menu opens: the menu entry, then the file for the
        // chooser that this entry brings up.
        windowSystem->GetMenus().Choose({2});
        chooser.answers.push_back(path);
        gui.OpenMenu();
        Vela::Audio::Plugin::Testing::Pump();
        windowSystem->GetMenus().Reset();
        // The choice itself took a snapshot, which later checks must not count. The preset's
        // changed flag is not cleared here and stays set.
        engine.history.saves = 0;
        refreshes = 0;
        return path;
    }
    // "Global Settings...", where the user types a skin that loads into the path box, then Ok;
    // the skin's path.
    std::string TypeSkinInGlobalSettings()
    {
        std::string const other = engine.folder / "other.xml";
        Vela::Testing::WriteFileText(other, kGoodSkin);
        // Captures the path by value, because the script stays in gui after this function's local
        // string is gone.
        gui.script = [other](CPluginSettingsDialog& dialog)
        {
            dialog.GetGeneralPane().GetPathEdit().GetTextValue().SetValue(other.c_str());
            Ok(dialog);
        };
        gui.OnGlobalSettings();
        return other;
    }
    static void Ok(CPluginSettingsDialog& dialog) { dialog.GetOkButton().Click(); }
    static void Cancel(CPluginSettingsDialog& dialog) { dialog.GetCancelButton().Click(); }

    // The order of the members matters: they are built from the top and destroyed from the bottom,
    // so the window system and the pool exist before the host window and the GUI, and the engine,
    // parameter lists and flags outlive the GUI that is connected to them.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CHostWindow host{100.0};
    CFakeEngine engine;
    CParamList<CInputParam> inputParams{2};
    CParamList<CMIDICCSettingsPane::CParam> outputParams{1};
    CBool useDefaultInput{false};
    CBool useDefaultOutput{false};
    CSettingsSkinGUI gui;
    CScriptedFileChooser chooser;
    int refreshes = 0;
    CFunctionCommand countRefresh{[this] { ++refreshes; }};
};

// Ok commits even when nothing was edited: one snapshot, one refresh and the changed flag. The 42
// has to come through the dialog unaltered.
TEST_F(SkinGUISettingsCommandsTest, PresetSettingsOkWithoutEditsMarksThePresetChangedOnceAndKeepsTheSettings)
{
    Input(1).SetNumber(42);
    gui.script = Ok;
    gui.OnCurrentPresetSettings();
    EXPECT_EQ(1, gui.runs);
    EXPECT_EQ("Chorus Current Preset Settings", gui.title);
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(1, engine.history.saves);
    EXPECT_EQ(1, refreshes);
    EXPECT_EQ(42, Input(1).GetNumber());
    EXPECT_FALSE(useDefaultInput.GetValue());
    EXPECT_EQ(engine.goodSkin, CurrentSkin());
}

// The preset holds 99 in its first row, the global list 11 and 12. With the box checked, Ok has to
// yield 11 and 12, so the preset's own number loses.
TEST_F(SkinGUISettingsCommandsTest, PresetSettingsWithUseDefaultInputTakeTheGlobalAssignmentsWhateverWasEdited)
{
    CInputMIDICCSettings global(2);
    global.GetAt(0).SetNumber(11);
    global.GetAt(1).SetNumber(12);
    engine.settings.SetInputCCSettings(global);
    gui.script = [](CPluginSettingsDialog& dialog)
    {
        // The input tab's "Use global setting" box, then an edit of a row underneath.
        dialog.GetTabs().SelectTab(1);
        // The box is expected as the pane's first editor widget; the cast to a reference throws if
        // a widget of another type takes that place.
        auto& box = dynamic_cast<Vela::DataModel::GUIWidgets::CGUISysParamCheckBox&>(
            *dialog.GetInputPane().GetEditorWidgets().front());
        // Sets the mark and then reports the click by hand, so that the handler meets the new
        // state.
        box.SetChecked(true);
        box.GetEventsHandler()->OnClick();
        Ok(dialog);
    };
    Input(0).SetNumber(99);
    gui.OnCurrentPresetSettings();
    EXPECT_TRUE(useDefaultInput.GetValue());
    EXPECT_EQ(11, Input(0).GetNumber());
    EXPECT_EQ(12, Input(1).GetNumber());
}

// A cancel drops the unchecked skin box but still stores the selected tab, which belongs to the
// dialog and not to the preset.
TEST_F(SkinGUISettingsCommandsTest, PresetSettingsCancelChangesNothingButRemembersTheTab)
{
    gui.script = [](CPluginSettingsDialog& dialog)
    {
        dialog.GetTabs().SelectTab(2);
        dialog.GetGeneralPane().GetGlobalSkinCheckBox()->SetChecked(false);
        dialog.GetGeneralPane().GetGlobalSkinCheckBox()->GetEventsHandler()->OnClick();
        Cancel(dialog);
    };
    gui.OnCurrentPresetSettings();
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_FALSE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(0, engine.history.saves);
    EXPECT_EQ(0, refreshes);

    // No tab has the index -1, so a script that did not run fails the check below.
    int shownTab = -1;
    gui.script = [&shownTab](CPluginSettingsDialog& dialog)
    {
        shownTab = dialog.GetTabs().GetSelectedTab();
        Cancel(dialog);
    };
    gui.OnCurrentPresetSettings();
    EXPECT_EQ(2, shownTab);
    // The other command remembers its own.
    gui.OnGlobalSettings();
    EXPECT_EQ(0, shownTab);
}

// The preset shows its own skin here, so a new global skin goes to the settings alone: no rebuild,
// no snapshot.
TEST_F(SkinGUISettingsCommandsTest, GlobalSettingsSaveTheNewSkinWithoutTouchingAPresetSkin)
{
    std::string const preset = ChoosePresetSkin();
    ASSERT_EQ(preset, CurrentSkin());
    std::string const other = TypeSkinInGlobalSettings();
    EXPECT_EQ("Chorus Global Settings", gui.title);
    EXPECT_EQ(preset, CurrentSkin());
    EXPECT_EQ(0, engine.history.saves);
    // A second settings object reads the file back, so the check covers what was written and not
    // what the engine holds in memory.
    CAudioPluginDefaultSettings saved{engine.paths};
    saved.LoadGlobalSettings();
    char* path = nullptr;
    saved.GetSkinFile(path);
    EXPECT_EQ(other, Vela::Core::CCharString(path, true).GetString());
}

// The counterpart of the test above: the preset follows the global skin, so the same edit changes
// what it shows. That counts as a change of the preset, with one snapshot.
TEST_F(SkinGUISettingsCommandsTest, GlobalSettingsOnTheGlobalSkinRebuildItAndMarkThePresetChanged)
{
    std::string const other = TypeSkinInGlobalSettings();
    EXPECT_EQ(other, CurrentSkin());
    EXPECT_TRUE(gui.GetSkinWindow().IsCreated());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(1, engine.history.saves);
    EXPECT_EQ(other, engine.GetGlobalSkin());
}

TEST_F(SkinGUISettingsCommandsTest, GlobalSettingsRowsBeyondAShorterGlobalListKeepTheDefaultsOfNewSettings)
{
    // One stored assignment for two input parameters.
    PrepareGlobalSettings(1);
    // The 77 belongs to row 0. Row 1 has no stored assignment and must look like row 1 of freshly
    // made settings.
    CInputMIDICCSettings shorter(1);
    shorter.GetAt(0).SetNumber(77);
    engine.settings.SetInputCCSettings(shorter);
    CInputMIDICCSettings const newSettings(2);
    CMIDICCSettings shown;
    gui.script = [&shown](CPluginSettingsDialog& dialog)
    {
        // Copied while the dialog is up, since its settings are not to be used after the session.
        CopyFrom(shown, dialog.GetInputSettings());
        Cancel(dialog);
    };
    gui.OnGlobalSettings();
    ASSERT_EQ(2, shown.GetCount());
    EXPECT_EQ(77, shown.GetAt(0).GetNumber());
    EXPECT_EQ(newSettings.GetAt(1).GetNumber(), shown.GetAt(1).GetNumber());
    EXPECT_EQ(newSettings.GetAt(1).GetChannel(), shown.GetAt(1).GetChannel());
    EXPECT_EQ(newSettings.GetAt(1).IsAutomationEnabled(), shown.GetAt(1).IsAutomationEnabled());
    // Stated outright as well, because the comparison above would also hold if both sides had
    // automation disabled.
    EXPECT_TRUE(shown.GetAt(1).IsAutomationEnabled());
}

TEST_F(SkinGUISettingsCommandsTest, AGlobalSettingsFileThatCannotBeWrittenIsLoggedAndLeftAsItWas)
{
    // A folder in the file's place: no save can replace it.
    std::filesystem::create_directories(std::filesystem::path(engine.folder / "global.pref") / "kept");
    gui.script = Ok;
    // The capture has to span the whole session, since the save follows the Ok inside it.
    testing::internal::CaptureStderr();
    gui.OnGlobalSettings();
    std::string const log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("global settings could not be saved"));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(engine.folder / "global.pref") / "kept"));
    // The failure goes to the log alone; no box interrupts the user.
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
}

// The reset switches both use-default flags on and replaces the preset's 5 with the global 33. It
// takes a snapshot, yet unlike an Ok in the dialog it does not mark the preset as changed.
TEST_F(SkinGUISettingsCommandsTest, ResetPresetMIDISettingsTakesTheGlobalOnesAndLeavesTheChangedFlag)
{
    CInputMIDICCSettings global(2);
    global.GetAt(1).SetNumber(33);
    engine.settings.SetInputCCSettings(global);
    Input(1).SetNumber(5);
    gui.m_ResetPresetMIDISettingsAction.Execute();
    EXPECT_EQ(33, Input(1).GetNumber());
    EXPECT_TRUE(useDefaultInput.GetValue());
    EXPECT_TRUE(useDefaultOutput.GetValue());
    EXPECT_EQ(1, engine.history.saves);
    EXPECT_FALSE(gui.GetPresetStatus().IsChanged());
}

// The host's call that ran the command returns while the dialog shows; as a modal window, the
// dialog refuses a second one until it ended.
TEST_F(SkinGUISettingsCommandsTest, TheCommandsReturnWithTheDialogOpenAndNoSecondDialogOpensMeanwhile)
{
    // The test drives the run loop itself from here. With no script set, the first dialog stays
    // open until it is cancelled below.
    gui.runToEnd = false;
    gui.OnCurrentPresetSettings();
    ASSERT_NE(nullptr, gui.shown);
    CPluginSettingsDialog& first = *gui.shown;
    EXPECT_TRUE(first.IsCreated());
    EXPECT_FALSE(gui.ended);
    gui.OnGlobalSettings();
    gui.OnCurrentPresetSettings();
    // Still the first session: both further commands were refused before they reached
    // BeginSettingsDialog.
    EXPECT_EQ(1, gui.runs);

    Cancel(first);
    // Cancel only requests the end; the loop has to run until the session is over, or the next
    // command would be refused too.
    Platform::Cocoa::RunUntil(Platform::Cocoa::NSModalPanelRunLoopMode, [this] { return gui.ended; });
    gui.runToEnd = true;
    gui.script = Cancel;
    gui.OnGlobalSettings();
    EXPECT_EQ(2, gui.runs);
    EXPECT_EQ("Chorus Global Settings", gui.title);
}

TEST_F(SkinGUISettingsCommandsTest, ANewConnectionWhileTheDialogIsOpenOrItsOkIsPendingCommitsNothing)
{
    struct Case
    {
        char const* name;
        bool okFirst;
        // The tab shown meanwhile: a control tab's table is built once it shows.
        int tab;
    };
    // A new connection closes an open dialog as cancelled; after "Ok" it meets the dialog's end
    // still waiting for the run loop's next pass.
    Case const cases[] = {{"open", false, 0}, {"open on the control tab", false, 1}, {"Ok pending", true, 0}};
    gui.runToEnd = false;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input(0).SetNumber(3);
        gui.OnCurrentPresetSettings();
        ASSERT_NE(nullptr, gui.shown);
        gui.shown->GetTabs().SelectTab(c.tab);
        if (c.okFirst)
            Ok(*gui.shown);
        // No pass of the run loop lies between this call and the check, so the disconnect itself
        // has to end the session.
        gui.SetConnections(nullptr);
        EXPECT_TRUE(gui.ended);
        // The counters are not reset between the cases, so connecting and opening again below must
        // not move them either.
        EXPECT_EQ(0, engine.history.saves);
        EXPECT_EQ(0, refreshes);
        EXPECT_FALSE(gui.GetPresetStatus().IsChanged());
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
    }
}
}
}
