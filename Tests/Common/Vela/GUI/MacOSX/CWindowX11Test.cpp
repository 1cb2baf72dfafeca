#include "Vela/GUI/MacOSX/CWindow.h"

#include "CTestGraphicsWidget.h"
#include "TestCommands.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/CRGBColor.h"
#include "WindowTestObjects.h"

// Last: Xlib's macros would rename the framework's names.
#include "X11WidgetsTest.h"

#include <algorithm>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::uint32_t constexpr kPanelGreen = 0x2E7D32U;
std::uint32_t constexpr kButtonBlue = 0x1565C0U;

// An editor open in the test host, over which dialogs run.
class CWindowX11Test : public X11WidgetsTest
{
};

// A settings dialog: a green panel with a blue button at its bottom right, run modally over
// the editor until the user closes it through the window manager.
TEST_F(CWindowX11Test, AModalDialogTakesTheFocusEndsOnTheWindowManagersCloseAndGivesTheFocusBack)
{
    if (!IsReady())
        return;
    FocusHost();
    ASSERT_TRUE(RunUntilTrue([&] { return m_Host->GetFocus() == m_Host->GetTopLevel(); }));

    Log log;
    CTestDialog dialog(log);
    dialog.SetTitle("Chorus settings");
    dialog.SetPosition({200, 150});
    dialog.SetSize({240, 160});
    ASSERT_TRUE(dialog.CreateInNativeParent(m_Window));
    CTestGraphics graphics;
    graphics.m_Fills = {{{0, 0, 240, 160}, CRGBColor(0x2E, 0x7D, 0x32)},
                        {{150, 120, 80, 28}, CRGBColor(0x15, 0x65, 0xC0)}};
    CTestGraphicsWidget panel(&graphics);
    panel.SetSize({240, 160});
    ASSERT_TRUE(panel.CreateInWindow(dialog));

    // What the user sees and does while the dialog runs: once it shows with the keyboard
    // focus, its picture is taken and the window manager asks to close it.
    Window ours = None;
    bool closeSent = false;
    int ticks = 0;
    CRecordingCommand user;
    user.m_Hook = [&]
    {
        std::vector<Window> const windows = GetOurTopLevels();
        ours = windows.size() == 1 ? windows[0] : None;
        bool const ready =
            ours != None && m_Host->GetFocus() == ours && m_Host->ReadPixel(ours, 200, 140) == kButtonBlue;
        if (++ticks > 150 || (ready && closeSent))
        {
            // The close request did not end the run, or the dialog never showed.
            dialog.GetTimerProvider().RemoveTimer(&user, false);
            dialog.Destroy();
            return;
        }
        if (!ready || closeSent)
            return;
        EXPECT_EQ(kPanelGreen, m_Host->ReadPixel(ours, 10, 10));
        EXPECT_EQ(kPanelGreen, m_Host->ReadPixel(ours, 149, 140));
        EXPECT_EQ(kButtonBlue, m_Host->ReadPixel(ours, 150, 120));
        EXPECT_EQ(kButtonBlue, m_Host->ReadPixel(ours, 229, 147));
        EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-modal-dialog.png"));
        m_Host->RequestClose(ours);
        closeSent = true;
        dialog.GetTimerProvider().RemoveTimer(&user, false);
    };
    dialog.GetTimerProvider().AddTimer(20, &user);
    log.clear();
    dialog.RunModal();

    EXPECT_TRUE(closeSent);
    EXPECT_FALSE(dialog.IsCreated());
    log.erase(std::remove(log.begin(), log.end(), "focus"), log.end());
    EXPECT_EQ((Log{"closed", "destroyed", "detached"}), log);
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->GetFocus() == m_Host->GetTopLevel(); }));
    EXPECT_TRUE(GetOurTopLevels().empty());
    EXPECT_TRUE(Platform::Cocoa::Testing::GetX11Log().empty());
}
}
}
}
