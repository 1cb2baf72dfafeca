/*
 * Builds a small settings panel out of native buttons, a check box and a pop-up button, then
 * checks single pixels of what the X server shows. Controls are added and put into their states
 * first. The test then runs passes until one known pixel has its colour, which tells that the
 * panel is drawn, and only after that compares the other points, each read once.
 */
#include "AppKitTestViews.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/Foundation.h"
#include "X11PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An editor open in the test host's parent window holding a panel of 400 by 300 with the
// settings pages' native controls.
class X11ButtonTest : public X11PanelTest
{
protected:
    // A control of the AppKit class, its top left at (x, y) of the panel.
    Object* Add(char const* className, char const* title, int x, int y, int width, int height)
    {
        // The panel counts y from its bottom, the callers from its top: a control at y 20 with
        // height 25 gets the frame origin 300 - 20 - 25 = 255. The panel retains its subview, so
        // the reference made here is released and the caller gets a borrowed pointer.
        Object* const control = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass(className)),
                                              Sel("initWithFrame:"), MakeRect(x, 300 - y - height, width, height));
        Send<void>(m_Panel, Sel("addSubview:"), control);
        ReleaseObject(control);
        Object* const text = CreateString(title);
        Send<void>(control, Sel(className == std::string("NSPopUpButton") ? "addItemWithTitle:" : "setTitle:"), text);
        ReleaseObject(text);
        return control;
    }
};

TEST_F(X11ButtonTest, PushButtonsACheckBoxAndAPopUpButtonShowOnTheScreen)
{
    Object* const ok = Add("NSButton", "Ok", 20, 20, 80, 25);
    Add("NSButton", "Cancel", 110, 20, 80, 25);
    Send<void>(m_Window, Sel("setDefaultButtonCell:"), Send<Object*>(ok, Sel("cell")));
    Object* const box = Add("NSButton", "Learn", 20, 60, 120, 18);
    Send<void>(box, Sel("setButtonType:"), NSButtonTypeSwitch);
    Send<void>(box, Sel("setState:"), NSControlStateValueOn);
    Object* const learn = Add("NSButton", "Learn", 150, 57, 80, 25);
    Send<void>(learn, Sel("setButtonType:"), NSButtonTypePushOnPushOff);
    Send<void>(learn, Sel("setState:"), NSControlStateValueOn);
    Object* const channels = Add("NSPopUpButton", "Channel 1", 20, 100, 140, 25);
    for (char const* title : {"Channel 2", "Channel 3"})
    {
        Object* const text = CreateString(title);
        Send<void>(channels, Sel("addItemWithTitle:"), text);
        ReleaseObject(text);
    }
    Send<void>(channels, Sel("selectItemAtIndex:"), std::int64_t{1});
    Send<ObjCBool>(m_Window, Sel("makeFirstResponder:"), channels);
    Object* const disabled = Add("NSButton", "Disabled", 180, 100, 80, 25);
    Send<void>(disabled, Sel("setEnabled:"), false);

    Window panel = 0;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            // The embedded window appears and is painted during the passes, so both are polled.
            // The point (115, 25) lies in the Cancel button, which spans x 110 to 190 and y 20 to
            // 45.
            std::vector<Window> const children = m_Host->GetChildren(m_Host->GetParent());
            panel = children.size() == 1 ? children[0] : 0;
            return panel != 0 && m_Host->ReadPixel(panel, 115, 25) == kButtonFaceColour;
        }));
    struct Case
    {
        char const* name;
        int x;
        int y;
        std::uint32_t colour;
    };
    // Points count from the panel window's top left, as in Add: (155, 62) is 5 pixels inside the
    // button placed at (150, 57).
    Case const cases[] = {
        {"default button's face", 25, 25, kButtonAccentColour},    {"other button's face", 115, 25, kButtonFaceColour},
        {"other button's edge", 150, 22, kButtonEdgeColour},       {"check box on", 24, 64, kButtonAccentColour},
        {"push on/off while on", 155, 62, kButtonPressedColour},   {"pop-up button's face", 25, 105, kButtonFaceColour},
        {"pop-up button's focus ring", 80, 100, kFocusRingColour}, {"pop-up button's arrow", 148, 111, 0x000000},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.colour, m_Host->ReadPixel(panel, c.x, c.y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-buttons.png"));
}
}
}
}
