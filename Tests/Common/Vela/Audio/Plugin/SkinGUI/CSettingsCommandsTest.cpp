/*
 * Drives the settings commands through fakes that stand in for the editor's dialog and skin-load
 * calls. A command begins a dialog, the fixture keeps its end callback, and the test answers it
 * later, often after changing the editor in between. Accepted edits then show up in the engine's
 * settings, in the current skin file and in the list of kept loads. The MIDI reset runs without a
 * dialog and is judged by the preset's settings, the two use-default values and the number of
 * history saves.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"

#include "ControlSetupTesting.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;
using CBool = Vela::Core::TValue<bool, Vela::Core::CEventProvider>;
using CInputParam = Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>;

// The commands over an open editor's parts, its skin shown in a host's window, with the
// editor's calls faked: a begun dialog is kept until the test answers it, and a skin load
// written down with its end kept.
class CSettingsCommandsTest : public ::testing::Test
{
protected:
    // The engine's connections only point at the fixture's own lists and values, so a test can
    // take one away by setting its pointer to null. The skin window needs its native parent first,
    // hence the isolation view is created in the host before it.
    void SetUp() override
    {
        engine.connections.inputParams = &inputParams;
        engine.connections.outputParams = &outputParams;
        engine.connections.midiInputDefault = &useDefaultInput;
        engine.connections.midiOutputDefault = &useDefaultOutput;
        skinFiles.SetCurrent(Vela::Core::CCharString(engine.goodSkin.c_str()));
        skinWindow.SetShowReport(false);
        ASSERT_TRUE(isolationView.CreateInNativeParent(host.GetView()));
        ASSERT_TRUE(skinWindow.Create(isolationView, engine.goodSkin.c_str(), true));
        editor.Connect();
        editor.SetOpen(true);
    }
    // Closes whatever dialog a test left open while the members it was built over still exist.
    void TearDown() override { windows.CloseAll(); }

    // The user's answer to the begun dialog, after edit changed it.
    void Answer(bool ok, std::function<void(CPluginSettingsDialog&)> const& edit = {})
    {
        ASSERT_NE(nullptr, dialog);
        if (edit)
            edit(*dialog);
        // The callback is moved out and the dialog pointer cleared before the call, because ending
        // one dialog may begin another, which would write both members again.
        std::function<void(bool)> const end = std::move(ended);
        dialog = nullptr;
        end(ok);
    }

    // Members are built in the order of their declaration, so the test window system is in place
    // before the host window and the widgets below are constructed.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CHostWindow host{100.0};
    CFakeEngine engine;
    CParamList<CInputParam> inputParams{2};
    CParamList<CMIDICCSettingsPane::CParam> outputParams{1};
    CBool useDefaultInput{false};
    CBool useDefaultOutput{false};
    Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
    CEditorTracker editor{editorLock};
    CSkinFiles skinFiles{Vela::Core::CCharString(engine.folder.GetPath().c_str())};
    Vela::AppEngine::CGUISkinWindow skinWindow;
    Vela::GUI::CIsolationWidget isolationView;
    CPresetStatus presetStatus;
    CSkinEditRelay skinEdits{skinWindow, presetStatus};
    CEditorWindows windows;
    Vela::System::CLivenessToken liveness;
    CPluginSettingsDialog* dialog = nullptr;
    std::function<void(bool)> ended;
    int begun = 0;
    // Each entry is the end of one requested load. Nothing runs it until the test does, which lets
    // a test look at the state between request and result.
    std::vector<std::function<void(bool)>> loads;
    int edits = 0;
    // Declared last because it is built from the members above; it is therefore also destroyed
    // first, before anything it was given.
    CSettingsCommands commands{
        {editorLock, editor, engine.connections, skinFiles, skinWindow, skinEdits, windows, liveness},
        {[this](CPluginSettingsDialog& shown, std::function<void(bool)> onEnded)
         {
             ++begun;
             dialog = &shown;
             ended = std::move(onEnded);
             return true;
         },
         [this](std::function<void(bool)> loaded) { loads.push_back(std::move(loaded)); }, [this] { ++edits; }}};
};

TEST_F(CSettingsCommandsTest, AGlobalSkinTypedInTheDialogLoadsOnOkOnlyWhileItsEditorIsOpen)
{
    std::string const other = engine.folder / "other.xml";
    Vela::Testing::WriteFileText(other, kGoodSkin);
    struct Case
    {
        char const* name;
        bool ok;
        // Runs between the opening of the dialog and its answer.
        std::function<void(CEditorTracker&)> meanwhile;
        bool commits;
    };
    Case const cases[] = {
        {"ok", true, [](CEditorTracker&) {}, true},
        {"cancel", false, [](CEditorTracker&) {}, false},
        {"ok after the editor connected anew", true, [](CEditorTracker& tracker) { tracker.Connect(); }, false},
        {"ok after the editor closed", true, [](CEditorTracker& tracker) { tracker.SetOpen(false); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state: the accepted case leaves the other skin in the
        // settings, and an earlier case may have closed the editor.
        editor.SetOpen(true);
        engine.settings.SetSkinFile(engine.goodSkin.c_str());
        skinFiles.SetCurrent(Vela::Core::CCharString(engine.goodSkin.c_str()));
        loads.clear();
        edits = 0;

        commands.OnGlobalSettings();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("Chorus Global Settings", std::string(dialog->GetTitle()));
        EXPECT_TRUE(windows.IsDialogOpen());
        c.meanwhile(editor);
        // The path is typed in every case, also before a cancel, so an unchanged skin afterwards
        // shows that typing alone commits nothing.
        Answer(c.ok, [&](CPluginSettingsDialog& shown)
               { shown.GetGeneralPane().GetPathEdit().GetTextValue().SetValue(other.c_str()); });
        EXPECT_FALSE(windows.IsDialogOpen());

        std::string const expected = c.commits ? other : engine.goodSkin;
        EXPECT_EQ(expected, engine.GetGlobalSkin());
        EXPECT_EQ(expected, std::string(skinFiles.GetCurrent()));
        // An assertion that stops the test, since the committing case goes on to call loads[0].
        ASSERT_EQ(c.commits ? 1u : 0u, loads.size());
        // The edit counts once the skin loaded.
        EXPECT_EQ(0, edits);
        if (c.commits)
            loads[0](true);
        EXPECT_EQ(c.commits ? 1 : 0, edits);
    }
}

TEST_F(CSettingsCommandsTest, NoDialogOpensOverAnotherOrWithoutTheEnginesObjectsOrItsEditor)
{
    struct Case
    {
        char const* name;
        // Brings about the obstacle, and runs anew for each of the two commands.
        std::function<void()> before;
    };
    Case const cases[] = {
        {"a settings dialog is open", [this] { commands.OnGlobalSettings(); }},
        {"the editor closed", [this] { editor.SetOpen(false); }},
        {"no MIDI controller", [this] { engine.connections.midiController = nullptr; }},
        {"no input parameters", [this] { engine.connections.inputParams = nullptr; }},
    };
    for (Case const& c : cases)
    {
        for (void (CSettingsCommands::*open)() :
             {&CSettingsCommands::OnCurrentPresetSettings, &CSettingsCommands::OnGlobalSettings})
        {
            SCOPED_TRACE(std::string(c.name) +
                         (open == &CSettingsCommands::OnCurrentPresetSettings ? ", preset" : ", global"));
            editor.SetOpen(true);
            c.before();
            // Taken after the obstacle is set up, because the first case itself begins a dialog.
            // From 0, that case counts 1 here and must still count 1 after the second command.
            int const before = begun;
            (commands.*open)();
            EXPECT_EQ(before, begun);
            // Only the first case leaves a dialog open. Cancelling it lets the next round start
            // without one.
            if (dialog != nullptr)
                Answer(false);
            // Puts back what the obstacle may have taken away; the editor is opened again at the
            // top of the round.
            engine.connections.midiController = &engine.midi;
            engine.connections.inputParams = &inputParams;
        }
    }
}

TEST_F(CSettingsCommandsTest, TheResetTakesTheGlobalMIDISettingsAndTheirUseWithOneSnapshot)
{
    // The counts 2 and 1 match the lengths of the fixture's input and output lists.
    CInfos<CInputParam> const inputInfos(inputParams, 2);
    CInfos<CMIDICCSettingsPane::CParam> const outputInfos(outputParams, 1);
    engine.settings.PrepareForParameters(&inputInfos, &outputInfos);
    // Gives the preset a number of its own, so that the comparison after the reset has something
    // to undo.
    engine.midi.GetInputSettings().GetAt(1).SetNumber(42);
    CInputMIDICCSettings global(2);
    engine.settings.GetInputCCSettings(global);
    // Saves made during the preparation must not count towards the reset's single one.
    engine.history.saves = 0;

    commands.ResetPresetMIDISettings();
    EXPECT_EQ(global.GetAt(1).GetNumber(), engine.midi.GetInputSettings().GetAt(1).GetNumber());
    EXPECT_TRUE(useDefaultInput.GetValue());
    EXPECT_TRUE(useDefaultOutput.GetValue());
    EXPECT_EQ(1, engine.history.saves);

    // Without the use-default values the preset keeps its settings.
    useDefaultInput.SetValue(false);
    // One missing value is enough to stop the reset. The input value is still connected, yet it
    // stays false and the saves stay at 1, so nothing is done by halves.
    engine.connections.midiOutputDefault = nullptr;
    commands.ResetPresetMIDISettings();
    EXPECT_FALSE(useDefaultInput.GetValue());
    EXPECT_EQ(1, engine.history.saves);
}
}
}
