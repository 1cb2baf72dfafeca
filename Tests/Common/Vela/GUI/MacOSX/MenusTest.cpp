/*
 * Checks which index a pop-up menu answers, which commands run and who deletes what, with a
 * scripted user in place of a real one. A test fills a menu, queues an outcome with Choose or
 * Dismiss, opens the menu and reads the record of what was shown. One test switches the script to
 * input and has a run loop timer press keys instead. Actions carry counting commands, so their
 * runs and deletion can be seen from outside. Script and records belong to the window system, so
 * the fixture resets them around each test.
 */
#include "CTestWidget.h"
#include "CocoaTestObjects.h"
#include "TestCommands.h"

#include "Platform/Cocoa/MenuScript.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using namespace Vela::GUI;
using namespace Vela::GUI::Testing;
using Platform::ObjC::Object;
using Vela::Core::C2DPoint;
using Vela::DataModel::Objects::CAction;

// An index command that keeps every index it is run with.
class CIndexLog : public Vela::Core::TIArgCommand<int>
{
public:
    void Execute(int index) override { m_Indices.push_back(index); }
    std::vector<int> m_Indices;
};

// An action whose command counts its runs and reports its deletion with the action.
struct CCountedAction
{
    // The action gets its command with true, as its owner, so deleting the action deletes the
    // command too and sets m_Deleted.
    explicit CCountedAction(char const* name)
        : m_Command(new CRecordingCommand)
        , m_Action(new CAction(m_Command, true))
    {
        m_Action->GetWritableInfo().SetName(name);
        // The command keeps the address of this flag, so this object must stay in place and
        // outlive the action. Tests therefore declare it before the menus that may delete the
        // action.
        m_Command->m_Deleted = &m_Deleted;
    }
    // Neither pointer is freed here: a menu that was given the action as owned deletes it,
    // otherwise the test has to. m_Command must stay declared before m_Action, whose initialiser
    // reads it.
    CRecordingCommand* m_Command;
    CAction* m_Action;
    bool m_Deleted = false;
};

// Presses keys on the menu that holds the grab, one per pass of the event-tracking mode, as
// a user would while the menu tracks; Escape once they are spent, so no menu stays open.
class CMenuKeys
{
public:
    // The timer is the last member, so the system and the keys that Press reads are ready when it
    // is created. It is due at once and then every millisecond.
    CMenuKeys(Platform::Cocoa::CMemoryWindowSystem& system, std::vector<Platform::Cocoa::SpecialKey> keys)
        : m_System(system)
        , m_Keys(std::move(keys))
        , m_Timer(Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.001, Press, this))
    {
        // Added for the event-tracking mode alone, so no key is spent before a menu tracks.
        Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), m_Timer,
                                  Platform::Cocoa::NSEventTrackingRunLoopMode);
    }
    ~CMenuKeys()
    {
        // The timer carries this object's address, so it has to leave the run loop before the
        // object goes.
        Platform::Cocoa::RemoveTimer(Platform::Cocoa::GetCurrentRunLoop(), m_Timer,
                                     Platform::Cocoa::NSEventTrackingRunLoopMode);
        Platform::Cocoa::ReleaseTimer(m_Timer);
    }
    // A copy would share the timer, which still points at the first object, and release it a
    // second time.
    CMenuKeys(CMenuKeys const&) = delete;
    CMenuKeys& operator=(CMenuKeys const&) = delete;

    // Counts the scripted keys only; the Escapes that follow do not raise it.
    std::size_t GetPressed() const { return m_Next; }

private:
    static void Press(Platform::Cocoa::RunLoopTimer*, void* info)
    {
        auto* const self = static_cast<CMenuKeys*>(info);
        for (Platform::Cocoa::CMemorySurface* surface : self->m_System.GetTopLevelSurfaces())
        {
            // Without a visible surface holding the grab no key is used up, and the next firing
            // tries again. Otherwise the first such surface gets one key and the loop ends, as
            // that key may close the menu.
            if (!surface->IsVisible() || !surface->IsGrabbed())
                continue;
            Platform::Cocoa::InputRecord record;
            record.m_Kind = Platform::Cocoa::InputKind::KeyPress;
            // Input times never go back, whichever test delivered last.
            static double s_Time = 1.0e6;
            // Shared by all objects of the class, so the times go on rising: the first key gets
            // 1000001, the next 1000002.
            record.m_Time = s_Time += 1.0;
            record.m_Key =
                self->m_Next < self->m_Keys.size() ? self->m_Keys[self->m_Next++] : Platform::Cocoa::SpecialKey::Escape;
            surface->Deliver(record);
            return;
        }
    }

    Platform::Cocoa::CMemoryWindowSystem& m_System;
    std::vector<Platform::Cocoa::SpecialKey> m_Keys;
    std::size_t m_Next = 0;
    Platform::Cocoa::RunLoopTimer* m_Timer;
};

// Pop-ups open in the content view of a window whose top-left corner is at (100, 400) on the
// 900-pixel-high first screen.
class MenusTest : public Vela::GUI::Testing::CCocoaTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the reset already works through the inherited
        // m_WindowSystem.
        CCocoaTest::SetUp();
        m_WindowSystem->GetMenus().Reset();
    }
    void TearDown() override { m_WindowSystem->GetMenus().Reset(); }

    // The point is counted from the top left of the screen, so (150, 450) lies 50 to the right of
    // the window's left edge and 50 below its top.
    int Popup(CPopupMenu& menu) { return menu.PopupInNativeView(m_Window.GetContentView(), C2DPoint(150, 450)); }
    Platform::Cocoa::CMemoryMenuScript& Script() { return m_WindowSystem->GetMenus(); }
    // Needs an opening since the last reset, as back() requires an element.
    MenuRecord const& LastRecord() { return Script().GetRecords().back(); }

    // This rectangle counts from the bottom of the screen: the top edge is at 200 + 300 = 500,
    // which is 900 - 500 = 400 from the top.
    CTestWindow m_Window{MakeRect(100, 200, 400, 300)};
};

TEST_F(MenusTest, PopupOfFourTitlesAnswersTheChosenIndexAndMinusOneWhenDismissed)
{
    CPopupMenu menu;
    for (char const* title : {"MIDI Learn", "MIDI Unlearn", "Enable Automation", "Settings..."})
        menu.AddItem(title);
    // Indices start at 0, so 2 is the third title, "Enable Automation".
    Script().Choose({2});
    EXPECT_EQ(2, Popup(menu));
    // The answer of the first opening must not survive into the next one.
    Script().Dismiss();
    EXPECT_EQ(-1, Popup(menu));
    ASSERT_EQ(2u, Script().GetRecords().size());
    EXPECT_EQ(4u, LastRecord().m_Items.size());
    EXPECT_EQ("Enable Automation", LastRecord().m_Items[2].m_Title);
}

TEST_F(MenusTest, PopupOpensWithItsTopLeftCornerAtTheScreenPoint)
{
    CPopupMenu menu;
    menu.AddItem("One");
    Script().Dismiss();
    Popup(menu);
    ASSERT_EQ(1u, Script().GetRecords().size());
    EXPECT_EQ(150, LastRecord().m_Position.m_X);
    EXPECT_EQ(450, LastRecord().m_Position.m_Y);
}

TEST_F(MenusTest, PopupWithoutAViewInAWindowAnswersMinusOneAndOpensNothing)
{
    Object* const detached = Vela::GUI::Testing::CreatePlainView(MakeRect(0, 0, 50, 50));
    CPopupMenu menu;
    menu.AddItem("One");
    // With choices waiting, a menu that opened by mistake would answer 0 and leave a record, so it
    // could not pass for a refusal.
    Script().Choose({0});
    Script().Choose({0});
    EXPECT_EQ(-1, menu.PopupInNativeView(nullptr, C2DPoint(10, 10)));
    EXPECT_EQ(-1, menu.PopupInNativeView(detached, C2DPoint(10, 10)));
    EXPECT_EQ(-1, menu.Popup(nullptr, C2DPoint(10, 10)));
    EXPECT_TRUE(Script().GetRecords().empty());
    SendTo<void>(detached, "release");
}

TEST_F(MenusTest, PopupOfAWidgetOpensOnlyWhenItsViewIsInAWindow)
{
    Object* const detached = Vela::GUI::Testing::CreatePlainView(MakeRect(0, 0, 50, 50));
    // The widgets go before the view holding one of theirs.
    {
        Vela::GUI::Testing::CTestWidget shown;
        ASSERT_TRUE(shown.Create(m_Window.GetContentView(), Vela::Core::C2DRectangle(0, 0, 400, 300)));
        // Create is not called on this one, which leaves it without a native view.
        Vela::GUI::Testing::CTestWidget withoutView;
        Vela::GUI::Testing::CTestWidget withoutWindow;
        ASSERT_TRUE(withoutWindow.Create(detached, Vela::Core::C2DRectangle(0, 0, 50, 50)));
        struct Case
        {
            char const* m_Name;
            Vela::GUI::IWidget* m_Widget;
            int m_Answer;
            // The number of openings: 0 means that Popup gave up before showing a menu.
            std::size_t m_Records;
        };
        Case const cases[] = {
            {"shown", &shown, 0, 1},
            {"without a view", &withoutView, -1, 0},
            {"without a window", &withoutWindow, -1, 0},
            {"no widget", nullptr, -1, 0},
        };
        CPopupMenu menu;
        menu.AddItem("One");
        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.m_Name);
            // Drops the previous record, and the choice still waiting after a case that opened
            // nothing; otherwise the counts would add up over the cases.
            Script().Reset();
            Script().Choose({0});
            EXPECT_EQ(c.m_Answer, menu.Popup(c.m_Widget, C2DPoint(150, 450)));
            ASSERT_EQ(c.m_Records, Script().GetRecords().size());
            if (c.m_Records != 0)
            {
                EXPECT_EQ(150, LastRecord().m_Position.m_X);
                EXPECT_EQ(450, LastRecord().m_Position.m_Y);
            }
        }
    }
    SendTo<void>(detached, "release");
}

TEST_F(MenusTest, ItemsAreNumberedAcrossSeparators)
{
    CPopupMenu menu;
    EXPECT_EQ(0, menu.AddItem("First"));
    // The separator takes index 1 and moves "Last" to 2, so an answer matches the number that
    // AddItem returned.
    EXPECT_EQ(1, menu.AddSeparator());
    EXPECT_EQ(2, menu.AddItem("Last"));
    Script().Choose({2});
    EXPECT_EQ(2, Popup(menu));
    EXPECT_TRUE(LastRecord().m_Items[1].m_Separator);
}

TEST_F(MenusTest, CheckMarkStaysWhenAnotherItemIsChosen)
{
    CPopupMenu menu;
    menu.AddItem("Checked");
    menu.AddItem("Other");
    menu.SetItemChecked(0, true);
    // Neither 5 nor -1 names one of the two items; both calls have no effect and the menu works as
    // before.
    menu.SetItemChecked(5, true);
    menu.SetItemEnabled(-1, false);
    Script().Choose({1});
    EXPECT_EQ(1, Popup(menu));
    // The second opening is the one examined, because a mark moved by the first choice would show
    // only then.
    Script().Dismiss();
    Popup(menu);
    EXPECT_EQ(1, LastRecord().m_Items[0].m_State);
    EXPECT_EQ(0, LastRecord().m_Items[1].m_State);
}

TEST_F(MenusTest, CheckMarkStaysWhenTheUserChoosesAnotherItem)
{
    CPopupMenu menu;
    for (char const* title : {"Checked", "Other", "Last"})
        menu.AddItem(title);
    menu.SetItemChecked(0, true);
    // Has to be set before the opening: the answer then comes from the keys delivered while the
    // menu tracks, not from a queued choice.
    Script().SetInputDriven(true);
    using Platform::Cocoa::SpecialKey;
    // From no highlight, Down takes the first item and the next Down the second.
    CMenuKeys const keys(*m_WindowSystem, {SpecialKey::Down, SpecialKey::Down, SpecialKey::Return});
    EXPECT_EQ(1, Popup(menu));
    // All three keys were used, so the menu did not close early and the answer comes from Return.
    EXPECT_EQ(3u, keys.GetPressed());
    // Reads the native item directly, as the marks are wanted after the menu closed and a record
    // shows them as they were at an opening.
    auto const state = [&menu](std::int64_t index)
    { return SendTo<std::int64_t>(SendTo<Object*>(menu.GetNativeMenu(), "itemAtIndex:", index), "state"); };
    EXPECT_EQ(1, state(0));
    EXPECT_EQ(0, state(1));
}

TEST_F(MenusTest, ActionItemFollowsItsActionsEnabledState)
{
    CCountedAction counted("Randomize");
    CPopupMenu menu;
    EXPECT_EQ(0, menu.AddAction(counted.m_Action, true));

    // Changed after the item was added, so the item has to follow its action and not keep its
    // first state.
    counted.m_Action->SetEnabled(false);
    Script().Choose({0});
    EXPECT_EQ(-1, Popup(menu));
    EXPECT_FALSE(LastRecord().m_Items[0].m_Enabled);
    // The answer -1 alone could also mean a dismissal; the outcome shows that the disabled item
    // refused the choice.
    EXPECT_EQ(MenuOutcome::Refused, LastRecord().m_Outcome);

    counted.m_Action->SetEnabled(true);
    Script().Choose({0});
    EXPECT_EQ(0, Popup(menu));
    EXPECT_TRUE(LastRecord().m_Items[0].m_Enabled);
    EXPECT_EQ("Randomize", LastRecord().m_Items[0].m_Title);
    // One run for two attempts: the refused choice ran nothing.
    EXPECT_EQ(1, counted.m_Command->m_Runs);
}

TEST_F(MenusTest, ActionItemAddedDisabledOpensDisabled)
{
    CCountedAction counted("Off");
    counted.m_Action->SetEnabled(false);
    CPopupMenu menu;
    // The menu owns the action from here on, so the test does not delete it.
    menu.AddAction(counted.m_Action, true);
    Script().Dismiss();
    Popup(menu);
    EXPECT_FALSE(LastRecord().m_Items[0].m_Enabled);
}

TEST_F(MenusTest, SubMenuActionRunsThroughItsOwnMenuWhileThePopupAnswersMinusOne)
{
    CCountedAction inner("Inner");
    CCountedAction outer("Outer");
    // Created with new because the pop-up takes it over below and deletes it.
    auto* const subMenu = new CMenu("Presets");
    subMenu->AddItem("Plain");
    subMenu->AddAction(inner.m_Action, true);
    CPopupMenu menu;
    menu.AddAction(outer.m_Action, true);
    EXPECT_EQ(1, menu.AddSubMenu(subMenu, true));
    // A path through the menus: item 1 of the pop-up is "Presets", and item 1 in there is "Inner",
    // after "Plain" at 0.
    Script().Choose({1, 1});
    // Here -1 does not mean that nothing was chosen: the pop-up answers for its own items only,
    // and the choice shows in the run count of "Inner".
    EXPECT_EQ(-1, Popup(menu));
    EXPECT_EQ(1, inner.m_Command->m_Runs);
    EXPECT_EQ(0, outer.m_Command->m_Runs);
    EXPECT_EQ("Presets", LastRecord().m_Items[1].m_Title);
    EXPECT_TRUE(LastRecord().m_Items[1].m_HasSubmenu);
}

TEST_F(MenusTest, DeletingAMenuDeletesOnlyWhatItWasGivenAsOwned)
{
    CCountedAction owned("Owned");
    CCountedAction shared("Shared");
    CCountedAction inOwnedSubMenu("In owned");
    CCountedAction inSharedSubMenu("In shared");
    // A local object, so the pop-up may only get it with false. Being declared after
    // inSharedSubMenu, it goes first and deletes that action while the flag is still there.
    CMenu sharedSubMenu("Shared menu");
    sharedSubMenu.AddAction(inSharedSubMenu.m_Action, true);
    {
        auto* const ownedSubMenu = new CMenu("Owned menu");
        ownedSubMenu->AddAction(inOwnedSubMenu.m_Action, true);
        CPopupMenu menu;
        menu.AddAction(owned.m_Action, true);
        menu.AddAction(shared.m_Action, false);
        menu.AddSubMenu(ownedSubMenu, true);
        menu.AddSubMenu(&sharedSubMenu, false);
    }
    // The pop-up went with the inner scope. Ownership reaches two levels down: it deleted its
    // sub-menu, which deleted its own action.
    EXPECT_TRUE(owned.m_Deleted);
    EXPECT_TRUE(inOwnedSubMenu.m_Deleted);
    EXPECT_FALSE(shared.m_Deleted);
    EXPECT_FALSE(inSharedSubMenu.m_Deleted);
    // The shared action no longer reaches the deleted menu.
    shared.m_Action->SetEnabled(false);
    // Added with false, so deleting it is left to the test.
    delete shared.m_Action;
}

TEST_F(MenusTest, RemovedItemsStayShownAndRunNothing)
{
    CCountedAction counted("Removed");
    CPopupMenu popup;
    CMenu menu("Menu");
    // One action sits in two menus and neither owns it, so the single delete at the end is the
    // right one.
    popup.AddAction(counted.m_Action, false);
    menu.AddAction(counted.m_Action, false);
    popup.AddSubMenu(&menu, false);
    // Cuts the items off from their actions but leaves them in the native menu: the next opening
    // still shows two items, and item 0 is enabled although its action is not.
    popup.RemoveAllItems(true);
    // A change after the removal reaches no item.
    counted.m_Action->SetEnabled(false);

    Script().Choose({0});
    EXPECT_EQ(0, Popup(popup));
    EXPECT_TRUE(LastRecord().m_Items[0].m_Enabled);
    EXPECT_EQ(2u, LastRecord().m_Items.size());
    // The choice inside the sub-menu counts as chosen, yet the action does not run, so the removal
    // on the pop-up covers its sub-menu as well.
    Script().Choose({1, 0});
    EXPECT_EQ(-1, Popup(popup));
    EXPECT_EQ(MenuOutcome::Chosen, LastRecord().m_Outcome);
    EXPECT_EQ(0, counted.m_Command->m_Runs);
    // Both menus are still alive here, so they must not reach for the action when they are
    // destroyed.
    delete counted.m_Action;
}

TEST_F(MenusTest, ItemTargetReportsTheIndexInItsOwnMenuOnly)
{
    CMenu menu("Own");
    CMenu other("Other");
    for (char const* title : {"A", "B", "C"})
    {
        menu.AddItem(title);
        other.AddItem(title);
    }
    CIndexLog log;
    Object* const target = CPopupMenu::CreateItemTarget(&log, menu.GetNativeMenu());
    ASSERT_NE(nullptr, target);
    Platform::ObjC::Selector const selected = Platform::ObjC::RegisterSelector("menuItemSelected:");
    // Sends by hand the message a chosen item would send, with that item as the sender.
    Platform::ObjC::Send<void>(target, selected,
                               SendTo<Object*>(menu.GetNativeMenu(), "itemAtIndex:", std::int64_t{2}));
    // The sender is item 0 of a menu this target does not serve, so the command gets -1 and not 0.
    Platform::ObjC::Send<void>(target, selected,
                               SendTo<Object*>(other.GetNativeMenu(), "itemAtIndex:", std::int64_t{0}));
    EXPECT_EQ((std::vector<int>{2, -1}), log.m_Indices);

    // Without a menu, then without a command, the target ignores its messages.
    CPopupMenu::SetItemTargetMenu(target, nullptr);
    Platform::ObjC::Send<void>(target, selected,
                               SendTo<Object*>(menu.GetNativeMenu(), "itemAtIndex:", std::int64_t{0}));
    Object* const withoutCommand = CPopupMenu::CreateItemTarget(nullptr, menu.GetNativeMenu());
    Platform::ObjC::Send<void>(withoutCommand, selected,
                               SendTo<Object*>(menu.GetNativeMenu(), "itemAtIndex:", std::int64_t{0}));
    // Still the two entries from above, as neither of the last messages added one.
    EXPECT_EQ(2u, log.m_Indices.size());
    EXPECT_EQ(CPopupMenu::GetItemTargetClass(), Platform::ObjC::GetObjectClass(target));
    // The test created both targets and gives up its reference to each.
    SendTo<void>(target, "release");
    SendTo<void>(withoutCommand, "release");
}

TEST_F(MenusTest, MenuTitleIsKept)
{
    // A letter outside ASCII shows that the title comes back with its encoding intact.
    CMenu menu("Présets");
    EXPECT_STREQ("Présets", menu.GetTitle());
    CPopupMenu popup;
    // Without a title the answer is an empty string and not null, which EXPECT_STREQ tells apart.
    EXPECT_STREQ("", popup.GetTitle());
}
}
}
