#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"

#include "../TestCommands.h"
#include "../Widgets/WidgetsTestObjects.h"
#include "DropDownDialogTestObjects.h"
#include "Platform/Cocoa/Button.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <initializer_list>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::C2DRectangle;

// An editor open in the test host, over which the drop-down dialog runs.
class CDropDownDialogX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    void Type(std::initializer_list<KeySym> keys)
    {
        for (KeySym const key : keys)
        {
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
            XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        }
        XSync(m_Display, False);
    }

    // The mapped override-redirect windows: pop-up menus, ours among them.
    std::vector<Window> GetShownPopUps() const
    {
        std::vector<Window> shown;
        for (Window const window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes const attributes = m_Host->GetAttributes(window);
            if (attributes.override_redirect != False && attributes.map_state == IsViewable)
                shown.push_back(window);
        }
        return shown;
    }

    // The pixels of the rectangle of the window darker than mid-grey.
    int CountDarkPixels(Window window, C2DRectangle const& rect) const
    {
        int dark = 0;
        for (int y = rect.GetY(); y < rect.GetY() + rect.GetHeight(); ++y)
        {
            for (int x = rect.GetX(); x < rect.GetX() + rect.GetWidth(); ++x)
                dark += (m_Host->ReadPixel(window, x, y) & 0xFFU) < 0x80U ? 1 : 0;
        }
        return dark;
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};

// The VST 2 host's shell choice: the user sees the message, the list with the first plug-in and
// the two buttons, picks the second plug-in with the keyboard and confirms with Return.
TEST_F(CDropDownDialogX11Test, TheUserPicksAnEntryWithTheKeyboardAndConfirmsWithReturn)
{
    if (!IsReady())
        return;
    CPlainWidget editor;
    editor.SetSize({400, 300});
    ASSERT_TRUE(editor.CreatePlainViewInNativeParent(m_HostView));
    Dialogs::CDropDownDialog dialog;
    dialog.SetTitle("VST Plug-In Shell - Select");
    dialog.SetMessage("Please select the plug-in to insert:");
    for (char const* const entry : {"Chorus (Stereo)", "Chorus (Mono)", "Flanger"})
        dialog.AddItem(entry);
    ASSERT_TRUE(dialog.CreateInWidget(editor));

    enum class EStep
    {
        Showing,
        Opening,
        Choosing,
        Confirming,
    };
    EStep step = EStep::Showing;
    // What other tests of the process left on the display before the list opens.
    std::size_t popUps = 0;
    int ticks = 0;
    CRecordingCommand user;
    user.m_Hook = [&]
    {
        std::vector<Window> const windows = GetOurTopLevels();
        Window const ours = windows.size() == 1 ? windows[0] : None;
        CDropDownDialogContent const content = ReadDropDownDialogContent(dialog);
        if (++ticks > 150 || content.m_List == nullptr)
        {
            // The dialog never showed, or the user's keys did not reach it.
            dialog.GetTimerProvider().RemoveTimer(&user, false);
            dialog.Destroy();
            return;
        }
        C2DRectangle const ok = GetWidgetRect(*content.m_Ok);
        C2DRectangle const cancel = GetWidgetRect(*content.m_Cancel);
        C2DRectangle const list = GetWidgetRect(*content.m_List);
        if (step == EStep::Showing && ours != None && m_Host->GetFocus() == ours &&
            m_Host->ReadPixel(ours, ok.GetX() + 5, ok.GetY() + 5) == Platform::Cocoa::kButtonAccentColour &&
            m_Host->ReadPixel(ours, list.GetX() + 1, list.GetY() + 12) == Platform::Cocoa::kFocusRingColour)
        {
            // The default button in the accent colour, the plain one white, the list white
            // with its focus ring and the first entry's title, the message in dark text.
            EXPECT_EQ(Platform::Cocoa::kButtonFaceColour,
                      m_Host->ReadPixel(ours, cancel.GetX() + 5, cancel.GetY() + 5));
            EXPECT_EQ(Platform::Cocoa::kButtonFaceColour, m_Host->ReadPixel(ours, list.GetX() + 5, list.GetY() + 5));
            EXPECT_GT(CountDarkPixels(ours, GetWidgetRect(*content.m_Label)), 50);
            EXPECT_GT(CountDarkPixels(ours, {list.GetX() + 10, list.GetY() + 5, 60, 15}), 20);
            EXPECT_TRUE(
                m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-drop-down-dialog.png"));
            // Space opens the list with the first entry over the list, under the pointer, whatever
            // earlier tests left: a pointer elsewhere would take the menu's highlight away.
            Vela::Core::C2DPoint const origin = dialog.GetPosition();
            XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), origin.GetX() + list.GetX() + 20,
                                 origin.GetY() + list.GetY() + list.GetHeight() / 2, CurrentTime);
            popUps = GetShownPopUps().size();
            Type({XK_space});
            step = EStep::Opening;
        }
        else if (step == EStep::Opening && GetShownPopUps().size() > popUps)
        {
            // The menu tracks the keys: Down and Return choose the second entry.
            Type({XK_Down, XK_Return});
            step = EStep::Choosing;
        }
        else if (step == EStep::Choosing && content.m_List->GetSelectedIndex() == 1 &&
                 GetShownPopUps().size() == popUps &&
                 CountDarkPixels(ours, {list.GetX() + 10, list.GetY() + 5, 60, 15}) > 20)
        {
            EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display),
                                             testing::TempDir() + "x11-drop-down-dialog-chosen.png"));
            Type({XK_Return});
            step = EStep::Confirming;
        }
    };
    dialog.GetTimerProvider().AddTimer(20, &user);
    int index = 99;
    bool const confirmed = dialog.Run(index);
    dialog.GetTimerProvider().RemoveTimer(&user, false);

    EXPECT_EQ(EStep::Confirming, step);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(1, index);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_TRUE(Platform::Cocoa::Testing::GetX11Log().empty());
}
}
}
}
