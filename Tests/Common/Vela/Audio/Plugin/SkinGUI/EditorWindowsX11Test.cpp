// Every window the editor opens, under X11: each goes with the editor, and each box carries its
// own title, or else the product's name, as its window title.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/CScopedEnvironment.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"
#include "Vela/Core/TValue.h"

#include "ControlSetupTesting.h"
#include "SkinGUIPresetFakes.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunPasses;
using Platform::Cocoa::Testing::RunUntilTrue;
using Vela::Audio::Plugin::Testing::CTestSkinGUI;

// The editor's skin: nothing to see, and the actions that open windows of their own.
std::string const kSkinWithWindows =
    "<SKIN><MODEL><ACTION type='DisplayMessageBox' id='box' title='Question' message='Body'/>"
    "<ACTION type='DisplayFileOpenDialog' id='file'/><ACTION type='DisplayFolderSelectDialog' id='folder'/>"
    "</MODEL><EXPOSED_OBJECTS object_ids='box;file;folder;Show_dsp.input0_ControlSetup'/></SKIN>";
// A skin picked by hand that is not well-formed.
std::string const kMalformedSkin = "<SKIN width=\"300\" height=\"100\"><ROW></SKIN>";

using CBool = Vela::Core::TValue<bool, Vela::Core::CEventProvider>;
using CInputParam = Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>;

// The fake engine with the parameters and MIDI switches that the settings dialogs edit.
class EditorWindowsX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
    void SetUp() override
    {
        CSkinGUIX11Fixture::SetUp();
        m_Engine.connections.inputParams = &m_InputParams;
        m_Engine.connections.outputParams = &m_OutputParams;
        m_Engine.connections.midiInputDefault = &m_UseDefaultInput;
        m_Engine.connections.midiOutputDefault = &m_UseDefaultOutput;
        Vela::Testing::WriteFileText(m_Engine.goodSkin, kSkinWithWindows);
    }

    // Runs the skin's action of that identifier.
    static void RunSkinAction(CTestSkinGUI& gui, char const* identifier)
    {
        auto* const action = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
            gui.GetSkinModel().GetAllObjects(), identifier, false);
        ASSERT_NE(nullptr, action);
        action->Execute();
    }

    // The titles of what the program shows on the screen, sorted.
    std::vector<std::string> GetShownNames() const
    {
        std::vector<std::string> names;
        for (Window const window : m_Host->GetShownTopLevels())
            names.push_back(m_Host->GetName(window));
        std::sort(names.begin(), names.end());
        return names;
    }

    // Each box (a window of the product's name or of a box's title) in the middle of the
    // editor's window or of the other window shown, the dialog it asks about; each file panel
    // over the editor's middle as far as the screen lets it.
    void ExpectBoxesAndPanelsCentred() const
    {
        std::vector<Window> const shown = m_Host->GetShownTopLevels();
        auto const middle = [this](Window window)
        {
            XWindowAttributes const geometry = m_Host->GetAttributes(window);
            return std::make_pair(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2);
        };
        std::pair<int, int> const editor(kParentLeft + 200, kParentTop + 150);
        std::set<std::string> const panels = {"Load Preset", "Save Preset As", "Choose skin for current preset",
                                              "Open"};
        for (Window const panel : shown)
        {
            if (panels.count(m_Host->GetName(panel)) == 0)
                continue;
            SCOPED_TRACE(m_Host->GetName(panel));
            XWindowAttributes const geometry = m_Host->GetAttributes(panel);
            XWindowAttributes const screen = m_Host->GetAttributes(DefaultRootWindow(m_Display));
            EXPECT_NEAR(std::clamp(editor.first - geometry.width / 2, 0, screen.width - geometry.width), geometry.x, 1);
            EXPECT_NEAR(std::clamp(editor.second - geometry.height / 2, 0, screen.height - geometry.height), geometry.y,
                        1);
        }
        std::set<std::string> const boxes = {"Chorus",
                                             "About Chorus",
                                             "Load Preset Error",
                                             "Save Preset Error",
                                             "Copy Preset Error",
                                             "Paste Preset Error"};
        for (Window const box : shown)
        {
            if (boxes.count(m_Host->GetName(box)) == 0)
                continue;
            bool const centred = std::any_of(shown.begin(), shown.end(),
                                             [&](Window other)
                                             {
                                                 std::pair<int, int> const under =
                                                     other != box ? middle(other) : editor;
                                                 return std::abs(under.first - middle(box).first) <= 1 &&
                                                        std::abs(under.second - middle(box).second) <= 1;
                                             });
            EXPECT_TRUE(centred);
        }
    }

    // Presses each key once that many windows show.
    void PressKeysOnceShown(std::vector<std::pair<std::size_t, KeySym>> const& keys)
    {
        for (auto const& step : keys)
        {
            ASSERT_TRUE(RunUntilTrue([&] { return GetShownNames().size() == step.first; }));
            PressKey(step.second);
        }
    }

    // The main menu's row whose middle lies that many rows and separators below its top
    // (Presets, Set Preset Skin..., Use Global Skin, Undo, Redo, Preset Settings...).
    void ClickMainMenuItem(CTestSkinGUI& gui, int rows, int separators)
    {
        ClickMainMenuRow(gui, kMenuMargin + rows * kItemHeight + separators * kSeparatorHeight + kItemHeight / 2);
    }

    Vela::Audio::Plugin::Testing::CParamList<CInputParam> m_InputParams{2};
    Vela::Audio::Plugin::Testing::CParamList<Vela::Audio::Plugin::CMIDICCSettingsPane::CParam> m_OutputParams{1};
    CBool m_UseDefaultInput{false};
    CBool m_UseDefaultOutput{false};
    // An engine whose preset files, default and clipboard all fail.
    Vela::Audio::Plugin::Testing::CListPresets m_FailingPresets;
    Vela::Audio::Plugin::Testing::CNumberState m_UnwritableState;
};

// Every kind of window the editor opens: each shows the windows of those titles (a menu has none,
// a dialog its own, a box its title: the preset commands' errors and the about box have their
// own, every other box and question the product's name), none of them stays once the editor
// closed, and the editor opens and closes again alone.
TEST_F(EditorWindowsX11Test, EveryWindowOfTheEditorGoesWithItAndEveryBoxCarriesItsTitle)
{
    if (!IsReady())
        return;
    std::string const malformed = m_Engine.folder / "malformed.xml";
    Vela::Testing::WriteFileText(malformed, kMalformedSkin);
    // The save panel opens at home, where a preset of the typed name exists.
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("HOME", m_Engine.folder.GetPath());
    Vela::Testing::WriteFileText(m_Engine.folder / "a.preset", "");
    m_FailingPresets.succeeds = false;
    m_UnwritableState.writable = false;

    struct Case
    {
        char const* name;
        std::function<void(CTestSkinGUI& gui)> open;
        std::vector<std::string> shown;
        // The preset commands fail.
        bool failingEngine = false;
    };
    std::vector<Case> const cases = {
        {"main menu", [](CTestSkinGUI& gui) { gui.OpenMenu(); }, {""}},
        {"presets menu", [](CTestSkinGUI& gui) { gui.OpenPresetsMenu(); }, {""}},
        {"about box", [](CTestSkinGUI& gui) { gui.m_AboutAction.Execute(); }, {"About Chorus"}},
        // The stereo product's about skin in the data folder from now on.
        {"about skin's dialog",
         [this](CTestSkinGUI& gui)
         {
             std::filesystem::copy(VELA_CHORUS_STEREO_DATA "/About", m_Engine.folder / "About");
             gui.m_AboutAction.Execute();
         },
         {"About Chorus"}},
        {"load panel", [](CTestSkinGUI& gui) { gui.m_LoadPresetAction.Execute(); }, {"Load Preset"}},
        {"save panel and its question",
         [this](CTestSkinGUI& gui)
         {
             gui.m_SavePresetAsAction.Execute();
             // The typed name replaces the suggested one, selected.
             PressKeysOnceShown({{1, XK_a}, {1, XK_Return}});
         },
         {"Chorus", "Save Preset As"}},
        {"load error",
         [this](CTestSkinGUI& gui)
         {
             gui.m_LoadPresetAction.Execute();
             // The home folder's only preset, the list's last row, opened.
             PressKeysOnceShown({{1, XK_Up}, {1, XK_Return}});
         },
         {"Load Preset Error"},
         true},
        {"save error",
         [this](CTestSkinGUI& gui)
         {
             gui.m_SavePresetAsAction.Execute();
             // "Replace", the question's first button.
             PressKeysOnceShown({{1, XK_a}, {1, XK_Return}, {2, XK_Return}});
         },
         {"Save Preset Error"},
         true},
        {"copy error", [](CTestSkinGUI& gui) { gui.m_CopyPresetAction.Execute(); }, {"Copy Preset Error"}, true},
        // The copy's failure left the clipboard empty.
        {"paste error", [](CTestSkinGUI& gui) { gui.m_PastePresetAction.Execute(); }, {"Paste Preset Error"}, true},
        {"skin chooser",
         [this](CTestSkinGUI& gui) { ClickMainMenuItem(gui, 1, 1); },
         {"Choose skin for current preset"}},
        {"preset settings",
         [this](CTestSkinGUI& gui) { ClickMainMenuItem(gui, 5, 3); },
         {"Chorus Current Preset Settings"}},
        {"global settings", [this](CTestSkinGUI& gui) { ClickMainMenuItem(gui, 6, 3); }, {"Chorus Global Settings"}},
        {"skin's message box", [](CTestSkinGUI& gui) { RunSkinAction(gui, "box"); }, {"Chorus"}},
        {"skin's file dialog", [](CTestSkinGUI& gui) { RunSkinAction(gui, "file"); }, {"Open"}},
        {"skin's folder dialog", [](CTestSkinGUI& gui) { RunSkinAction(gui, "folder"); }, {"Open"}},
        {"control's MIDI menu", [](CTestSkinGUI& gui) { RunSkinAction(gui, "Show_dsp.input0_ControlSetup"); }, {""}},
        {"control's set-up dialog",
         [this](CTestSkinGUI& gui)
         {
             RunSkinAction(gui, "Show_dsp.input0_ControlSetup");
             Window menu = None;
             ASSERT_TRUE(RunUntilTrue([&] { return (menu = FindMenuWindow()) != None; }));
             // "Settings...", the fourth row.
             XWindowAttributes const geometry = m_Host->GetAttributes(menu);
             MovePointer(geometry.x + 40, geometry.y + kMenuMargin + 3 * kItemHeight + kItemHeight / 2);
             Click();
         },
         {"\"Param 0\" - MIDI & Automation Settings"}},
        // Its parse report shows first, alone: the chain's own box waits for it.
        {"report of a skin picked by hand",
         [&malformed](CTestSkinGUI& gui)
         {
             gui.GetSkinLoader().SetFileChooser([&malformed, answered = false](CTestSkinGUI::CFileChoice const&,
                                                                               CTestSkinGUI::CFileChosen chosen) mutable
                                                { chosen(std::exchange(answered, true) ? "" : malformed.c_str()); });
             gui.GetSkinLoader().ChooseSkinFile(true, {});
         },
         {"Chorus"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Engine.connections.presetsManager =
            c.failingEngine ? static_cast<Vela::Audio::Plugin::IPresetsManager*>(&m_FailingPresets) : &m_Engine.presets;
        m_Engine.connections.pluginState = c.failingEngine ? &m_UnwritableState : nullptr;
        auto gui = std::make_unique<CTestSkinGUI>();
        ASSERT_TRUE(OpenEditor(*gui));
        ASSERT_TRUE(PointIntoEditor());
        ASSERT_TRUE(GetShownNames().empty());
        c.open(*gui);
        EXPECT_TRUE(RunUntilTrue([&] { return GetShownNames() == c.shown; }));
        RunPasses(5);
        EXPECT_EQ(c.shown, GetShownNames());
        ExpectBoxesAndPanelsCentred();
        if (std::string(c.name) == "report of a skin picked by hand")
        {
            EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display),
                                             testing::TempDir() + "x11-editor-skin-report-box.png"));
        }

        gui->Close();
        EXPECT_TRUE(RunUntilTrue([this] { return GetShownNames().empty(); }));
        // The editor opens again alone, and closes.
        ASSERT_TRUE(OpenEditor(*gui));
        RunPasses(5);
        EXPECT_TRUE(GetShownNames().empty());
        gui->Close();
        gui.reset();
        RunPasses(5);
        EXPECT_TRUE(GetShownNames().empty());
    }
}

// Hosts move their window without telling the editor: a box and a file panel opened afterwards
// stand over the editor where it is now.
TEST_F(EditorWindowsX11Test, ABoxAndAFilePanelOpenOverTheEditorAfterTheHostMovedIt)
{
    if (!IsReady())
        return;
    struct Case
    {
        char const* name;
        std::function<void(CTestSkinGUI& gui)> open;
    };
    Case const cases[] = {
        {"about box", [](CTestSkinGUI& gui) { gui.m_AboutAction.Execute(); }},
        {"load panel", [](CTestSkinGUI& gui) { gui.m_LoadPresetAction.Execute(); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestSkinGUI gui;
        ASSERT_TRUE(OpenEditor(gui));
        XMoveWindow(m_Display, m_Host->GetTopLevel(), 300, 200);
        XSync(m_Display, False);
        RunPasses(5);
        c.open(gui);
        ASSERT_TRUE(RunUntilTrue([&] { return GetShownNames().size() == 1; }));
        RunPasses(5);
        int editorLeft = 0;
        int editorTop = 0;
        Window child = None;
        XTranslateCoordinates(m_Display, m_Host->GetParent(), DefaultRootWindow(m_Display), 0, 0, &editorLeft,
                              &editorTop, &child);
        XWindowAttributes const shown = m_Host->GetAttributes(m_Host->GetShownTopLevels().front());
        EXPECT_NEAR(editorLeft + 200, shown.x + shown.width / 2, 1);
        EXPECT_NEAR(editorTop + 150, shown.y + shown.height / 2, 1);
        gui.Close();
        EXPECT_TRUE(RunUntilTrue([this] { return GetShownNames().empty(); }));
        XMoveWindow(m_Display, m_Host->GetTopLevel(), 0, 0);
        XSync(m_Display, False);
    }
}
}
}
