/*
 * Pops up a context menu over an editor's view on an X display, then looks at it and clicks it as
 * a user would. The popup call returns only when the menu stops tracking, so the checks and the
 * click run as a step while it tracks, and the clicked item's index comes back as the popup's
 * result. The fixture first adds a view of its own to the host and waits for the host's window,
 * since the menu needs a view to open in.
 */
#include "Vela/GUI/MacOSX/CPopupMenu.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestCommands.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa::Testing;
using Platform::ObjC::Object;
using Vela::GUI::OSXGUIUtils::SendNamed;

// A context menu of the framework popped up in an editor under Xvfb: the user sees it at the
// pointer and clicks an item, the way the plug-in's context menus are used.
class CPopupMenuX11Test : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (m_HostView == nullptr)
            return;
        m_View = SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")),
                                    Vela::GUI::Selectors::kInitWithFrame, Platform::ObjC::Rect{{0, 0}, {400, 300}});
        SendNamed<void>(m_HostView, Vela::GUI::Selectors::kAddSubview, m_View);
        // The host view retains its subview, so the reference from creation is given up here, and
        // m_View stays valid only as long as the host view keeps it.
        SendNamed<void>(m_View, Vela::GUI::Selectors::kRelease);
        ASSERT_TRUE(RunUntilTrue([this] { return m_Host->GetChildren(m_Host->GetParent()).size() == 1; }));
    }

    int PopUpWhile(Vela::GUI::CPopupMenu& menu, int x, int y, std::function<bool()> step)
    {
        // No item has this index, so a popup that never answered cannot pass for a click.
        int result = -1;
        // The step is asked again until it answers true, so it can answer false while the menu is
        // not there yet.
        RunWhileMenuTracks([&] { result = menu.PopupInNativeView(m_View, Vela::Core::C2DPoint(x, y)); },
                           std::move(step));
        return result;
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Object* m_View = nullptr;
};

TEST_F(CPopupMenuX11Test, ContextMenuOpensAtThePointShowingItsStatesAndAClickAnswersTheItem)
{
    if (!IsReady())
        return;
    auto* const command = new Vela::GUI::Testing::CRecordingCommand;
    auto* const automation = new Vela::DataModel::Objects::CAction(command, true);
    automation->GetWritableInfo().SetName("Enable Automation");
    auto* const skins = new Vela::GUI::CMenu("Skins");
    skins->AddItem("Default");
    Vela::GUI::CPopupMenu menu;
    menu.AddItem("MIDI Learn");
    menu.AddItem("MIDI Unlearn");
    menu.AddAction(automation, true);
    menu.AddSeparator();
    menu.AddSubMenu(skins, true);
    menu.SetItemChecked(0, true);
    // Disabled only after it was added, so the grey title shows that the menu follows its action's
    // state.
    automation->SetEnabled(false);

    // The same pair of coordinates serves the pointer, the popup and the search for the menu's
    // window.
    int const x = kParentLeft + 60;
    int const y = kParentTop + 50;
    // Up and to the left of the point, so the pointer rests on no item when the menu opens.
    MovePointer(x - 20, y - 20);
    int const result =
        PopUpWhile(menu, x, y,
                   [&]
                   {
                       Window const menuWindow = FindMenuWindowAt(x, y);
                       if (menuWindow == None)
                           return false;
                       // A check mark beside the first title only; the disabled action's title is grey.
                       EXPECT_GT(CountDarkPixels(menuWindow, 0, 4, 20), 4);
                       EXPECT_EQ(0, CountDarkPixels(menuWindow, 1, 4, 20));
                       // Dark text in an enabled row gives meaning to the zero expected for the
                       // disabled row below.
                       EXPECT_GT(CountDarkPixels(menuWindow, 1, 20, 100), 20);
                       EXPECT_EQ(0, CountDarkPixels(menuWindow, 2, 20, 100));
                       EXPECT_TRUE(m_Host->WritePicture(menuWindow, testing::TempDir() + "x11-popup-menu.png"));
                       // One row height below the middle of row 0 is the middle of row 1, "MIDI
                       // Unlearn", hence the answer 1.
                       MovePointer(x + 30, y + kRowMiddle + kRowHeight);
                       Click();
                       return true;
                   });
    EXPECT_EQ(1, result);
    // The click was on another item, so the action's command must not have run.
    EXPECT_EQ(0, command->m_Runs);
    // The check mark set on item 0 must still be on the native item after the menu has closed.
    EXPECT_EQ(Platform::Cocoa::NSControlStateValueOn,
              SendNamed<std::int64_t>(
                  SendNamed<Object*>(menu.GetNativeMenu(), Vela::GUI::Selectors::kItemAtIndex, std::int64_t{0}),
                  Vela::GUI::Selectors::kState));
}
}
}
