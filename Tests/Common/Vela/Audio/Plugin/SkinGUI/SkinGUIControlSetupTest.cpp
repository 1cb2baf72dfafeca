#include "Vela/Audio/Plugin/SkinGUI/CMIDIAutomSetupCommand.h"

#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/FileText.h"
#include "Support/NotificationCounter.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/GUI/CWindowRoot.h"

#include "ControlSetupTesting.h"
#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;
using Vela::Testing::CNotificationCounter;
using CInputParamList = CParamList<Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>;
using COutputParamList =
    CParamList<Vela::DataModel::TIConstCaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>;

// The GUI thread's clock, a millisecond further at each reading: the menus' scripted waits end
// and the timers (the MIDI message proxy's 50 ms) fire as the run loop turns.
std::atomic<std::uint64_t> s_Nanoseconds{1'000'000'000};

std::uint64_t ReadClock()
{
    return s_Nanoseconds += 1'000'000;
}

// An item as "title", with " [x]" when checked and " (off)" when disabled.
std::vector<std::string> Items(Platform::Cocoa::MenuRecord const& menu)
{
    std::vector<std::string> items;
    for (Platform::Cocoa::MenuItemRecord const& item : menu.m_Items)
        items.push_back(item.m_Title + (item.m_State != 0 ? " [x]" : "") + (item.m_Enabled ? "" : " (off)"));
    return items;
}

int constexpr kLearn = 0;
int constexpr kUnlearn = 1;
int constexpr kAutomation = 2;
int constexpr kSettings = 3;

// The open editor over a skin that refers to every set-up action, with three input parameters
// for the controller's two input settings and one output parameter for its one output
// setting; the preset uses the global MIDI settings in both directions.
class SkinGUIControlSetupTest : public CSkinGUIFixture
{
protected:
    void SetUp() override
    {
        CSkinGUIFixture::SetUp();
        Platform::Cocoa::SetTickSource(&ReadClock);
        engine.connections.inputParams = &inputs;
        engine.connections.outputParams = &outputs;
        engine.connections.midiInputDefault = &inputDefault;
        engine.connections.midiOutputDefault = &outputDefault;
        Vela::Testing::WriteFileText(engine.goodSkin, "<SKIN><EXPOSED_OBJECTS object_ids='Show_*'/></SKIN>");
        OpenEditor();
    }
    void TearDown() override
    {
        // As the engine does at its shut-down: the skin's objects let go of its objects.
        gui.SetConnections(nullptr);
        CSkinGUIFixture::TearDown();
        Platform::Cocoa::SetTickSource(nullptr);
    }

    Vela::DataModel::Objects::IConstAction* Action(std::string const& identifier)
    {
        return Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
            gui.GetSkinModel().GetAllObjects(), identifier.c_str(), false);
    }

    // Runs the control's action with the item chosen (-1: dismissed); the menu's items.
    std::vector<std::string> Choose(std::string const& identifier, int item)
    {
        if (item < 0)
            windowSystem->GetMenus().Dismiss();
        else
            windowSystem->GetMenus().Choose({item});
        Vela::DataModel::Objects::IConstAction* const action = Action(identifier);
        EXPECT_NE(nullptr, action);
        if (action == nullptr)
            return {};
        action->Execute();
        // The menu answers at the next pass.
        Pump();
        std::vector<Platform::Cocoa::MenuRecord> const& records = windowSystem->GetMenus().GetRecords();
        return records.empty() ? std::vector<std::string>() : Items(records.back());
    }

    // Lets the message proxy deliver what arrived.
    void Tick()
    {
        s_Nanoseconds += 60'000'000;
        Pump();
    }

    // The set-up dialogs whose windows are open.
    std::vector<CGUIControlSetupDialog*> OpenDialogs() const
    {
        std::vector<CGUIControlSetupDialog*> dialogs;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            if (auto* const dialog = dynamic_cast<CGUIControlSetupDialog*>(
                    Vela::GUI::CWindowRoot::GetWindowBehindNativeWindow(record.m_Window)))
                dialogs.push_back(dialog);
        return dialogs;
    }

    IMIDICCSetting& Input(int index) { return engine.midi.GetInputSettings().GetAt(index); }
    IMIDICCSetting& Output() { return engine.midi.GetOutputSettings().GetAt(0); }

    CInputParamList inputs{3};
    COutputParamList outputs{1};
    Vela::Core::TValue<bool, Vela::Core::CEventProvider> inputDefault{true};
    Vela::Core::TValue<bool, Vela::Core::CEventProvider> outputDefault{true};
};

TEST_F(SkinGUIControlSetupTest, EachSettingWithAParameterGetsItsActionAndItsMenu)
{
    // Three input parameters for two input settings: no action for the third parameter.
    EXPECT_NE(nullptr, Action("Show_dsp.input0_ControlSetup"));
    EXPECT_NE(nullptr, Action("Show_dsp.input1_ControlSetup"));
    EXPECT_EQ(nullptr, Action("Show_dsp.input2_ControlSetup"));
    EXPECT_NE(nullptr, Action("Show_dsp.output0_ControlSetup"));
    EXPECT_EQ(nullptr, Action("Show_dsp.output1_ControlSetup"));

    Input(1).SetAutomationEnabled(false);
    std::vector<std::string> const inputItems = {"MIDI Learn", "MIDI Unlearn", "Enable Automation (off)",
                                                 "Settings..."};
    EXPECT_EQ(inputItems, Choose("Show_dsp.input1_ControlSetup", -1));
    Output().SetAutomationEnabled(true);
    std::vector<std::string> const outputItems = {"MIDI Learn", "MIDI Unlearn", "Enable Automation [x]", "Settings..."};
    EXPECT_EQ(outputItems, Choose("Show_dsp.output0_ControlSetup", -1));
    // A dismissed menu changes nothing and leaves no gesture open.
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_FALSE(gui.GetSkinWindow().GetSkinData().IsCaptured());

    // Without a parameter list a direction has no action.
    engine.connections.inputParams = nullptr;
    gui.SetConnections(&engine.connections);
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(nullptr, Action("Show_dsp.input0_ControlSetup"));
    EXPECT_NE(nullptr, Action("Show_dsp.output0_ControlSetup"));
}

TEST_F(SkinGUIControlSetupTest, LearningTakesTheControllersMessagesUntilChosenAgainAndKeepsMIDIOn)
{
    IMIDICCSetting& setting = Input(0);
    ASSERT_FALSE(setting.IsMIDIEnabled());
    Choose("Show_dsp.input0_ControlSetup", kLearn);
    EXPECT_TRUE(setting.IsMIDIEnabled());
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_EQ("MIDI Learn [x]", Choose("Show_dsp.input0_ControlSetup", -1).at(0));

    IMIDICCMessage& message = engine.midi.GetCCMessage();
    message.SetChannel(3);
    message.SetNumber(74);
    // The proxy delivers on its timer, also while a menu is open.
    windowSystem->GetMenus().Dismiss(0.12);
    Action("Show_dsp.input0_ControlSetup")->Execute();
    Tick();
    EXPECT_TRUE(Platform::Cocoa::IsPopUpMenuOpen());
    EXPECT_EQ(3, setting.GetChannel());
    EXPECT_TRUE(setting.IsMIDIEnabled());
    Tick();
    EXPECT_EQ(74, setting.GetNumber());

    Choose("Show_dsp.input0_ControlSetup", kLearn);
    EXPECT_EQ("MIDI Learn", Choose("Show_dsp.input0_ControlSetup", -1).at(0));
    message.SetNumber(20);
    Tick();
    EXPECT_EQ(74, setting.GetNumber());
    EXPECT_TRUE(setting.IsMIDIEnabled());
    // The other control learnt nothing.
    EXPECT_NE(74, Input(1).GetNumber());
}

// Learning started and stopped with no controller moved: the control stays on MIDI, on the
// controller that it had, and the preset keeps its own MIDI settings, in either direction. The
// choice that starts learning is one gesture of the skin that holds both changes.
TEST_F(SkinGUIControlSetupTest, ChoosingMIDILearnTwiceLeavesMIDIOnAndLearningOff)
{
    struct Case
    {
        char const* identifier;
        IMIDICCSetting& setting;
        Vela::Core::TValue<bool, Vela::Core::CEventProvider>& useDefault;
    };
    Case const cases[] = {
        {"Show_dsp.input0_ControlSetup", Input(0), inputDefault},
        {"Show_dsp.output0_ControlSetup", Output(), outputDefault},
    };
    Vela::Core::ICapture& capture = gui.GetSkinWindow().GetSkinData();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        ASSERT_FALSE(c.setting.IsMIDIEnabled());
        ASSERT_TRUE(c.useDefault.GetValue());
        int const number = c.setting.GetNumber();
        // What the gesture's end (the undo step) sees: MIDI on, use-default flag off.
        std::vector<std::string> ends;
        Vela::Testing::CFunctionCommand recordEnd(
            [&]
            {
                ends.push_back(std::string(c.setting.IsMIDIEnabled() ? "on" : "off") +
                               (c.useDefault.GetValue() ? ", default" : ", own"));
            });
        Vela::Core::CSubscription const endSubscription(&capture.GetEndCaptureEventProvider(), &recordEnd);
        Choose(c.identifier, kLearn);
        EXPECT_EQ(std::vector<std::string>{"on, own"}, ends);
        Choose(c.identifier, kLearn);
        EXPECT_TRUE(c.setting.IsMIDIEnabled());
        EXPECT_FALSE(c.useDefault.GetValue());
        EXPECT_EQ(number, c.setting.GetNumber());
        EXPECT_EQ("MIDI Learn", Choose(c.identifier, -1).at(0));
    }
}

TEST_F(SkinGUIControlSetupTest, UnlearnStopsLearningAndSwitchesMIDIOffKeepingChannelAndNumber)
{
    IMIDICCSetting& setting = Input(1);
    Choose("Show_dsp.input1_ControlSetup", kLearn);
    engine.midi.GetCCMessage().SetChannel(5);
    engine.midi.GetCCMessage().SetNumber(11);
    Tick();
    inputDefault.SetValue(true);
    Choose("Show_dsp.input1_ControlSetup", kUnlearn);
    EXPECT_FALSE(setting.IsMIDIEnabled());
    EXPECT_EQ(5, setting.GetChannel());
    EXPECT_EQ(11, setting.GetNumber());
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_EQ("MIDI Learn", Choose("Show_dsp.input1_ControlSetup", -1).at(0));
    engine.midi.GetCCMessage().SetNumber(12);
    Tick();
    EXPECT_EQ(11, setting.GetNumber());
}

TEST_F(SkinGUIControlSetupTest, AutomationTogglesForAnOutputOnlyAndReachesThePluginModelCommandsOnce)
{
    bool const inputAutomation = Input(0).IsAutomationEnabled();
    Choose("Show_dsp.input0_ControlSetup", kAutomation);
    EXPECT_EQ(inputAutomation, Input(0).IsAutomationEnabled());
    EXPECT_TRUE(inputDefault.GetValue());

    bool const outputAutomation = Output().IsAutomationEnabled();
    outputDefault.SetValue(false);
    Pump();
    CNotificationCounter refreshes(gui.GetRefreshEvent());
    CNotificationCounter edits(gui.GetSkinWindow().GetEditEvent());
    Choose("Show_dsp.output0_ControlSetup", kAutomation);
    EXPECT_NE(outputAutomation, Output().IsAutomationEnabled());
    EXPECT_EQ(1, edits.GetCount());
    Pump();
    EXPECT_EQ(1, refreshes.GetCount());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());

    outputDefault.SetValue(true);
    Choose("Show_dsp.output0_ControlSetup", kAutomation);
    EXPECT_EQ(outputAutomation, Output().IsAutomationEnabled());
    EXPECT_FALSE(outputDefault.GetValue());
}

TEST_F(SkinGUIControlSetupTest, SettingsOpensOneDialogAtTheMouseAndAnEditThereClearsTheUseDefaultFlag)
{
    windowSystem->SetPointerPosition({300, 200});
    Choose("Show_dsp.input0_ControlSetup", kSettings);
    std::vector<CGUIControlSetupDialog*> dialogs = OpenDialogs();
    ASSERT_EQ(1u, dialogs.size());
    CGUIControlSetupDialog* const dialog = dialogs[0];
    EXPECT_EQ(std::string("\"Param 0\" - MIDI & Automation Settings"), dialog->GetTitle());
    EXPECT_EQ(Vela::Core::C2DPoint(300, 200), dialog->GetPosition());
    EXPECT_TRUE(dialog->IsVisible());
    // Opening it is no edit.
    EXPECT_TRUE(inputDefault.GetValue());

    Vela::Core::ICapture& capture = gui.GetSkinWindow().GetSkinData();
    CNotificationCounter begins(capture.GetBeginCaptureEventProvider());
    CNotificationCounter ends(capture.GetEndCaptureEventProvider());
    auto* const box =
        dynamic_cast<Vela::DataModel::GUIWidgets::CGUISysParamCheckBox*>(dialog->GetEditorWidgets().at(0).get());
    ASSERT_NE(nullptr, box);
    Platform::Cocoa::CMemorySurface* surface = nullptr;
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
        if (record.m_Window == dialog->GetNativeWindow())
            surface = record.m_Surface;
    ASSERT_NE(nullptr, surface);
    CUserInput::ClickOn(*surface, CentreOf(dialog->GetBackground(), *box));
    EXPECT_TRUE(Input(0).IsMIDIEnabled());
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());

    // A setting changed elsewhere shows in the open dialog.
    Input(0).SetMIDIEnabled(false);
    EXPECT_FALSE(box->IsChecked());

    // Closed and asked for again: the same dialog, made anew at the new mouse position.
    dialog->Destroy();
    windowSystem->SetPointerPosition({50, 60});
    Choose("Show_dsp.input0_ControlSetup", kSettings);
    dialogs = OpenDialogs();
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ(dialog, dialogs[0]);
    EXPECT_EQ(Vela::Core::C2DPoint(50, 60), dialog->GetPosition());
    // Asked for while open: brought back to the mouse.
    windowSystem->SetPointerPosition({70, 80});
    Choose("Show_dsp.input0_ControlSetup", kSettings);
    EXPECT_EQ(1u, OpenDialogs().size());
    EXPECT_EQ(Vela::Core::C2DPoint(70, 80), dialog->GetPosition());

    // The dialog goes with the skin.
    gui.Close();
    EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(SkinGUIControlSetupTest, ACommandDeletedWhileItsMenuIsOpenTouchesNothingOfItsOwnAfterwards)
{
    Vela::DataModel::Objects::IConstAction* const action = Action("Show_dsp.input0_ControlSetup");
    ASSERT_NE(nullptr, action);
    IMIDICCSetting& setting = Input(0);
    setting.SetMIDIEnabled(false);

    // "MIDI Learn" would be chosen at the next pass; a new connection deletes the built skin's
    // objects before, the command and its action among them.
    windowSystem->GetMenus().Choose({kLearn});
    action->Execute();
    gui.SetConnections(nullptr);
    Pump();
    ASSERT_EQ(Platform::Cocoa::MenuOutcome::Cancelled, windowSystem->GetMenus().GetRecords().at(0).m_Outcome);

    EXPECT_FALSE(setting.IsMIDIEnabled());
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_FALSE(gui.GetSkinWindow().GetSkinData().IsCaptured());
}
}
}
