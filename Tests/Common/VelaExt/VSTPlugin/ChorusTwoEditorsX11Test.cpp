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

    // A left click at the point of the editor's window, both editors idled after each step.
    static void ClickBoth(CEditorWindow& editor, CEditorWindow& other, int x, int y)
    {
        editor.GetWindow()->MovePointer(x, y);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetButton(1, true);
        IdleBoth(editor, other, 30);
        editor.GetWindow()->SetButton(1, false);
        IdleBoth(editor, other, 50);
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

// The shown window that was not shown before; false unless there is exactly one.
bool FindNewWindow(std::vector<CScreenWindow> const& before, std::vector<CScreenWindow> const& after,
                   CScreenWindow& found)
{
    auto const same = [](CScreenRect const& a, CScreenRect const& b)
    { return a.m_X == b.m_X && a.m_Y == b.m_Y && a.m_Width == b.m_Width && a.m_Height == b.m_Height; };
    int count = 0;
    for (CScreenWindow const& window : after)
    {
        if (std::none_of(before.begin(), before.end(),
                         [&](CScreenWindow const& old) { return same(old.m_Rect, window.m_Rect); }))
        {
            found = window;
            ++count;
        }
    }
    return count == 1;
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

        // The second editor goes on.
        float const secondWet = second->GetParameter(kWet);
        second->Host().ClearRecords();
        TurnWheel(secondEditor, firstEditor, 5, knobX, knobY);
        EXPECT_NE(secondWet, second->GetParameter(kWet));
        std::vector<VstInt32> const wheelEdits = EditCalls(*second, kWet);
        EXPECT_NE(wheelEdits.end(),
                  std::find(wheelEdits.begin(), wheelEdits.end(), Platform::VST2::audioMasterAutomate));
        second->Host().ClearRecords();
        ClickBoth(secondEditor, firstEditor, knobX, knobY);
        EXPECT_EQ((std::vector<VstInt32>{Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterEndEdit}),
                  EditCalls(*second, kWet));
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
}
}
