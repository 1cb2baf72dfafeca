#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/TextField.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

#include <X11/keysym.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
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

    void Type(std::initializer_list<KeySym> keys)
    {
        for (KeySym const key : keys)
        {
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        }
        XSync(m_Display, False);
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
}
}
}
