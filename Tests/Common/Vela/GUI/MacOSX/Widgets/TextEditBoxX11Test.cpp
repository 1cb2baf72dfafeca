#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/TextField.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "WidgetsTestObjects.h"

// Last: Xlib's macros would rename the framework's names.
#include "../X11WidgetsTest.h"

#include <X11/keysym.h>

#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::Widgets::CTextEditBoxBase;

// The boxes, 200 by 23, at (20, 20) and (20, 60) of the editor.
int constexpr kBoxLeft = 20;
int constexpr kFirstTop = 20;
int constexpr kSecondTop = 60;

// An editor open in the test host's parent window, grey, holding two text edit boxes over
// texts: the user's clicks and keys come through XTEST.
class TextEditBoxX11Test : public X11WidgetsTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_Background.m_Fills = {{{0, 0, 400, 300}, Vela::Graphics::CRGBColor(0xD0, 0xD0, 0xD0)}};
        m_Editor.SetSize({400, 300});
        ASSERT_TRUE(m_Editor.CreatePlainViewInNativeParent(m_HostView));
        for (auto [box, top] : {std::pair{&m_First, kFirstTop}, std::pair{&m_Second, kSecondTop}})
        {
            box->SetPosition({kBoxLeft, top});
            box->SetSize({200, 23});
            ASSERT_TRUE(box->CreateInWidget(m_Editor));
        }
    }

    void ClickInParent(int x, int y) const
    {
        MovePointerInParent(x, y);
        Click();
    }

    // The keys, each pressed and released while the modifier (if any) is held.
    void Type(std::vector<KeySym> const& keys, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol)
            SetKey(modifier, true);
        for (KeySym const key : keys)
            PressKey(key);
        if (modifier != NoSymbol)
            SetKey(modifier, false);
    }

    // Whether a pixel of the box's text area on that row is dark: text is drawn there.
    bool ShowsTextOnRow(int top, int row) const
    {
        for (int x = kBoxLeft + 4; x < kBoxLeft + 196; ++x)
        {
            if ((ParentPixel(x, top + row) & 0xFFU) < 0x60U)
                return true;
        }
        return false;
    }

    CTestGraphics m_Background;
    CPlainWidget m_Editor{&m_Background};
    Vela::DataModel::CCaptureText m_FirstText{"Name"};
    Vela::DataModel::CCaptureText m_SecondText;
    CTextEditBoxBase m_First{m_FirstText};
    CTextEditBoxBase m_Second{m_SecondText};
};

TEST_F(TextEditBoxX11Test, TypingCopyingAndPastingBetweenTwoBoxesShowsOnTheDisplay)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return ShowsTextOnRow(kFirstTop, 12); }));
    EXPECT_EQ(Platform::Cocoa::kTextFieldEdgeColour, ParentPixel(kBoxLeft + 20, kFirstTop));

    // A click at the right of the first box takes the keys there, the caret after "Name".
    ClickInParent(kBoxLeft + 190, kFirstTop + 11);
    ASSERT_TRUE(
        RunUntilTrue([&] { return ParentPixel(kBoxLeft + 20, kFirstTop) == Platform::Cocoa::kFocusRingColour; }));
    Type({XK_space, XK_4, XK_4, XK_0, XK_space});
    Type({XK_h}, XK_Shift_L);
    Type({XK_z});
    ASSERT_TRUE(RunUntilTrue([&] { return std::string(m_FirstText.GetValue()) == "Name 440 Hz"; }));

    // Control-A and Control-C copy it all; a click into the second box and Control-V paste it.
    Type({XK_a, XK_c}, XK_Control_L);
    ClickInParent(kBoxLeft + 100, kSecondTop + 11);
    ASSERT_TRUE(
        RunUntilTrue([&] { return ParentPixel(kBoxLeft + 20, kSecondTop) == Platform::Cocoa::kFocusRingColour; }));
    Type({XK_v}, XK_Control_L);
    ASSERT_TRUE(RunUntilTrue([&] { return std::string(m_SecondText.GetValue()) == "Name 440 Hz"; }));
    EXPECT_FALSE(m_FirstText.IsCaptured());
    EXPECT_TRUE(m_SecondText.IsCaptured());

    // Shift-Left twice selects "Hz", shown in the highlight colour.
    Type({XK_Left, XK_Left}, XK_Shift_L);
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            std::size_t start = 0;
            std::size_t end = 0;
            return Platform::Cocoa::GetTextFieldSelection(m_Second.GetNativeView(), start, end) && start == 9 &&
                   end == 11;
        }));
    bool highlighted = false;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            for (int x = kBoxLeft + 4; x < kBoxLeft + 196 && !highlighted; ++x)
                highlighted = ParentPixel(x, kSecondTop + 5) == Platform::Cocoa::kTextSelectionColour;
            return highlighted;
        }));
    EXPECT_EQ(Platform::Cocoa::kTextFieldEdgeColour, ParentPixel(kBoxLeft + 20, kFirstTop));
    EXPECT_TRUE(ShowsTextOnRow(kFirstTop, 12));
    EXPECT_TRUE(ShowsTextOnRow(kSecondTop, 12));
    EXPECT_EQ(0xD0D0D0U, ParentPixel(kBoxLeft - 5, kFirstTop + 5));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-text-edit-box.png"));

    // Return ends the second box's session.
    Type({XK_Return});
    ASSERT_TRUE(RunUntilTrue([&] { return !m_SecondText.IsCaptured(); }));
    EXPECT_STREQ("Name 440 Hz", m_SecondText.GetValue());
}
}
}
}
