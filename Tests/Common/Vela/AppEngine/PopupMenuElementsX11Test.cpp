/*
 * Shows a skin in a real X11 window, opens its context menu at the pointer and clicks an item as a
 * user would. One callback starts the menu; the other looks for its window, checks the drawn check
 * marks and clicks. The clicked item's action must then reach a fake opener with the address given
 * in the skin.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Support/CFakeOpener.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa::Testing;

// A skin's context menu in an editor under Xvfb: the user sees it at the pointer, with the
// check marks of its parameters, and clicks an item that runs a skin action.
class PopupMenuElementsX11Test : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
};

TEST_F(PopupMenuElementsX11Test, TheSkinsMenuShowsAtThePointerWithItsChecksAndRunsTheClickedItem)
{
    if (!IsReady())
        return;
    // In place before the skin is loaded, so that the click's OpenUrl action finds it.
    Vela::Testing::CFakeOpener opener;
    std::string const path = m_Folder / "skin.xml";
    // EXPOSED_OBJECTS names "menu.Popup", which gives the menu its popup action without a
    // reference added in code. The second item has no name of its own, only its action.
    Vela::Testing::WriteFileText(path, "<SKIN width='200' height='120' background_color='#208080'>"
                                       "<PARAM id='on' type='boolean' default='1'/>"
                                       "<EXPOSED_OBJECTS object_ids='menu.Popup'/>"
                                       "<POPUP_MENU id='menu' name='Context'>"
                                       "<MENU_ITEM name='Plain'/>"
                                       "<MENU_ITEM action_id='site'/>"
                                       "<MENU_ITEM name='Checked' checked_param_id='on'/>"
                                       "</POPUP_MENU>"
                                       "<ACTION type='OpenUrl' id='site' name='Visit' url='https://a.example/'/>"
                                       "</SKIN>");
    // Declared before the skin window created in it, so it is destroyed after that window.
    Vela::GUI::CIsolationWidget isolation;
    isolation.SetSize({400, 300});
    ASSERT_TRUE(isolation.CreateInNativeParent(m_HostView));
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(window.Create(isolation, path.c_str(), true));
    auto* const popup = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
        window.GetSkinData().GetModel().GetAllObjects(), "menu.Popup", false);
    ASSERT_NE(nullptr, popup);

    // A point 60 right of and 50 below the parent's corner, which lies inside the 200 by 120 skin.
    int const x = kParentLeft + 60;
    int const y = kParentTop + 50;
    MovePointer(x, y);
    RunWhileMenuTracks([&] { popup->Execute(); },
                       [&]
                       {
                           Window const menuWindow = FindMenuWindowAt(x, y);
                           // The menu's window may not be there yet; returning false leaves the
                           // work to a later call.
                           if (menuWindow == None)
                               return false;
                           // Dark pixels in the check mark's column of a row.
                           EXPECT_EQ(0, CountDarkPixels(menuWindow, 0, 4, 20));
                           EXPECT_EQ(0, CountDarkPixels(menuWindow, 1, 4, 20));
                           // Only the third row has a checked parameter. A lower bound is enough:
                           // the mark must be visible, its exact shape is not tested.
                           EXPECT_GT(CountDarkPixels(menuWindow, 2, 4, 20), 4);
                           EXPECT_TRUE(
                               m_Host->WritePicture(menuWindow, testing::TempDir() + "x11-skin-popup-menu.png"));
                           // The menu's top is at the pointer, so the middle of a row plus one row
                           // height is the second row, whose action opens the address. The click
                           // comes last, after the checks that need the menu's window.
                           MovePointer(x + 30, y + kRowMiddle + kRowHeight);
                           Click();
                           return true;
                       });
    std::vector<Vela::Testing::CFakeOpener::Call> const calls = opener.WaitForCalls(1);
    // Fatal, because calls[0] must not be read from an empty list; it also rules out a second
    // opening.
    ASSERT_EQ(1U, calls.size());
    EXPECT_EQ(std::vector<std::string>{"https://a.example/"}, calls[0].arguments);
}
}
}
