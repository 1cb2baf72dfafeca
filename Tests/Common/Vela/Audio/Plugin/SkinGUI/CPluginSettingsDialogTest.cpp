/*
 * Drives the plug-in settings dialog on an in-memory window system and checks its tabs, keyboard
 * focus, answers, skin path and file panel. Each test first calls Make, which picks the variant
 * and the list sizes, then Open, which shows the dialog that Make left in m_Dialog. The dialog
 * works on the fixture's own values, so a test sets them before Make and reads them back after the
 * user's action. For an answer, InModalRun is handed the action first and RunToAnswer then gives
 * the result. Tests that loop over cases drop the dialog at the end of a pass, before the next
 * Make.
 */
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"

#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/System/FileSystem.h"

#include "ControlSetupTesting.h"
#include "SettingsDialogTesting.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;

// A dialog over working copies: three input and two output parameters, the skin text, and
// the values of either command, its window made over a shown host window of the in-memory
// window system.
class CPluginSettingsDialogTest : public testing::Test
{
protected:
    // The dialog goes first, so that what its end leaves pending is pumped while the host window
    // and the window system still stand. The file panels are reset last, which keeps one test's
    // scripts and records out of the next.
    void TearDown() override
    {
        m_Dialog.reset();
        Pump();
        windowSystem->ResetFilePanels();
    }

    // The preset variant (use-global values) or the global one (refresh rate).
    CPluginSettingsDialog& Make(bool preset, int inputs = 3, int outputs = 2)
    {
        // The counts are set before the dialog is built, and a count of 0 leaves that list's tab
        // out. The parameter lists keep their 3 and 2 entries whatever the counts are.
        m_InputSettings.SetCount(inputs, false);
        m_OutputSettings.SetCount(outputs, false);
        // Null pointers choose the variant: the preset one gets no refresh rate, the global one
        // gets none of the use-global values. m_UseGlobal is passed twice, so the last two
        // arguments share one value. The new dialog is constructed before the assignment deletes
        // an old one, so a caller that wants no overlap resets m_Dialog first.
        m_Dialog = std::make_unique<CPluginSettingsDialog>(
            m_Message, m_SkinFile, m_InputParams, m_InputSettings, m_OutputParams, m_OutputSettings,
            preset ? nullptr : &m_RefreshRate, preset ? &m_UseGlobalSkin : nullptr, preset ? &m_UseGlobal : nullptr,
            preset ? &m_UseGlobal : nullptr);
        return *m_Dialog;
    }

    // Needs a dialog from Make. It can run again on the same dialog after Destroy. A failed
    // ASSERT_TRUE leaves this method but not the test that called it.
    void Open()
    {
        // Hidden until the window exists; it is shown after the creation succeeded.
        m_Dialog->Show(false);
        ASSERT_TRUE(m_Dialog->CreateInWidget(m_Parent));
        m_Dialog->Show(true);
    }

    // Members are initialised in the order of their declaration, so this one stays first: the
    // window system must be installed before m_Host makes its window, and m_Host must exist before
    // m_Parent takes its view.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    CHostWindow m_Host{100.0};
    Vela::GUI::CWidgetAdapter m_Parent{m_Host.GetView()};
    CMIDICCMessage m_Message;
    CParamList<CMIDICCSettingsPane::CParam> m_InputParams{3};
    CParamList<CMIDICCSettingsPane::CParam> m_OutputParams{2};
    CInputMIDICCSettings m_InputSettings;
    CMIDICCSettings m_OutputSettings;
    Vela::DataModel::CCaptureText m_SkinFile{"/skins/chorus.xml"};
    CPluginSettingsDialog::CBoolValue m_UseGlobalSkin{false};
    CPluginSettingsDialog::CBoolValue m_UseGlobal{false};
    CPluginSettingsDialog::CDoubleValue m_RefreshRate{20.0};
    // Declared last and so destroyed first, since the dialog was given the message, lists and
    // values above it.
    std::unique_ptr<CPluginSettingsDialog> m_Dialog;
};

// General is there whatever the counts; a control tab depends on its own list alone. With 0 inputs
// and 2 outputs, "Control Output" moves up to index 1.
TEST_F(CPluginSettingsDialogTest, TabsShowOnlyForSettingsListsThatAreNotEmpty)
{
    struct Case
    {
        int inputs;
        int outputs;
        std::vector<std::string> tabs;
    };
    Case const cases[] = {
        {3, 2, {"General", "Control Input", "Control Output"}},
        {3, 0, {"General", "Control Input"}},
        {0, 2, {"General", "Control Output"}},
        {0, 0, {"General"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.tabs.size());
        Make(true, c.inputs, c.outputs);
        Open();
        EXPECT_EQ(c.tabs, TabLabels(m_Dialog->GetTabs()));
        EXPECT_EQ(CPluginSettingsDialog::kTabsSize, m_Dialog->GetTabs().GetSize());
        m_Dialog.reset();
    }
}

// Opening the dialog builds only the General tab: a control tab's table waits for its tab.
TEST_F(CPluginSettingsDialogTest, AControlTabBuildsItsTableWhenItFirstShowsAndKeepsIt)
{
    Make(true);
    Open();
    // The panes can be reached before their tabs have shown; the number of editor widgets tells
    // whether a table was built.
    CMIDICCSettingsPane& input = m_Dialog->GetInputPane();
    CMIDICCSettingsPane& output = m_Dialog->GetOutputPane();
    EXPECT_TRUE(input.GetEditorWidgets().empty());
    EXPECT_TRUE(output.GetEditorWidgets().empty());

    // With both lists filled, index 1 is the input tab and index 2 the output tab.
    m_Dialog->GetTabs().SelectTab(1);
    std::size_t const inputEditors = input.GetEditorWidgets().size();
    EXPECT_GT(inputEditors, 0u);
    EXPECT_TRUE(output.GetEditorWidgets().empty());

    // Leaves the input tab and comes back. A table thrown away, or a second build that added
    // editors, would change the count taken above.
    m_Dialog->GetTabs().SelectTab(2);
    m_Dialog->GetTabs().SelectTab(1);
    EXPECT_EQ(inputEditors, input.GetEditorWidgets().size());
    EXPECT_FALSE(output.GetEditorWidgets().empty());
}

// The dialog's close takes its tabs away, and the tab view shows each next tab on the way: a
// control tab that was never shown builds no table then, however the dialog closes (Escape
// holds the host's call no longer than "Cancel"), and one that was shown keeps its own.
TEST_F(CPluginSettingsDialogTest, ClosingBuildsNoTableOfAControlTabNeverShown)
{
    // Clicks the middle of the button through the dialog's surface, so that the press takes the
    // way of a user's mouse instead of a direct Click(). A button at (10, 200) of size 80 by 24 is
    // hit at (50, 212).
    auto const clickButton = [this](Vela::GUI::Widgets::CButton& button)
    {
        Vela::Core::C2DPoint const place = button.GetPosition();
        Vela::Core::C2DSize const size = button.GetSize();
        CUserInput::ClickOn(*FindSurface(*m_Dialog),
                            {place.GetX() + size.GetWidth() / 2, place.GetY() + size.GetHeight() / 2});
    };
    struct Case
    {
        char const* name;
        // The tab shown before the close.
        int shownTab;
        // These closures capture, which a plain function pointer could not hold. They look up
        // m_Dialog when they are called, so the table can be made before any dialog exists and
        // still act on the dialog of the current pass.
        std::function<void()> close;
    };
    Case const cases[] = {
        {"Escape", 0,
         [this] { CUserInput::Key(*FindSurface(*m_Dialog), ::Platform::Cocoa::SpecialKey::Escape, "", false); }},
        {"Cancel", 0, [&] { clickButton(m_Dialog->GetCancelButton()); }},
        {"Ok", 0, [&] { clickButton(m_Dialog->GetOkButton()); }},
        {"the close box", 0, [this] { CloseFromWindowManager(*m_Dialog); }},
        {"Escape on the input tab", 1,
         [this] { CUserInput::Key(*FindSurface(*m_Dialog), ::Platform::Cocoa::SpecialKey::Escape, "", false); }},
        {"Cancel on the output tab", 2, [&] { clickButton(m_Dialog->GetCancelButton()); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(true);
        Open();
        m_Dialog->GetTabs().SelectTab(c.shownTab);
        CMIDICCSettingsPane* const panes[] = {&m_Dialog->GetInputPane(), &m_Dialog->GetOutputPane()};
        std::size_t before[2] = {};
        // The most editors that a pane held at any move of its view during the close.
        std::size_t during[2] = {};
        // The pane index is captured by value because the parameter ends when heardBy returns; the
        // arrays are captured by reference and live through the pass. Keeping the maximum also
        // catches a table that was built and dropped again before the close ended.
        auto const heardBy = [&](std::size_t pane)
        { return [&, pane] { during[pane] = std::max(during[pane], panes[pane]->GetEditorWidgets().size()); }; };
        // The commands stand before the subscriptions, so that on leaving the scope the
        // subscriptions end first, while the commands they point to still exist.
        CFunctionCommand heard[2] = {CFunctionCommand(heardBy(0)), CFunctionCommand(heardBy(1))};
        Vela::Core::CSubscription subscriptions[2];
        for (std::size_t pane = 0; pane < 2; ++pane)
        {
            before[pane] = panes[pane]->GetEditorWidgets().size();
            // Starting from the count before the close makes the final comparison fail on any
            // growth: from 0, a single editor is enough.
            during[pane] = before[pane];
            subscriptions[pane].Subscribe(&panes[pane]->GetWindowChangedEvent(), &heard[pane]);
        }
        // Checks the starting point: with tab 1 shown the input pane has editors and the output
        // pane none, with tab 2 the reverse, and with tab 0 neither has any.
        EXPECT_EQ(c.shownTab == 1, before[0] > 0);
        EXPECT_EQ(c.shownTab == 2, before[1] > 0);
        // The Escape and click closures dereference the surface without a check of their own.
        ASSERT_NE(nullptr, FindSurface(*m_Dialog));
        c.close();
        EXPECT_FALSE(m_Dialog->IsCreated());
        for (std::size_t pane = 0; pane < 2; ++pane)
        {
            SCOPED_TRACE(pane == 0 ? "input" : "output");
            // The window is gone but the dialog object still holds the panes. The subscriptions
            // must end before m_Dialog.reset() takes the panes' events away.
            subscriptions[pane].Reset();
            EXPECT_EQ(before[pane], during[pane]);
        }
        m_Dialog.reset();
    }
}

TEST_F(CPluginSettingsDialogTest, TheRememberedTabIndexesTheTabsPresentAndNeedsBothKeys)
{
    // Without inputs the tabs are General at 0 and Control Output at 1, so the remembered 1 means
    // the output tab here, though it would mean the input tab if both lists had entries.
    Make(true, 0, 2);
    Open();
    Vela::Serialization::CMemDataObject state;
    // Differs from the 0 that SerializeTo writes, so acceptance does not hang on an equal version.
    std::int32_t const version = 7;
    std::int32_t const tab = 1;
    // Only "tab": nothing is selected.
    state.WriteInt("tab", tab);
    EXPECT_FALSE(m_Dialog->DeSerializeFrom(state));
    EXPECT_EQ(0, m_Dialog->GetTabs().GetSelectedTab());
    // Any version is accepted.
    state.WriteInt("v", version);
    EXPECT_TRUE(m_Dialog->DeSerializeFrom(state));
    EXPECT_EQ(1, m_Dialog->GetTabs().GetSelectedTab());

    Vela::Serialization::CMemDataObject written;
    EXPECT_TRUE(m_Dialog->SerializeTo(written));
    // -1 is neither expected value, so a read that left the variable alone cannot pass for a 0 or
    // a 1.
    std::int32_t readVersion = -1;
    std::int32_t readTab = -1;
    EXPECT_TRUE(written.ReadInt("v", readVersion));
    EXPECT_TRUE(written.ReadInt("tab", readTab));
    EXPECT_EQ(0, readVersion);
    EXPECT_EQ(1, readTab);
}

TEST_F(CPluginSettingsDialogTest, OkAnswersTrueCancelAndAnyOtherCloseAnswerFalse)
{
    struct Case
    {
        char const* name;
        void (*answer)(CPluginSettingsDialog& dialog);
        bool accepted;
    };
    Case const cases[] = {
        {"Ok", [](CPluginSettingsDialog& dialog) { dialog.GetOkButton().Click(); }, true},
        {"Cancel", [](CPluginSettingsDialog& dialog) { dialog.GetCancelButton().Click(); }, false},
        {"close box", [](CPluginSettingsDialog& dialog) { CloseFromWindowManager(dialog); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPluginSettingsDialog& dialog = Make(false);
        Open();
        InModalRun(dialog, [&dialog, &c] { c.answer(dialog); });
        EXPECT_EQ(c.accepted, RunToAnswer(dialog));
        EXPECT_FALSE(dialog.IsCreated());
        m_Dialog.reset();
    }
}

// The dialog opens with the keys on its row of tabs, where the arrow keys change the tab; Tab
// goes round every control that takes the keys, "Ok" and "Cancel" too, passing over the path
// and "Browse..." while the global skin is used; Return then presses "Ok".
TEST_F(CPluginSettingsDialogTest, TabReachesEveryControlInBothVariantsAndReturnPressesOk)
{
    using Platform::ObjC::Object;
    struct Case
    {
        char const* name;
        bool preset;
        bool useGlobalSkin;
    };
    Case const cases[] = {
        {"preset, global skin used", true, true},
        {"preset, own skin", true, false},
        {"global", false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before Make, so that the pane opens with the path and "Browse..." already in the
        // case's state.
        m_UseGlobalSkin.SetValue(c.useGlobalSkin);
        CPluginSettingsDialog& dialog = Make(c.preset);
        Open();
        CGeneralSettingsPane& pane = dialog.GetGeneralPane();
        // Reading order: the row of tabs (its top is the window's), the pane's rows, then the
        // buttons under the tabs.
        std::vector<Object*> loop{dialog.GetTabs().GetNativeView()};
        // Builds the expected round for the variant. The check box and the refresh-rate field are
        // each null in the other variant, hence the conditions. The global skin case gives 4 stops
        // (tabs, check box, "Ok", "Cancel"); the other two give 6.
        if (c.preset)
            loop.push_back(pane.GetGlobalSkinCheckBox()->GetNativeView());
        if (!c.useGlobalSkin)
        {
            loop.push_back(pane.GetPathEdit().GetNativeView());
            loop.push_back(pane.GetBrowseButton().GetNativeView());
        }
        if (!c.preset)
            loop.push_back(pane.GetRefreshRateEdit()->GetNativeView());
        loop.push_back(dialog.GetOkButton().GetNativeView());
        loop.push_back(dialog.GetCancelButton().GetNativeView());

        // The window must be key before the presses, and the focus is then read from the native
        // window itself, so the comparison is between native views.
        Object* const window = dialog.GetNativeWindow();
        Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("makeKeyAndOrderFront:"),
                                   static_cast<Object*>(nullptr));
        Platform::Cocoa::CMemorySurface* const surface = FindSurface(dialog);
        ASSERT_NE(nullptr, surface);
        auto const firstResponder = [window]
        { return Platform::ObjC::Send<Object*>(window, Platform::ObjC::RegisterSelector("firstResponder")); };
        ASSERT_EQ(loop[0], firstResponder());
        CUserInput::Press(*surface, Platform::Cocoa::SpecialKey::Right);
        EXPECT_EQ(1, dialog.GetTabs().GetSelectedTab());
        // Back to General, because the expected round is made of that tab's controls.
        CUserInput::Press(*surface, Platform::Cocoa::SpecialKey::Left);
        EXPECT_EQ(0, dialog.GetTabs().GetSelectedTab());
        // Index 0 is the row of tabs, where the focus stands now. As many presses as stops go once
        // round: with 4 stops the index runs 1, 2, 3, 0. The focus thus ends on the tabs, so that
        // the Return below is pressed with no button focused.
        std::size_t index = 0;
        for (std::size_t press = 0; press < loop.size(); ++press)
        {
            SCOPED_TRACE(press);
            CUserInput::Press(*surface, Platform::Cocoa::SpecialKey::Tab);
            index = (index + 1) % loop.size();
            EXPECT_EQ(loop[index], firstResponder());
        }

        // "Cancel" ends a run that Return did not end.
        InModalRun(dialog,
                   [surface, &dialog]
                   {
                       CUserInput::Press(*surface, Platform::Cocoa::SpecialKey::Return);
                       // A Return that worked has already destroyed the window, and there is
                       // nothing left to cancel.
                       if (dialog.IsCreated())
                           dialog.GetCancelButton().Click();
                   });
        EXPECT_TRUE(RunToAnswer(dialog)) << "Return did not press \"Ok\"";
        EXPECT_FALSE(dialog.IsCreated());
        m_Dialog.reset();
    }
}

// As on Linux desktops, Return presses the focused button, so that with "Cancel" focused it
// drops the edits; elsewhere it presses "Ok", the default.
TEST_F(CPluginSettingsDialogTest, ReturnPressesTheFocusedButtonAndOkWhereNoButtonHasTheKeys)
{
    struct Case
    {
        char const* name;
        // Returns the common base, so that buttons and the tab view fit in one table.
        Vela::GUI::IObject& (*focused)(CPluginSettingsDialog& dialog);
        bool accepted;
    };
    Case const cases[] = {
        {"Cancel focused",
         [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetCancelButton(); }, false},
        {"Ok focused", [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetOkButton(); }, true},
        {"the tabs focused", [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetTabs(); },
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPluginSettingsDialog& dialog = Make(false);
        Open();
        Platform::ObjC::Object* const window = dialog.GetNativeWindow();
        Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("makeKeyAndOrderFront:"),
                                   static_cast<Platform::ObjC::Object*>(nullptr));
        Platform::Cocoa::CMemorySurface* const surface = FindSurface(dialog);
        ASSERT_NE(nullptr, surface);
        // Moves the focus away from the tabs, where the dialog opens, once the window is key.
        c.focused(dialog).SetFocus(true);
        // A run that Return did not end ends with the other answer, which the check then sees.
        InModalRun(dialog,
                   [surface, &dialog, &c]
                   {
                       CUserInput::Press(*surface, Platform::Cocoa::SpecialKey::Return);
                       if (dialog.IsCreated())
                           (c.accepted ? dialog.GetCancelButton() : dialog.GetOkButton()).Click();
                   });
        EXPECT_EQ(c.accepted, RunToAnswer(dialog));
        EXPECT_FALSE(dialog.IsCreated());
        m_Dialog.reset();
    }
}

TEST_F(CPluginSettingsDialogTest, AWindowMadeAgainAddsNoSecondListenerAndItsGeneralPaneStillFollowsTheBox)
{
    CPluginSettingsDialog& dialog = Make(true);
    Open();
    // Ends the window but not the dialog object, so Open can make a second window without a new
    // Make.
    dialog.Destroy();
    Open();
    CGeneralSettingsPane& pane = dialog.GetGeneralPane();
    ASSERT_NE(nullptr, pane.GetGlobalSkinCheckBox());
    // The value starts false: this click turns it on and disables the path, and the second click
    // turns it off again.
    Click(*pane.GetGlobalSkinCheckBox());
    EXPECT_TRUE(m_UseGlobalSkin.GetValue());
    EXPECT_FALSE(pane.GetPathEdit().IsEnabled());
    EXPECT_FALSE(pane.GetBrowseButton().IsEnabled());
    Click(*pane.GetGlobalSkinCheckBox());
    EXPECT_TRUE(pane.GetPathEdit().IsEnabled());
    EXPECT_TRUE(pane.GetBrowseButton().IsEnabled());

    // One listener: a second would run after the first destroyed the window.
    int destroyed = 0;
    // Added after the first window was destroyed, so that the earlier Destroy is not counted and
    // one close must give exactly 1.
    CFunctionCommand countDestroy([&destroyed] { ++destroyed; });
    dialog.GetDestroyEvent().AddCommand(&countDestroy);
    InModalRun(dialog, [&dialog] { dialog.GetOkButton().Click(); });
    EXPECT_TRUE(RunToAnswer(dialog));
    EXPECT_EQ(1, destroyed);
    // The command is a local, while the dialog lives on until TearDown; left in the event, it
    // would be called after its end.
    dialog.GetDestroyEvent().RemoveCommand(&countDestroy);
}

TEST_F(CPluginSettingsDialogTest, UseGlobalSkinDisablesThePathAndBrowseAndKeepsTheText)
{
    m_UseGlobalSkin.SetValue(true);
    CPluginSettingsDialog& dialog = Make(true);
    Open();
    CGeneralSettingsPane& pane = dialog.GetGeneralPane();
    EXPECT_FALSE(pane.GetPathEdit().IsEnabled());
    EXPECT_FALSE(pane.GetBrowseButton().IsEnabled());
    EXPECT_EQ(nullptr, pane.GetRefreshRateEdit());
    Click(*pane.GetGlobalSkinCheckBox());
    EXPECT_FALSE(m_UseGlobalSkin.GetValue());
    EXPECT_TRUE(pane.GetPathEdit().IsEnabled());
    EXPECT_TRUE(pane.GetBrowseButton().IsEnabled());
    // The text must survive in both places: the field on screen and the value behind it.
    EXPECT_EQ("/skins/chorus.xml", FieldText(pane.GetPathEdit()));
    EXPECT_STREQ("/skins/chorus.xml", m_SkinFile.GetValue());
}

TEST_F(CPluginSettingsDialogTest, TheGlobalVariantShowsTheRefreshRateAndNoUseGlobalSkinBox)
{
    CPluginSettingsDialog& dialog = Make(false);
    Open();
    CGeneralSettingsPane& pane = dialog.GetGeneralPane();
    EXPECT_EQ(nullptr, pane.GetGlobalSkinCheckBox());
    EXPECT_TRUE(pane.GetPathEdit().IsEnabled());
    EXPECT_TRUE(pane.GetBrowseButton().IsEnabled());
    ASSERT_NE(nullptr, pane.GetRefreshRateEdit());
    EXPECT_EQ("20", FieldText(*pane.GetRefreshRateEdit()));
    auto const& info = pane.GetRefreshRateEdit()->GetFormatter().GetParamInfo();
    EXPECT_DOUBLE_EQ(1.0, info.GetMin());
    EXPECT_DOUBLE_EQ(500.0, info.GetMax());
    EXPECT_DOUBLE_EQ(20.0, info.GetDefault());
}

TEST_F(CPluginSettingsDialogTest, BrowseStartsAtAnExistingPathAndTakesTheChosenOneOnlyOnOk)
{
    Vela::Testing::CTemporaryFolder folder;
    std::string const existing = folder / "mine.xml";
    // The file has to exist on disk, since the case with a missing path expects the panel to open
    // without a file name.
    Vela::Testing::WriteFileText(existing, "<skin/>");
    struct Case
    {
        std::string start;
        bool choose;
        std::string presetName;
        std::string result;
    };
    Case const cases[] = {
        {existing, true, existing, "/chosen/other.xml"},
        {existing, false, existing, existing},
        {"/no/such/skin.xml", true, "", "/chosen/other.xml"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.start + (c.choose ? " chosen" : " cancelled"));
        m_SkinFile.SetValue(c.start.c_str());
        Make(false);
        Open();
        // Clears the records of the pass before, so that the count of 1 below belongs to this
        // click.
        windowSystem->ResetFilePanels();
        windowSystem->ScriptFilePanels(
            {c.choose ? Platform::Cocoa::ChooseInFilePanel("/chosen/other.xml") : Platform::Cocoa::CancelFilePanel()});
        m_Dialog->GetGeneralPane().GetBrowseButton().Click();
        // The panel opened without waiting; the host's passes answer it.
        EXPECT_TRUE(windowSystem->GetFilePanels().empty());
        // The answer has to arrive within five passes of the host.
        for (int pass = 0; pass < 5; ++pass)
            Pump();
        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(1U, windowSystem->GetFilePanels().size());
        Platform::Cocoa::FilePanelRecord const& panel = windowSystem->GetFilePanels().front();
        // The panel is given the bare file name, not the path: a start of folder/mine.xml gives
        // "mine.xml". Of presetName it matters here only whether it is empty.
        EXPECT_EQ(c.presetName.empty() ? std::string() : std::string("mine.xml"), panel.m_Content.m_FileName);
        EXPECT_EQ(c.result, m_SkinFile.GetValue());
        EXPECT_EQ(c.result, FieldText(m_Dialog->GetGeneralPane().GetPathEdit()));
        m_Dialog.reset();
    }
}

// The dialog goes (the editor closes) with "Browse..." open: the panel closes, no window stays
// and the path is not touched; a second click meanwhile opened nothing.
TEST_F(CPluginSettingsDialogTest, TheDialogsEndClosesAnOpenBrowsePanelAndKeepsThePath)
{
    // Counts all visible top-level windows, the host's included, so the test compares with a count
    // taken while the dialog is open.
    auto const countVisible = []
    {
        int visible = 0;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            visible += record.m_Visible ? 1 : 0;
        return visible;
    };
    m_SkinFile.SetValue("/skins/chorus.xml");
    Make(false);
    Open();
    int const visible = countVisible();
    windowSystem->ResetFilePanels();
    // The scripted answer names another file, so a choice that still got through would show in the
    // path at the end.
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel("/chosen/other.xml")});
    m_Dialog->GetGeneralPane().GetBrowseButton().Click();
    m_Dialog->GetGeneralPane().GetBrowseButton().Click();
    EXPECT_EQ(visible + 1, countVisible());
    m_Dialog.reset();
    // One below the starting count because the dialog's own window goes along with the panel: from
    // 2, the open panel makes 3 and the end leaves 1.
    EXPECT_EQ(visible - 1, countVisible());
    // Gives a late answer the time it would need to arrive. A panel is recorded when it is
    // answered, so an empty list means that this one never was.
    for (int pass = 0; pass < 5; ++pass)
        Pump();
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
    EXPECT_STREQ("/skins/chorus.xml", m_SkinFile.GetValue());
}
}
}
