// Two effects of one library with their editors open in one host process, as a person uses
// them: what one editor opens stands over that editor and holds that editor only.
#include "CChorusEditorX11Fixture.h"
#include "ChorusProducts.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using Platform::HostWindow::CScreenRect;
using Platform::HostWindow::CScreenWindow;

// The test skin with a user's own box and dialogs, each behind an invisible button below the
// knob: the box's close button answers 1 into Wet, as the skin's edit of it.
char const* const kSkinWithActions =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<MODEL><ACTION type='DisplayMessageBox' id='box' title='Question' message='Keep it?' button0='Yes' "
    "button1='No' close_button='button1' result_param_id='dsp.input3'/>"
    "<ACTION type='DisplayFileOpenDialog' id='file'/><ACTION type='DisplayFolderSelectDialog' id='folder'/></MODEL>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61' h_position='140' v_position='50'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='box' width='60' height='30' h_position='10' v_position='90'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='file' width='60' height='30' h_position='120' v_position='90'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='folder' width='60' height='30' h_position='230' v_position='90'/>"
    "</SKIN>";

// The test skin with the knob's MIDI and automation menu behind an invisible button below the
// knob, at the right.
char const* const kSkinWithSetupMenu =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61' h_position='140' v_position='50'/>"
    "<INVISIBLE_ACTION_BUTTON action='Show_dsp.input3_ControlSetup' width='60' height='30' h_position='230' "
    "v_position='90'/>"
    "</SKIN>";
// The middle of that skin's knob and of its menu's button.
int constexpr kKnobX = 150;
int constexpr kKnobY = 60;
int constexpr kSetupMenuX = 260;
int constexpr kSetupMenuY = 105;

// A left click on the middle of the skin's button whose left edge is there.
bool ClickSkinsButton(CEditorWindow& editor, int shownBefore, int left)
{
    return Click(editor, 1, left + 30, 105) && WaitForShown(editor, shownBefore + 1);
}

// Where the host puts its two windows: far apart, so that what opens over one cannot pass for
// what opens over the other, whatever the screen's edges make of it.
int constexpr kFirstLeft = 60;
int constexpr kFirstTop = 560;
int constexpr kSecondLeft = 900;
int constexpr kSecondTop = 60;

class ChorusTwoEditorsX11Test : public CChorusEditorX11Fixture
{
protected:
    // Idles both editors, as a host idles every open editor, until the condition holds or the
    // time ran out; true when it held.
    static bool IdleBoth(
        CEditorWindow& first, CEditorWindow& second, int milliseconds,
        std::function<bool()> const& until = [] { return false; })
    {
        return first.Idle(milliseconds,
                          [&]
                          {
                              second.IdleOnce();
                              return until();
                          });
    }

    // A notch of the wheel (4 up, 5 down) at the point of the editor's window, both editors
    // idled after each step.
    static void TurnWheel(CEditorWindow& editor, CEditorWindow& other, int button, int x, int y)
    {
        editor.GetWindow()->MovePointer(x, y);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetButton(button, true);
        editor.GetWindow()->SetButton(button, false);
        IdleBoth(editor, other, 50);
    }

    // A click of the button (1 left, 3 right) at the point of the editor's window, both editors
    // idled after each step.
    static void ClickBoth(CEditorWindow& editor, CEditorWindow& other, int x, int y, int button = 1)
    {
        editor.GetWindow()->MovePointer(x, y);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetButton(button, true);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetButton(button, false);
        IdleBoth(editor, other, 50);
    }

    // Opens both editors, the second last, and moves their host windows apart.
    testing::AssertionResult OpenApart(CEditorWindow& first, CEditorWindow& second)
    {
        for (CEditorWindow* const editor : {&first, &second})
        {
            testing::AssertionResult opened = OpenShowingTheSkin(*editor);
            if (!opened)
                return opened;
        }
        first.GetWindow()->Move(kFirstLeft, kFirstTop);
        second.GetWindow()->Move(kSecondLeft, kSecondTop);
        IdleBoth(first, second, 50);
        return testing::AssertionSuccess();
    }

    // The key pressed and released where the window system sends it, both editors idled after
    // each step.
    static void TypeBoth(CEditorWindow& editor, CEditorWindow& other, char const* key)
    {
        editor.GetWindow()->SetKey(key, true);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetKey(key, false);
        IdleBoth(editor, other, 50);
    }

    // Idles both editors until the screen shows that many windows; true when it did.
    static bool WaitForScreenWindows(CEditorWindow& editor, CEditorWindow& other, std::size_t count)
    {
        return IdleBoth(editor, other, kWaitMilliseconds,
                        [&] { return editor.GetWindow()->GetShownScreenWindows().size() == count; });
    }

    // The knob's middle in the editor's window.
    static testing::AssertionResult FindKnob(CEditorWindow& editor, int& x, int& y)
    {
        if (!FindColour(editor, kKnobGrey, x, y))
            return testing::AssertionFailure() << "the knob did not show";
        x += kKnobSize / 2;
        y += kKnobSize / 2;
        return testing::AssertionSuccess();
    }
};

// The shown windows that were not shown before.
std::vector<CScreenWindow> FindNewWindows(std::vector<CScreenWindow> const& before,
                                          std::vector<CScreenWindow> const& after)
{
    auto const same = [](CScreenRect const& a, CScreenRect const& b)
    { return a.m_X == b.m_X && a.m_Y == b.m_Y && a.m_Width == b.m_Width && a.m_Height == b.m_Height; };
    std::vector<CScreenWindow> found;
    for (CScreenWindow const& window : after)
    {
        if (std::none_of(before.begin(), before.end(),
                         [&](CScreenWindow const& old) { return same(old.m_Rect, window.m_Rect); }))
            found.push_back(window);
    }
    return found;
}

// The shown window that was not shown before; false unless there is exactly one.
bool FindNewWindow(std::vector<CScreenWindow> const& before, std::vector<CScreenWindow> const& after,
                   CScreenWindow& found)
{
    std::vector<CScreenWindow> const opened = FindNewWindows(before, after);
    if (opened.size() != 1)
        return false;
    found = opened.front();
    return true;
}

// Where a window of that size centred over the host window lies, kept on the screen.
CScreenRect CentredOver(CScreenRect const& host, CScreenRect const& window, int screenWidth, int screenHeight)
{
    int const x = host.m_X + (host.m_Width - window.m_Width) / 2;
    int const y = host.m_Y + (host.m_Height - window.m_Height) / 2;
    return {std::clamp(x, 0, std::max(0, screenWidth - window.m_Width)),
            std::clamp(y, 0, std::max(0, screenHeight - window.m_Height)), window.m_Width, window.m_Height};
}

// The first editor's dialogs, box and file panel, and its skin's own, open over the first editor
// though the second opened last, and hold the first editor only: the second takes a wheel notch
// and a click meanwhile, and the host hears its edits. Escape answers the skin's box as it
// answers every other: with its close button.
TEST_F(ChorusTwoEditorsX11Test, WhatOneEditorOpensStandsOverItAndHoldsThatEditorOnly)
{
    struct Case
    {
        char const* m_Name;
        bool (*m_Open)(CEditorWindow& editor, int shownBefore);
        bool m_IsSkinsBox = false;
    };
    Case const cases[] = {
        {"the global settings dialog", OpenGlobalSettings},
        // Above "Global Settings...".
        {"the preset settings dialog",
         [](CEditorWindow& editor, int shown) { return OpenMainMenuItem(editor, shown, 4); }},
        {"the About box", OpenAbout},
        {"the load panel", OpenLoadPresetPanel},
        {"the skin's box", [](CEditorWindow& editor, int shown) { return ClickSkinsButton(editor, shown, 10); }, true},
        {"the skin's file dialog",
         [](CEditorWindow& editor, int shown) { return ClickSkinsButton(editor, shown, 120); }},
        {"the skin's folder dialog",
         [](CEditorWindow& editor, int shown) { return ClickSkinsButton(editor, shown, 230); }},
    };
    std::string const copy = CopyWithTestSkin(kSkinWithActions)[0];
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CHostedPlugin* const first = Load(copy.c_str());
        CHostedPlugin* const second = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        CEditorWindow firstEditor(*first);
        CEditorWindow secondEditor(*second);
        ASSERT_TRUE(OpenShowingTheSkin(firstEditor));
        ASSERT_TRUE(OpenShowingTheSkin(secondEditor));
        Platform::HostWindow::CHostWindow& firstWindow = *firstEditor.GetWindow();
        Platform::HostWindow::CHostWindow& secondWindow = *secondEditor.GetWindow();
        firstWindow.Move(kFirstLeft, kFirstTop);
        secondWindow.Move(kSecondLeft, kSecondTop);
        IdleBoth(firstEditor, secondEditor, 50);
        int knobX = 0;
        int knobY = 0;
        ASSERT_TRUE(FindKnob(secondEditor, knobX, knobY));

        std::vector<CScreenWindow> const before = firstWindow.GetShownScreenWindows();
        ASSERT_TRUE(c.m_Open(firstEditor, static_cast<int>(before.size())));
        IdleBoth(firstEditor, secondEditor, 50);
        EXPECT_TRUE(firstWindow.WriteScreenPNG(testing::TempDir() + "chorus-two-editors-" + c.m_Name + ".png"));
        CScreenWindow opened;
        ASSERT_TRUE(FindNewWindow(before, firstWindow.GetShownScreenWindows(), opened));
        CScreenRect const expected = CentredOver(firstWindow.GetScreenRect(), opened.m_Rect,
                                                 firstWindow.GetScreenWidth(), firstWindow.GetScreenHeight());
        EXPECT_NEAR(expected.m_X, opened.m_Rect.m_X, 1);
        EXPECT_NEAR(expected.m_Y, opened.m_Rect.m_Y, 1);
        // A window manager keeps it with the first editor's window too.
        EXPECT_EQ(firstWindow.GetHandle(), opened.m_TransientFor);

        // The second editor goes on; its host reads the value before each of its edits as the
        // edit begins.
        std::vector<float> secondBegins;
        second->Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (call.opcode == Platform::VST2::audioMasterBeginEdit && call.index == kWet)
                    secondBegins.push_back(second->GetParameter(kWet));
            });
        float const secondWet = second->GetParameter(kWet);
        second->Host().ClearRecords();
        TurnWheel(secondEditor, firstEditor, 5, knobX, knobY);
        EXPECT_NE(secondWet, second->GetParameter(kWet));
        EXPECT_EQ(std::vector<float>{secondWet}, secondBegins) << "getParameter inside the wheel's beginEdit";
        std::vector<VstInt32> const wheelEdits = EditCalls(*second, kWet);
        EXPECT_NE(wheelEdits.end(),
                  std::find(wheelEdits.begin(), wheelEdits.end(), Platform::VST2::audioMasterAutomate));
        second->Host().ClearRecords();
        ClickBoth(secondEditor, firstEditor, knobX, knobY);
        EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterEndEdit}),
                  EditCalls(*second, kWet));
        // A right click resets Wet, which the wheel moved off its default.
        float const turned = second->GetParameter(kWet);
        secondBegins.clear();
        ClickBoth(secondEditor, firstEditor, knobX, knobY, 3);
        EXPECT_NE(turned, second->GetParameter(kWet));
        EXPECT_EQ(std::vector<float>{turned}, secondBegins) << "getParameter inside the reset's beginEdit";
        second->Host().SetReaction({});
        EXPECT_EQ(before.size() + 1, firstWindow.GetShownScreenWindows().size());

        if (c.m_IsSkinsBox)
        {
            // The click into the second editor took the keys: a click on the box's corner, where
            // no button is, gives them back.
            firstWindow.MovePointerOnScreen(opened.m_Rect.m_X + 5, opened.m_Rect.m_Y + 5);
            IdleBoth(firstEditor, secondEditor, 30);
            firstWindow.SetButton(1, true);
            firstWindow.SetButton(1, false);
            IdleBoth(firstEditor, secondEditor, 50);
            first->Host().ClearRecords();
            firstWindow.SetKey("Escape", true);
            firstWindow.SetKey("Escape", false);
            EXPECT_TRUE(IdleBoth(firstEditor, secondEditor, kWaitMilliseconds,
                                 [&] { return firstWindow.GetShownScreenWindows().size() == before.size(); }));
            EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterAutomate,
                                             Platform::VST2::audioMasterEndEdit}),
                      EditCalls(*first, kWet));
        }

        // Closing the first editor takes its window along; the second stays as it was.
        firstEditor.Close();
        secondEditor.Idle(50);
        EXPECT_EQ(before.size(), firstWindow.GetShownScreenWindows().size());
        secondEditor.Close();
        first->Unload();
        second->Unload();
    }
}

// A click into one editor gives it the window system's keyboard focus, which then sends that
// editor every key wherever the pointer is: a key typed with the pointer over the other editor
// acts in the other editor, whose knob under the pointer took the keys, and changes nothing in
// the clicked one; "e" opens the value panel of the editor under the pointer, over it.
TEST_F(ChorusTwoEditorsX11Test, AKeyTypedWithThePointerOverOneEditorActsInThatEditorOnlyInBothProducts)
{
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CHostedPlugin* const first = Load(copy.c_str());
        CHostedPlugin* const second = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        CEditorWindow firstEditor(*first);
        CEditorWindow secondEditor(*second);
        ASSERT_TRUE(OpenApart(firstEditor, secondEditor));
        int knobX = 0;
        int knobY = 0;
        ASSERT_TRUE(FindKnob(firstEditor, knobX, knobY));
        struct Side
        {
            char const* m_Name;
            CEditorWindow* m_Clicked;
            CHostedPlugin* m_ClickedPlugin;
            CEditorWindow* m_Pointed;
            CHostedPlugin* m_PointedPlugin;
        };
        Side const sides[] = {
            {"a click into the second editor, then the pointer over the first", &secondEditor, second, &firstEditor,
             first},
            {"a click into the first editor, then the pointer over the second", &firstEditor, first, &secondEditor,
             second},
        };
        for (Side const& side : sides)
        {
            SCOPED_TRACE(side.m_Name);
            CEditorWindow& pointed = *side.m_Pointed;
            CEditorWindow& clicked = *side.m_Clicked;
            ClickBoth(clicked, pointed, knobX, knobY);
            float const clickedWet = side.m_ClickedPlugin->GetParameter(kWet);
            float const pointedWet = side.m_PointedPlugin->GetParameter(kWet);
            pointed.GetWindow()->MovePointer(knobX, knobY);
            IdleBoth(pointed, clicked, 50);
            TypeBoth(pointed, clicked, "Up");
            EXPECT_EQ(clickedWet, side.m_ClickedPlugin->GetParameter(kWet));
            EXPECT_LT(pointedWet, side.m_PointedPlugin->GetParameter(kWet));

            std::vector<CScreenWindow> const before = pointed.GetWindow()->GetShownScreenWindows();
            TypeBoth(pointed, clicked, "e");
            ASSERT_TRUE(WaitForScreenWindows(pointed, clicked, before.size() + 1));
            CScreenWindow panel;
            ASSERT_TRUE(FindNewWindow(before, pointed.GetWindow()->GetShownScreenWindows(), panel));
            EXPECT_EQ(pointed.GetWindow()->GetHandle(), panel.m_TransientFor);
            // Close to the pointer, over the pointed editor's window.
            CScreenRect const host = pointed.GetWindow()->GetScreenRect();
            EXPECT_NEAR(host.m_X + knobX, panel.m_Rect.m_X, 100);
            EXPECT_NEAR(host.m_Y + knobY, panel.m_Rect.m_Y, 100);
            TypeBoth(pointed, clicked, "Escape");
            EXPECT_TRUE(WaitForScreenWindows(pointed, clicked, before.size()));
            EXPECT_EQ(clickedWet, side.m_ClickedPlugin->GetParameter(kWet));
        }
        firstEditor.Close();
        secondEditor.Close();
        first->Unload();
        second->Unload();
    }
}

// A window manager gave the first editor's value panel the keyboard focus (as a click-to-focus
// one does when the user clicks into its field) and the pointer rests on the second editor's
// knob: the keys typed are the panel's, wherever the pointer is. They reach its field, whose
// Return writes the first editor's value, and the second editor's value stays as it was.
TEST_F(ChorusTwoEditorsX11Test, KeysTypedIntoAPanelThatAWindowManagerFocusedReachItWithThePointerOnAnotherEditor)
{
    int product = 0;
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CHostedPlugin* const first = Load(copy.c_str());
        CHostedPlugin* const second = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        CEditorWindow firstEditor(*first);
        CEditorWindow secondEditor(*second);
        ASSERT_TRUE(OpenApart(firstEditor, secondEditor));
        int knobX = 0;
        int knobY = 0;
        ASSERT_TRUE(FindKnob(firstEditor, knobX, knobY));
        firstEditor.GetWindow()->MovePointer(knobX, knobY);
        IdleBoth(firstEditor, secondEditor, 50);
        std::vector<CScreenWindow> const before = firstEditor.GetWindow()->GetShownScreenWindows();
        TypeBoth(firstEditor, secondEditor, "e");
        ASSERT_TRUE(WaitForScreenWindows(firstEditor, secondEditor, before.size() + 1));
        CScreenWindow panel;
        ASSERT_TRUE(FindNewWindow(before, firstEditor.GetWindow()->GetShownScreenWindows(), panel));
        ASSERT_TRUE(firstEditor.GetWindow()->FocusAsWindowManager(panel.m_Handle));
        secondEditor.GetWindow()->MovePointer(knobX, knobY);
        IdleBoth(firstEditor, secondEditor, 50);
        float const secondWet = second->GetParameter(kWet);
        ASSERT_NE(0.0f, first->GetParameter(kWet));

        TypeBoth(secondEditor, firstEditor, "0");
        EXPECT_TRUE(secondEditor.GetWindow()->WriteScreenPNG(testing::TempDir() + "chorus-focused-panel-" +
                                                             std::to_string(product++) + ".png"));
        TypeBoth(secondEditor, firstEditor, "Return");
        EXPECT_TRUE(WaitForScreenWindows(firstEditor, secondEditor, before.size()));
        EXPECT_EQ(0.0f, first->GetParameter(kWet));
        EXPECT_EQ(secondWet, second->GetParameter(kWet));
        firstEditor.Close();
        secondEditor.Close();
        first->Unload();
        second->Unload();
    }
}

// The first editor's main menu, opened at its right edge, stands over the second editor, and
// the pointer goes over there while the menu is open; once Escape closed the menu, the wheel and
// the keys reach the second editor's knob under the pointer at once, without a move first. So
// with two editors of one edition, and with the stereo edition's menu over the mono edition's
// editor: two libraries, each with its own copy of the framework, which never sees the other's
// menu.
TEST_F(ChorusTwoEditorsX11Test, TheWheelAndKeysReachTheEditorUnderThePointerRightAfterTheOtherEditorsMenuClosed)
{
    struct Case
    {
        char const* m_Name;
        std::function<void(CEditorWindow& pointed, CEditorWindow& other)> m_Edit;
    };
    Case const cases[] = {
        {"a wheel notch",
         [](CEditorWindow& pointed, CEditorWindow& other)
         {
             pointed.GetWindow()->SetButton(4, true);
             pointed.GetWindow()->SetButton(4, false);
             IdleBoth(pointed, other, 50);
         }},
        {"the up arrow", [](CEditorWindow& pointed, CEditorWindow& other) { TypeBoth(pointed, other, "Up"); }},
    };
    std::vector<std::string> const copies = CopyWithTestSkin();
    struct Libraries
    {
        char const* m_Name;
        std::string m_First;
        std::string m_Second;
        // The start of the pictures' names.
        std::string m_Picture;
    };
    Libraries const pairs[] = {{"one edition", copies[0], copies[0], "chorus-two-editors-"},
                               {"both editions", copies[0], copies[1], "chorus-two-editions-"}};
    for (Libraries const& pair : pairs)
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << pair.m_Name << ", " << c.m_Name);
            CHostedPlugin* const first = Load(pair.m_First.c_str());
            CHostedPlugin* const second = Load(pair.m_Second.c_str());
            ASSERT_NE(nullptr, first);
            ASSERT_NE(nullptr, second);
            CEditorWindow firstEditor(*first);
            CEditorWindow secondEditor(*second);
            for (CEditorWindow* const editor : {&firstEditor, &secondEditor})
                ASSERT_TRUE(OpenShowingTheSkin(*editor));
            Platform::HostWindow::CHostWindow& firstWindow = *firstEditor.GetWindow();
            firstWindow.Move(kFirstLeft, kSecondTop);
            secondEditor.GetWindow()->Move(kFirstLeft + firstWindow.GetScreenRect().m_Width, kSecondTop);
            IdleBoth(firstEditor, secondEditor, 50);
            int knobX = 0;
            int knobY = 0;
            ASSERT_TRUE(FindKnob(secondEditor, knobX, knobY));

            std::vector<CScreenWindow> const before = firstWindow.GetShownScreenWindows();
            firstWindow.MovePointer(kTestSkinWidth - 10, 20);
            IdleBoth(firstEditor, secondEditor, 30);
            firstWindow.SetButton(3, true);
            IdleBoth(firstEditor, secondEditor, 30);
            firstWindow.SetButton(3, false);
            ASSERT_TRUE(WaitForScreenWindows(firstEditor, secondEditor, before.size() + 1));
            CScreenWindow menu;
            ASSERT_TRUE(FindNewWindow(before, firstWindow.GetShownScreenWindows(), menu));
            CScreenRect const secondRect = secondEditor.GetWindow()->GetScreenRect();
            EXPECT_GT(menu.m_Rect.m_X + menu.m_Rect.m_Width, secondRect.m_X + knobX)
                << "the menu stands over the second editor's knob";
            secondEditor.GetWindow()->MovePointer(knobX, knobY);
            IdleBoth(firstEditor, secondEditor, 50);
            EXPECT_TRUE(firstWindow.WriteScreenPNG(testing::TempDir() + pair.m_Picture + "menu-over-the-other.png"));
            TypeBoth(firstEditor, secondEditor, "Escape");
            ASSERT_TRUE(WaitForScreenWindows(firstEditor, secondEditor, before.size()));

            float const firstWet = first->GetParameter(kWet);
            float const secondWet = second->GetParameter(kWet);
            c.m_Edit(secondEditor, firstEditor);
            EXPECT_TRUE(IdleBoth(secondEditor, firstEditor, kWaitMilliseconds,
                                 [&] { return second->GetParameter(kWet) != secondWet; }))
                << "the second editor's knob did not move";
            EXPECT_TRUE(firstWindow.WriteScreenPNG(testing::TempDir() + pair.m_Picture + "after-the-menu-" + c.m_Name +
                                                   ".png"));
            EXPECT_EQ(firstWet, first->GetParameter(kWet));
            firstEditor.Close();
            secondEditor.Close();
            first->Unload();
            second->Unload();
        }
}

// What the first editor opens without holding it, its menus, its value panel and its MIDI and
// automation settings window, belongs to the first editor though the second opened last: each
// window is transient for the first editor's window, so that a window manager that keeps or
// hides transients with their owner does so with that editor.
TEST_F(ChorusTwoEditorsX11Test, TheMenusValuePanelAndSettingsWindowOfOneEditorAreTransientForItsWindowInBothProducts)
{
    struct Case
    {
        char const* m_Name;
        bool (*m_Open)(CEditorWindow& editor, int shownBefore);
        std::size_t m_Windows;
    };
    Case const cases[] = {
        {"the main menu and its Presets menu",
         [](CEditorWindow& editor, int shown)
         {
             if (!OpenMainMenu(editor, shown))
                 return false;
             Press(editor, "Down");
             Press(editor, "Right");
             return WaitForShown(editor, shown + 2);
         },
         2},
        {"the value panel",
         [](CEditorWindow& editor, int shown)
         {
             if (!Click(editor, 1, kKnobX, kKnobY))
                 return false;
             Press(editor, "e");
             return WaitForShown(editor, shown + 1);
         },
         1},
        {"the MIDI and automation menu",
         [](CEditorWindow& editor, int shown)
         { return Click(editor, 1, kSetupMenuX, kSetupMenuY) && WaitForShown(editor, shown + 1); },
         1},
        // "Settings...", the menu's last item.
        {"the MIDI and automation settings window",
         [](CEditorWindow& editor, int shown)
         {
             if (!Click(editor, 1, kSetupMenuX, kSetupMenuY) || !WaitForShown(editor, shown + 1))
                 return false;
             Press(editor, "Up");
             return ChooseMenuItem(editor, shown);
         },
         1},
    };
    for (std::string const& copy : CopyWithTestSkin(kSkinWithSetupMenu))
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(copy + ", " + c.m_Name);
            CHostedPlugin* const first = Load(copy.c_str());
            CHostedPlugin* const second = Load(copy.c_str());
            ASSERT_NE(nullptr, first);
            ASSERT_NE(nullptr, second);
            CEditorWindow firstEditor(*first);
            CEditorWindow secondEditor(*second);
            ASSERT_TRUE(OpenApart(firstEditor, secondEditor));
            Platform::HostWindow::CHostWindow& firstWindow = *firstEditor.GetWindow();

            std::vector<CScreenWindow> const before = firstWindow.GetShownScreenWindows();
            ASSERT_TRUE(c.m_Open(firstEditor, static_cast<int>(before.size())));
            IdleBoth(firstEditor, secondEditor, 50);
            std::vector<CScreenWindow> const opened = FindNewWindows(before, firstWindow.GetShownScreenWindows());
            EXPECT_EQ(c.m_Windows, opened.size());
            for (CScreenWindow const& window : opened)
                EXPECT_EQ(firstWindow.GetHandle(), window.m_TransientFor);

            TypeBoth(firstEditor, secondEditor, "Escape");
            EXPECT_TRUE(WaitForScreenWindows(firstEditor, secondEditor, before.size()));
            firstEditor.Close();
            secondEditor.Close();
            first->Unload();
            second->Unload();
        }
    }
}
}
}
