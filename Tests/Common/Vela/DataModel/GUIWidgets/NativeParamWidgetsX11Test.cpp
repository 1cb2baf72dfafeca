#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/TextField.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

#include <X11/keysym.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunPasses;
using Platform::Cocoa::Testing::RunUntilTrue;

// A grey panel 300 by 120 holding a checked parameter check box at (10, 10), a list of three
// waveforms at (40, 6) on the second, a parameter edit box at (130, 8) and, at (10, 60), the
// text of the parameter "Depth" from 0 to 1 at 0.2, which a double click edits in the panel.
class NativeParamWidgetsX11Test : public CPanelX11Test
{
protected:
    NativeParamWidgetsX11Test()
        : CPanelX11Test(C2DSize(300, 120))
    {
        SetUpParam(m_Switch, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 1.0);
        SetUpParam(m_Shape, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.5);
        SetUpParam(m_Depth, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        m_Depth.GetWritableInfo().SetName("Depth");
        m_Text.SetPosition({10, 60});
        AddToPanel({&m_Text});
    }

    void SetUp() override
    {
        CPanelX11Test::SetUp();
        if (!IsReady())
            return;
        m_Box.SetPosition({10, 10});
        ASSERT_TRUE(m_Box.CreateInWidget(m_LightHost));
        m_List.SetPosition({40, 6});
        ASSERT_TRUE(m_List.CreateInWidget(m_LightHost));
        for (char const* const item : {"Sine", "Triangle", "Square"})
            m_List.AddItem(item);
        m_List.Invalidate();
        m_EditBox.SetPosition({130, 8});
        ASSERT_TRUE(m_EditBox.CreateInWidget(m_LightHost));
    }

    // The keys, each pressed and released while the modifier (if any) is held.
    void Type(std::initializer_list<KeySym> keys, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, modifier), True, CurrentTime);
        for (KeySym const key : keys)
        {
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        }
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, modifier), False, CurrentTime);
        XSync(m_Display, False);
    }

    // Moves the test host so that the text of "Depth" lies at the point of the screen, there
    // double-clicks the text and answers the panel's window once it shows with the keys; None
    // when it does not. The point lies 44 and 114 pixels from the host's top-left corner.
    Window OpenPanelAt(int x, int y)
    {
        XMoveWindow(m_Display, m_Host->GetTopLevel(), x - 44, y - 114);
        XSync(m_Display, False);
        RunPasses(5);
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), x, y, CurrentTime);
        XSync(m_Display, False);
        for (bool const press : {true, false, true, false})
            Button(press);
        Window panel = None;
        RunUntilTrue(
            [&]
            {
                std::vector<Window> const ours = GetOurTopLevels();
                panel = ours.size() == 1 ? ours[0] : None;
                return panel != None && m_Host->GetAttributes(panel).map_state == IsViewable &&
                       m_Host->GetFocus() == panel;
            });
        return panel;
    }

    CGUISysParamFineEditDialog* GetPanel()
    {
        return dynamic_cast<CGUISysParamFineEditDialog*>(m_Text.GetMouseControl().GetFineEditDialog());
    }

    // The selection of the panel's box, as [start, end).
    std::pair<std::size_t, std::size_t> GetPanelSelection()
    {
        std::pair<std::size_t, std::size_t> selection{1, 0};
        if (CGUISysParamFineEditDialog* const dialog = GetPanel())
            Platform::Cocoa::GetTextFieldSelection(dialog->GetParamEditBox().GetNativeView(), selection.first,
                                                   selection.second);
        return selection;
    }

    // The pixels of a rectangle of the window that show the colour (dark: darker than mid-grey).
    int Count(Window window, C2DRectangle const& rect, std::uint32_t color, bool dark = false) const
    {
        int count = 0;
        for (int y = rect.GetY(); y < rect.GetY() + rect.GetHeight(); ++y)
        {
            for (int x = rect.GetX(); x < rect.GetX() + rect.GetWidth(); ++x)
            {
                std::uint32_t const pixel = m_Host->ReadPixel(window, x, y);
                count += (dark ? (pixel & 0xFFU) < 0x80U : pixel == color) ? 1 : 0;
            }
        }
        return count;
    }

    // The parent window's pixels of a rectangle of the host.
    int CountOnHost(C2DRectangle const& rect, std::uint32_t color, bool dark = false) const
    {
        return Count(m_Host->GetParent(), {rect.GetX() + 20, rect.GetY() + 30, rect.GetWidth(), rect.GetHeight()},
                     color, dark);
    }

    Objects::CCaptureParam m_Switch;
    Objects::CCaptureParam m_Shape;
    Objects::CCaptureParam m_Depth;
    CGUISysParamCheckBox m_Box{m_Switch};
    CGUISysParamDropDownList m_List{m_Shape};
    CGUISysParamTextEditBox m_EditBox{m_Depth};
    CGUIParamTextControl m_Text{m_Depth, true};
};

TEST_F(NativeParamWidgetsX11Test, TheWidgetsShowTheirParametersAndADoubleClickedTextIsTypedInThePanel)
{
    if (!IsReady())
        return;
    // The box checked in the accent colour, the list on "Triangle", the edit box with "0.20".
    ASSERT_TRUE(RunUntilTrue([&] { return CountOnHost({10, 10, 18, 18}, Platform::Cocoa::kButtonAccentColour) > 50; }));
    EXPECT_EQ(1, m_List.GetSelectedIndex());
    EXPECT_GT(CountOnHost({48, 10, 50, 16}, 0, true), 20);
    EXPECT_GT(CountOnHost({133, 11, 40, 17}, 0, true), 20);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-native-param-widgets.png"));

    // A double click on the text opens the panel, titled "Depth", its text selected.
    MovePointerToPanel(14, 64);
    for (bool const press : {true, false, true, false})
        Button(press);
    Window panel = None;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            std::vector<Window> const ours = GetOurTopLevels();
            panel = ours.size() == 1 ? ours[0] : None;
            return panel != None && m_Host->GetAttributes(panel).map_state == IsViewable && m_Host->GetFocus() == panel;
        }));
    auto* const dialog = dynamic_cast<CGUISysParamFineEditDialog*>(m_Text.GetMouseControl().GetFineEditDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Depth", std::string(dialog->GetTitle()));
    XWindowAttributes const attributes = m_Host->GetAttributes(panel);
    // Its top left at the pointer: the parent window lies at (50, 50) on the screen.
    EXPECT_EQ(70 + 14, attributes.x);
    EXPECT_EQ(80 + 64, attributes.y);
    ASSERT_TRUE(RunUntilTrue(
        [&] {
            return Count(panel, {0, 0, attributes.width, attributes.height}, Platform::Cocoa::kTextSelectionColour) >
                   50;
        }));
    EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-fine-edit-panel.png"));

    // "0.7" and Return: the value is written, both texts show it, and the panel closes.
    Type({XK_0, XK_period, XK_7, XK_Return});
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Depth.GetValue() - 0.7) < 1e-9; }));
    ASSERT_TRUE(RunUntilTrue([&] { return GetOurTopLevels().empty(); }));
    EXPECT_FALSE(dialog->IsCreated());
    EXPECT_STREQ("0.70 ", m_Text.GetTextViewer().GetValue());
    EXPECT_STREQ("0.70 ", m_EditBox.GetTextControl().GetValue());
}

TEST_F(NativeParamWidgetsX11Test, ThePanelOpensWhollyOnTheScreenNearEachOfItsEdges)
{
    if (!IsReady())
        return;
    int const screenWidth = DisplayWidth(m_Display, DefaultScreen(m_Display));
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    // The text two pixels from an edge.
    struct Case
    {
        char const* edge;
        int pointerX;
        int pointerY;
    };
    Case const cases[] = {
        {"right", screenWidth - 3, 300},
        {"bottom", 600, screenHeight - 3},
        {"bottom right", screenWidth - 3, screenHeight - 3},
        {"left", 2, 300},
        {"top", 600, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.edge);
        Window const panel = OpenPanelAt(c.pointerX, c.pointerY);
        ASSERT_NE(None, panel);
        XWindowAttributes const attributes = m_Host->GetAttributes(panel);
        EXPECT_LE(0, attributes.x);
        EXPECT_LE(0, attributes.y);
        EXPECT_GE(screenWidth, attributes.x + attributes.width);
        EXPECT_GE(screenHeight, attributes.y + attributes.height);
        // Where it fits it stays at the pointer; where it does not, it touches the edge.
        EXPECT_EQ(std::min(c.pointerX, screenWidth - attributes.width), attributes.x);
        EXPECT_EQ(std::min(c.pointerY, screenHeight - attributes.height), attributes.y);
        if (c.edge == std::string("bottom right"))
        {
            EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display),
                                             testing::TempDir() + "x11-fine-edit-panel-corner.png"));
        }
        Type({XK_Escape});
        ASSERT_TRUE(RunUntilTrue([&] { return GetOurTopLevels().empty(); }));
        // Longer than a double click, so that the next opening's clicks count afresh.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        RunPasses(5);
    }
}

TEST_F(NativeParamWidgetsX11Test, ControlASelectsAllAndARefusedTextIsToldWhyUnderTheBoxOnTheScreen)
{
    if (!IsReady())
        return;
    // At the screen's bottom right, where the panel grows by its line and must stay on it.
    int const screenWidth = DisplayWidth(m_Display, DefaultScreen(m_Display));
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    Window const panel = OpenPanelAt(screenWidth - 3, screenHeight - 3);
    ASSERT_NE(None, panel);
    CGUISysParamFineEditDialog* const dialog = GetPanel();
    ASSERT_NE(nullptr, dialog);
    XWindowAttributes const opened = m_Host->GetAttributes(panel);
    std::size_t const length = std::string("0.20 ").size();
    ASSERT_EQ((std::pair<std::size_t, std::size_t>{0, length}), GetPanelSelection());

    // End takes the selection away; Control-A brings it back whole.
    Type({XK_End});
    ASSERT_TRUE(RunUntilTrue(
        [&] {
            return GetPanelSelection() == std::pair<std::size_t, std::size_t>{length, length};
        }));
    Type({XK_a}, XK_Control_L);
    ASSERT_TRUE(RunUntilTrue([&] { return GetPanelSelection() == std::pair<std::size_t, std::size_t>{0, length}; }));

    // A decimal comma replaces the selected text and is refused: the line under the box says
    // why in dark red, the text stays selected and the panel open, on the screen.
    Type({XK_1, XK_comma, XK_5, XK_Return});
    ASSERT_TRUE(RunUntilTrue([&] { return *dialog->GetRefusalText() != '\0'; }));
    EXPECT_STREQ("Type a number, with a point for decimals.", dialog->GetRefusalText());
    XWindowAttributes grown{};
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            grown = m_Host->GetAttributes(panel);
            return grown.height > opened.height &&
                   Count(panel, {0, opened.height, grown.width, grown.height - opened.height}, 0, true) > 20;
        }));
    EXPECT_GE(screenWidth, grown.x + grown.width);
    EXPECT_GE(screenHeight, grown.y + grown.height);
    EXPECT_LT(0, Count(panel, {0, opened.height, grown.width, grown.height - opened.height}, 0x8A1C1CU));
    EXPECT_EQ((std::pair<std::size_t, std::size_t>{0, 3}), GetPanelSelection());
    EXPECT_DOUBLE_EQ(0.2, m_Depth.GetValue());
    EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-fine-edit-refusal.png"));

    // An empty text is asked for a value; a good one is written and closes the panel.
    Type({XK_BackSpace, XK_Return});
    ASSERT_TRUE(RunUntilTrue([&] { return std::string(dialog->GetRefusalText()) == "Type a value."; }));
    EXPECT_FALSE(GetOurTopLevels().empty());
    Type({XK_0, XK_period, XK_4, XK_Return});
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Depth.GetValue() - 0.4) < 1e-9; }));
    ASSERT_TRUE(RunUntilTrue([&] { return GetOurTopLevels().empty(); }));
}
}
}
}
