#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"

#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include "MIDICCTestParams.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/TextField.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

#include <X11/keysym.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;
using Vela::Audio::Plugin::CPluginSettingsDialog;
using Vela::Audio::Plugin::Testing::CParams;

// What a dialog edits: one setting per parameter, the preset variant's switches off until a
// test sets them, the global variant's refresh rate at 20; the dialog goes first.
struct CDialogRun
{
    CDialogRun(std::vector<char const*> const& inputNames, std::vector<char const*> const& outputNames,
               char const* skinPath)
        : inputs(inputNames)
        , outputs(outputNames)
        , inputSettings(inputs.GetCount())
        , outputSettings(outputs.GetCount())
        , skinFile(skinPath)
    {
    }

    CParams const inputs;
    CParams const outputs;
    Vela::Audio::Plugin::CInputMIDICCSettings inputSettings;
    Vela::Audio::Plugin::CMIDICCSettings outputSettings;
    Vela::DataModel::CCaptureText skinFile;
    CPluginSettingsDialog::CBoolValue useGlobalSkin{false};
    CPluginSettingsDialog::CBoolValue useGlobalInput{false};
    CPluginSettingsDialog::CBoolValue useGlobalOutput{false};
    CPluginSettingsDialog::CDoubleValue refreshRate{20.0};
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

// The editor open in the test host's parent window and a settings dialog over it.
class PluginSettingsDialogX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
    // Opens the editor, then the run's dialog over it, titled: the global variant (with the
    // refresh rate) or the preset variant (with the switches); once it has drawn, its picture
    // goes into the test's folder. Its X11 window, or None.
    Window OpenDialog(Vela::Audio::Plugin::Testing::CTestSkinGUI& gui, CDialogRun& run, bool global, char const* title,
                      char const* picture)
    {
        if (!OpenEditor(gui))
            return None;
        run.dialog = std::make_unique<CPluginSettingsDialog>(
            m_Engine.midi.GetCCMessage(), run.skinFile, run.inputs, run.inputSettings, run.outputs, run.outputSettings,
            global ? &run.refreshRate : nullptr, global ? nullptr : &run.useGlobalSkin,
            global ? nullptr : &run.useGlobalInput, global ? nullptr : &run.useGlobalOutput);
        Window const window = Show(*run.dialog, gui, title);
        if (window == None)
            return None;
        Platform::Cocoa::Testing::RunPasses(5);
        EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + picture));
        return window;
    }

private:
    // The dialog's window over the editor, shown: its X11 window, or None.
    Window Show(CPluginSettingsDialog& dialog, Vela::Audio::Plugin::Testing::CTestSkinGUI& gui, char const* title)
    {
        dialog.Show(false);
        if (!dialog.CreateInWidget(gui.GetSkinWindow()))
            return None;
        dialog.SetTitle(title);
        dialog.SetPosition({50, 50});
        dialog.Show(true);
        Window window = None;
        RunUntilTrue(
            [&]
            {
                for (Window const candidate : GetOurTopLevels())
                    if (m_Host->GetAttributes(candidate).map_state == IsViewable &&
                        m_Host->GetAttributes(candidate).width > 600)
                        window = candidate;
                return window != None;
            });
        return window;
    }
};

TEST_F(PluginSettingsDialogX11Test, TheDialogShowsTheGeneralTabAndItsButtonsInAWindowOfTheirSize)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    CDialogRun run({"Rate", "Depth"}, {"Level"}, "/usr/share/chorus/skins/dark.xml");
    run.useGlobalSkin.SetValue(true);
    Window const window =
        OpenDialog(gui, run, false, "Chorus Current Preset Settings", "x11-plugin-settings-dialog.png");
    ASSERT_NE(None, window);
    CPluginSettingsDialog* const dialog = run.dialog.get();

    // The tab widget and the button row with margins of 4.
    XWindowAttributes const geometry = m_Host->GetAttributes(window);
    Vela::Core::C2DSize const content = dialog->GetContentWidget()->GetSize();
    EXPECT_EQ(content.GetWidth(), geometry.width);
    EXPECT_EQ(content.GetHeight(), geometry.height);
    EXPECT_EQ(708, content.GetWidth());
    // "Ok" and "Cancel" right-aligned under the tabs, "Ok" first.
    Vela::Core::C2DPoint const ok = dialog->GetOkButton().GetPosition();
    Vela::Core::C2DPoint const cancel = dialog->GetCancelButton().GetPosition();
    EXPECT_GT(ok.GetY(), 540);
    EXPECT_LT(ok.GetX(), cancel.GetX());
    EXPECT_GT(cancel.GetX() + dialog->GetCancelButton().GetSize().GetWidth(), 690);

    // The general pane's text background left of its labels: the tabs at (4, 4), the pane at
    // (5, 24) in them.
    std::uint32_t const background = Vela::GUI::GetSystemColor(Vela::GUI::kSystemTextBackgroundColor) & 0xFFFFFFU;
    EXPECT_EQ(background, m_Host->ReadPixel(window, 4 + 5 + 5, 4 + 24 + 150));
    EXPECT_EQ(background, m_Host->ReadPixel(window, 4 + 5 + 600, 4 + 24 + 400));

    run.dialog.reset();
    gui.Close();
}

// With "Cancel" focused (its focus ring drawn), Return typed on the server cancels the dialog,
// as on Linux desktops, rather than pressing "Ok", the default.
TEST_F(PluginSettingsDialogX11Test, ReturnTypedWithCancelFocusedCancels)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    CDialogRun run({"Rate"}, {"Level"}, "/usr/share/chorus/skins/dark.xml");
    Window const window = OpenDialog(gui, run, false, "Chorus Current Preset Settings", "x11-plugin-settings-ok.png");
    ASSERT_NE(None, window);
    bool ended = false;
    bool accepted = true;
    ASSERT_TRUE(run.dialog->Begin(
        [&ended, &accepted](bool ok)
        {
            ended = true;
            accepted = ok;
        }));
    Vela::GUI::Widgets::CButton& cancel = run.dialog->GetCancelButton();
    cancel.SetFocus(true);
    Platform::Cocoa::Testing::RunPasses(5);
    EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + "x11-plugin-settings-cancel-focused.png"));
    // The ring fills the button's outer two pixels.
    Vela::Core::C2DPoint const place = cancel.GetPosition();
    EXPECT_EQ(Platform::Cocoa::kFocusRingColour,
              m_Host->ReadPixel(window, int(place.GetX()) + 1, int(place.GetY() + cancel.GetSize().GetHeight() / 2)));

    PressKey(XK_Return);
    EXPECT_TRUE(RunUntilTrue([&ended] { return ended; }));
    EXPECT_FALSE(accepted);
    if (!ended)
    {
        cancel.Click();
        RunUntilTrue([&ended] { return ended; });
    }
    run.dialog.reset();
    gui.Close();
}

// As GTK shows it, the accent marks the button that Return presses: "Cancel" while it has the
// focus, "Ok", the default, while "Ok" or the path has it. Each focus is pictured.
TEST_F(PluginSettingsDialogX11Test, TheAccentMarksTheButtonThatReturnPresses)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    CDialogRun run({"Rate"}, {"Level"}, "/usr/share/chorus/skins/dark.xml");
    Window const window =
        OpenDialog(gui, run, false, "Chorus Current Preset Settings", "x11-plugin-settings-focus-opened.png");
    ASSERT_NE(None, window);
    // The face beside the button's left edge, clear of its title.
    auto const face = [this, window](Vela::GUI::Widgets::CButton const& button)
    {
        Vela::Core::C2DPoint const place = button.GetPosition();
        return m_Host->ReadPixel(window, int(place.GetX()) + 4, int(place.GetY() + button.GetSize().GetHeight() / 2));
    };
    struct Case
    {
        char const* name;
        Vela::GUI::IObject& (*focused)(CPluginSettingsDialog& dialog);
        bool okMarked;
        char const* picture;
    };
    Case const cases[] = {
        {"Ok focused", [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetOkButton(); }, true,
         "x11-plugin-settings-focus-ok.png"},
        {"Cancel focused",
         [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetCancelButton(); }, false,
         "x11-plugin-settings-focus-cancel.png"},
        {"the path focused",
         [](CPluginSettingsDialog& dialog) -> Vela::GUI::IObject& { return dialog.GetGeneralPane().GetPathEdit(); },
         true, "x11-plugin-settings-focus-path.png"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.focused(*run.dialog).SetFocus(true);
        Platform::Cocoa::Testing::RunPasses(5);
        EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + c.picture));
        EXPECT_EQ(c.okMarked ? Platform::Cocoa::kButtonAccentColour : Platform::Cocoa::kButtonFaceColour,
                  face(run.dialog->GetOkButton()));
        EXPECT_EQ(c.okMarked ? Platform::Cocoa::kButtonFaceColour : Platform::Cocoa::kButtonAccentColour,
                  face(run.dialog->GetCancelButton()));
    }
    run.dialog.reset();
    gui.Close();
}

// The General tab's rows stand in one plain column, 15 pixels in from the pane's left edge and 5
// down from its top, 5 apart, with one more step before the path in both variants; the content
// ends 15 pixels right of "Browse..." and 5 below the last row. The margins show as the page's
// own background, with no frame in them.
TEST_F(PluginSettingsDialogX11Test, TheGeneralTabsColumnHasItsMarginsAndAnEmptyStepBeforeThePath)
{
    if (!IsReady())
        return;
    struct Case
    {
        char const* name;
        bool global;
        char const* picture;
    };
    Case const cases[] = {
        {"preset settings", false, "x11-plugin-settings-general-preset.png"},
        {"global settings", true, "x11-plugin-settings-general-global.png"},
    };
    int constexpr kHMargin = 15;
    int constexpr kVMargin = 5;
    int constexpr kSpacing = 5;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
        CDialogRun run({"Rate"}, {"Level"}, "/usr/share/chorus/skins/dark.xml");
        Window const window = OpenDialog(gui, run, c.global, "Chorus Settings", c.picture);
        ASSERT_NE(None, window);
        Vela::Audio::Plugin::CGeneralSettingsPane& pane = run.dialog->GetGeneralPane();
        auto const bottom = [](auto const& shown) { return shown.GetPosition().GetY() + shown.GetSize().GetHeight(); };
        Vela::GUI::CWidget const& path = pane.GetPathEdit();
        Vela::GUI::CWidget const& browse = pane.GetBrowseButton();
        Vela::GUI::ILightWidget const& pathLabel = pane.GetPathLabel();
        EXPECT_EQ(kHMargin, pathLabel.GetPosition().GetX());
        EXPECT_EQ(kHMargin, path.GetPosition().GetX());
        // Above the path's label, the check box row or nothing, then two steps.
        int rowsAbove = kVMargin;
        if (!c.global)
        {
            Vela::GUI::CWidget const& box = *pane.GetGlobalSkinCheckBox();
            Vela::GUI::ILightWidget const& boxLabel = pane.GetGlobalSkinLabel();
            EXPECT_EQ(kHMargin, box.GetPosition().GetX());
            EXPECT_EQ(kVMargin, std::min(box.GetPosition().GetY(), boxLabel.GetPosition().GetY()));
            rowsAbove = std::max(bottom(box), bottom(boxLabel)) + kSpacing;
        }
        EXPECT_EQ(rowsAbove + kSpacing, pathLabel.GetPosition().GetY());
        int const pathRowBottom = std::max(bottom(path), bottom(browse));
        Vela::GUI::CWidget const* const rate = pane.GetRefreshRateEdit();
        int const lastRowBottom = rate != nullptr ? std::max(pathRowBottom, bottom(*rate)) : pathRowBottom;
        Vela::Core::C2DSize const content = pane.GetContent().GetSize();
        EXPECT_EQ(browse.GetPosition().GetX() + browse.GetSize().GetWidth() + kHMargin, content.GetWidth());
        // The refresh rate's row ends with its labels, whose height the font gives.
        if (rate == nullptr)
            EXPECT_EQ(lastRowBottom + kVMargin, content.GetHeight());
        else
            EXPECT_LE(lastRowBottom + kVMargin, content.GetHeight());

        // On screen: the left margin down the whole column and the top margin across it are the
        // page's background.
        std::uint32_t const background = Vela::GUI::GetSystemColor(Vela::GUI::kSystemTextBackgroundColor) & 0xFFFFFFU;
        XWindowAttributes const geometry = m_Host->GetAttributes(window);
        Vela::Core::C2DPoint const shown = pane.GetContent().GetScreenPosition();
        int const left = shown.GetX() - geometry.x;
        int const top = shown.GetY() - geometry.y;
        for (int y = 0; y < content.GetHeight(); ++y)
            for (int x = 0; x < kHMargin; ++x)
                EXPECT_EQ(background, m_Host->ReadPixel(window, left + x, top + y)) << x << ", " << y;
        for (int y = 0; y < kVMargin; ++y)
            for (int x = 0; x < content.GetWidth(); ++x)
                EXPECT_EQ(background, m_Host->ReadPixel(window, left + x, top + y)) << x << ", " << y;
        run.dialog.reset();
        gui.Close();
    }
}

// The channel header of each MIDI tab gives its settings' range: from 0 (any channel) for the
// input, from 1 for the output.
TEST_F(PluginSettingsDialogX11Test, TheControlTabsHintTheChannelRangeOfTheirSettings)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    CDialogRun run({"Rate"}, {"Level"}, "/usr/share/chorus/skins/dark.xml");
    Window const window =
        OpenDialog(gui, run, false, "Chorus Current Preset Settings", "x11-plugin-settings-channels.png");
    ASSERT_NE(None, window);
    auto const labels = [](Vela::Audio::Plugin::CMIDICCSettingsPane& pane)
    {
        std::vector<std::string> texts;
        auto const children = pane.GetContent().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(&children->Get()))
                texts.emplace_back(label->GetText().GetValue());
        return texts;
    };
    struct Case
    {
        char const* name;
        Vela::Audio::Plugin::CMIDICCSettingsPane& pane;
        int tab;
        char const* hint;
    };
    Case const cases[] = {
        {"input", run.dialog->GetInputPane(), 1, "(0-16)"},
        {"output", run.dialog->GetOutputPane(), 2, "(1-16)"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        run.dialog->GetTabs().SelectTab(c.tab);
        Platform::Cocoa::Testing::RunPasses(5);
        EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + "x11-plugin-settings-" + c.name + "-tab.png"));
        std::vector<std::string> const texts = labels(c.pane);
        auto const channel = std::find(texts.begin(), texts.end(), "Channel");
        ASSERT_NE(texts.end(), channel);
        ASSERT_NE(texts.end(), channel + 1);
        EXPECT_EQ(c.hint, *(channel + 1));
    }
    run.dialog.reset();
    gui.Close();
}

TEST_F(PluginSettingsDialogX11Test, TheGlobalVariantShowsTheRefreshRateRowUnderAnEnabledPath)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    CDialogRun run({"Rate"}, {}, "/usr/share/chorus/skins/dark.xml");
    ASSERT_NE(None, OpenDialog(gui, run, true, "Chorus Global Settings", "x11-plugin-settings-dialog-global.png"));
    CPluginSettingsDialog* const dialog = run.dialog.get();
    // The refresh-rate box, 35 wide, under the path row.
    Vela::GUI::CWidget& rate = *dialog->GetGeneralPane().GetRefreshRateEdit();
    EXPECT_EQ(35, rate.GetSize().GetWidth());
    EXPECT_GT(rate.GetPosition().GetY(), dialog->GetGeneralPane().GetPathEdit().GetPosition().GetY());
    run.dialog.reset();
    gui.Close();
}

TEST_F(PluginSettingsDialogX11Test, ALongSkinPathShowsItsStartAndFileNameAroundAnEllipsisAndWholeInItsTooltip)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    std::string const path = "/home/someone/Documents/Harrow Audio/Harrow's Chorus 4/Stereo/Skins/"
                             "Borrowed From A Friend/Very Dark With Large Knobs/dark-large-knobs.xml";
    CDialogRun run({"Rate"}, {}, path.c_str());
    Window const window =
        OpenDialog(gui, run, false, "Chorus Current Preset Settings", "x11-plugin-settings-general-long-path.png");
    ASSERT_NE(None, window);
    CPluginSettingsDialog* const dialog = run.dialog.get();

    // The box keeps the path's start and its file name.
    Vela::GUI::Widgets::CTextEditBoxBase& box = dialog->GetGeneralPane().GetPathEdit();
    std::string shown;
    ASSERT_TRUE(Platform::Cocoa::GetTextFieldShownText(box.GetNativeView(), shown));
    std::size_t const ellipsis = shown.find("\xE2\x80\xA6");
    ASSERT_NE(std::string::npos, ellipsis) << shown;
    EXPECT_EQ(0U, path.find(shown.substr(0, ellipsis))) << shown;
    EXPECT_NE(std::string::npos, shown.find("dark-large-knobs.xml")) << shown;
    // Its text ends inside the box, clear of its right edge: nothing is cut off there.
    XWindowAttributes const geometry = m_Host->GetAttributes(window);
    Vela::Core::C2DPoint const screen = box.GetScreenPosition();
    int const left = screen.GetX() - geometry.x;
    int const top = screen.GetY() - geometry.y;
    int const right = left + box.GetSize().GetWidth();
    int const middle = top + box.GetSize().GetHeight() / 2;
    std::uint32_t const fill = m_Host->ReadPixel(window, right - 4, top + 3);
    for (int x = right - 4; x > right - 8; --x)
        for (int y = middle - 6; y <= middle + 6; ++y)
            EXPECT_EQ(fill, m_Host->ReadPixel(window, x, y)) << x << ", " << y;

    // The pointer resting on the box shows the whole path, in the key window as the dialog's
    // modal run makes it.
    Platform::ObjC::Send<void>(Vela::GUI::OSXGUIUtils::CastToWindow(dialog->GetNativeWindow()),
                               Platform::ObjC::RegisterSelector("makeKeyWindow"));
    for (int const x : {30, 40})
        MovePointer(screen.GetX() + x, screen.GetY() + box.GetSize().GetHeight() / 2);
    Platform::Cocoa::ShownToolTip tip;
    EXPECT_TRUE(RunUntilTrue([&] { return Platform::Cocoa::GetShownToolTip(tip); }));
    EXPECT_EQ(path, tip.m_Text);
    // For a look at its lines, which break after the path's "/".
    Platform::Cocoa::Testing::RunPasses(5);
    EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display),
                                     testing::TempDir() + "x11-plugin-settings-path-tooltip.png"));
    run.dialog.reset();
    gui.Close();
}
}
}
