/*
 * Checks what becomes of a pop-up menu when a script, and not a user, answers it. A test queues
 * answers with Choose or Dismiss, opens a menu through PopUpMenu, a pop-up cell or BeginPopUpMenu,
 * then compares the record left behind with the items that sent their action. The answer has to be
 * queued before the menu looks for it: before the opening call for a blocking menu, before the
 * next run loop pass for an asynchronous one. The fixture builds one menu, whose item order the
 * index paths and expected offsets rely on.
 */
#include "MenuTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

// A titled window with its top-left corner at (300, 200) on the screen, 400 by 300, holding a
// flipped popper view that fills it; menus answered by the in-memory window system's script.
class MenuScriptTest : public ::testing::Test
{
protected:
    // The order in which items are added fixes their indexes: the separator takes index 1, so
    // "Enable Automation" is 2 and "Skins" is 4. Adding an item in the middle would shift the
    // paths and row offsets the tests spell out.
    void SetUp() override
    {
        m_System = &GetTestWindowSystem();
        m_System->GetMenus().Reset();
        // Screen coordinates count up from the bottom, so a window 300 high whose top is 200 below
        // the screen's top has its origin at kScreenHeight - 500.
        m_Window = CreateWindow(MakeRect(300, kScreenHeight - 200 - 300, 400, 300));
        m_View = CreatePopperView(m_Popper, MakeRect(0, 0, 400, 300));
        Send<void>(m_Window, Sel("setContentView:"), m_View);
        // The window holds its content view from here on, so m_View is a borrowed pointer, good
        // only while the window lives.
        ReleaseObject(m_View);
        m_Target = CreateMenuTarget(m_Chosen);
        m_Menu = CreateMenu();
        m_Items.push_back(AddItem(m_Menu, "MIDI Learn", m_Target));
        m_Items.push_back(AddSeparator(m_Menu));
        m_Items.push_back(AddItem(m_Menu, "Enable Automation", m_Target));
        // back() is the item just added, so its state has to be set before the next push_back.
        Send<void>(m_Items.back(), Sel("setState:"), Platform::Cocoa::NSControlStateValueOn);
        m_Items.push_back(AddItem(m_Menu, "Disabled", m_Target));
        Send<void>(m_Items.back(), Sel("setEnabled:"), Platform::ObjC::kNo);
        Object* const submenu = CreateMenu();
        m_Items.push_back(AddSubmenu(m_Menu, "Skins", submenu));
        m_SubItem = AddItem(submenu, "Dark", m_Target);
        AddItem(submenu, "Light", nullptr);
        ReleaseObject(submenu);
    }

    // Releases what SetUp still owns. The view, the items and the sub-menu are left out because
    // their holders keep them.
    void TearDown() override
    {
        ReleaseObject(m_Menu);
        ReleaseObject(m_Target);
        Send<void>(m_Window, Sel("close"));
        // A test may end with a queued answer unused, as after a cancel, so the menus are reset on
        // the way out as well as in SetUp.
        m_System->GetMenus().Reset();
    }

    // This is the live list, not a copy: a reference to one of its elements must not be kept
    // across the opening of another menu.
    std::vector<MenuRecord> const& GetRecords() const { return m_System->GetMenus().GetRecords(); }

    Platform::Cocoa::CMemoryWindowSystem* m_System = nullptr;
    Object* m_Window = nullptr;
    Object* m_View = nullptr;
    PopperProbe m_Popper;
    // Collects the items whose action reached m_Target, in order; a test that runs several cases
    // clears it between them.
    TargetProbe m_Chosen;
    Object* m_Target = nullptr;
    Object* m_Menu = nullptr;
    // MIDI Learn, a separator, Enable Automation (checked), Disabled, Skins (Dark, Light).
    std::vector<Object*> m_Items;
    // "Dark", reached by the path {4, 0}.
    Object* m_SubItem = nullptr;
};

TEST_F(MenuScriptTest, ARecordShowsTheItemsAsTheyWereSetAndWhereTheMenuOpened)
{
    m_System->GetMenus().Dismiss();
    PopUpMenu(m_Menu, m_View, MakeRect(30, 40, 10, 10));
    ASSERT_EQ(1U, GetRecords().size());
    MenuRecord const& record = GetRecords()[0];
    EXPECT_EQ(MenuOutcome::Dismissed, record.m_Outcome);
    // The window's left edge at 300 plus the frame's 30 gives 330. The view is flipped, so the
    // frame's 40 counts down from the window's top at 200 and gives 240.
    EXPECT_EQ(330, record.m_Position.m_X);
    EXPECT_EQ(240, record.m_Position.m_Y);
    struct Expected
    {
        char const* m_Title;
        bool m_Separator;
        bool m_Enabled;
        std::int64_t m_State;
        std::size_t m_SubmenuItems;
    };
    // A separator is expected to be recorded as disabled and untitled, and the checked item with
    // state 1.
    Expected const expected[] = {
        {"MIDI Learn", false, true, 0, 0}, {"", true, false, 0, 0},      {"Enable Automation", false, true, 1, 0},
        {"Disabled", false, false, 0, 0},  {"Skins", false, true, 0, 2},
    };
    // The loop below indexes the record by the expected count, so a differing size has to stop the
    // test here.
    ASSERT_EQ(std::size(expected), record.m_Items.size());
    for (std::size_t index = 0; index < std::size(expected); ++index)
    {
        SCOPED_TRACE(index);
        MenuItemRecord const& item = record.m_Items[index];
        EXPECT_EQ(expected[index].m_Title, item.m_Title);
        EXPECT_EQ(expected[index].m_Separator, item.m_Separator);
        EXPECT_EQ(expected[index].m_Enabled, item.m_Enabled);
        EXPECT_EQ(expected[index].m_State, item.m_State);
        EXPECT_EQ(expected[index].m_SubmenuItems != 0, item.m_HasSubmenu);
        EXPECT_EQ(expected[index].m_SubmenuItems, item.m_Submenu.size());
    }
    EXPECT_EQ("Light", record.m_Items[4].m_Submenu[1].m_Title);
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
}

TEST_F(MenuScriptTest, AScriptedChoiceSendsTheItemsActionOnlyWhenTheUserCouldChooseIt)
{
    struct Case
    {
        char const* m_Name;
        // One index per menu level, from the outermost inwards: {4, 0} goes through "Skins" to
        // "Dark".
        std::vector<int> m_Path;
        MenuOutcome m_Outcome;
        Object* m_Sender;
    };
    Case const cases[] = {
        {"a titled item", {2}, MenuOutcome::Chosen, m_Items[2]},
        {"an item of the sub-menu", {4, 0}, MenuOutcome::Chosen, m_SubItem},
        {"a disabled item", {3}, MenuOutcome::Refused, nullptr},
        {"a separator", {1}, MenuOutcome::Refused, nullptr},
        {"an item with a sub-menu", {4}, MenuOutcome::Refused, nullptr},
        {"a missing index", {9}, MenuOutcome::Refused, nullptr},
        {"a negative index", {-1}, MenuOutcome::Refused, nullptr},
        {"past an item without a sub-menu", {0, 0}, MenuOutcome::Refused, nullptr},
        {"an empty path", {}, MenuOutcome::Refused, nullptr},
        // Without a target, a chosen item sends nothing.
        {"an item without target", {4, 1}, MenuOutcome::Chosen, nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_System->GetMenus().Reset();
        m_Chosen.m_Senders.clear();
        m_System->GetMenus().Choose(c.m_Path);
        PopUpMenu(m_Menu, m_View, MakeRect(30, 40, 10, 10));
        ASSERT_EQ(1U, GetRecords().size());
        EXPECT_EQ(c.m_Outcome, GetRecords()[0].m_Outcome);
        // The record keeps the path as scripted, even when it was refused or leads nowhere.
        EXPECT_EQ(c.m_Path, GetRecords()[0].m_Path);
        // A null sender stands for an empty list, not for a list holding null.
        EXPECT_EQ(c.m_Sender == nullptr ? std::vector<Object*>{} : std::vector<Object*>{c.m_Sender},
                  m_Chosen.m_Senders);
    }
    // Choosing changes no state.
    EXPECT_EQ(Platform::Cocoa::NSControlStateValueOn, Send<std::int64_t>(m_Items[2], Sel("state")));
}

// One answer is queued for two menus. The first uses it up; the second returns without blocking,
// is recorded as Unscripted and sends no action, so the senders still hold one item.
TEST_F(MenuScriptTest, AMenuWithoutEntryLeftIsDismissedAtOnceAndFlagged)
{
    m_System->GetMenus().Choose({0});
    PopUpMenu(m_Menu, m_View, MakeRect(30, 40, 10, 10));
    PopUpMenu(m_Menu, m_View, MakeRect(30, 40, 10, 10));
    ASSERT_EQ(2U, GetRecords().size());
    EXPECT_EQ(MenuOutcome::Chosen, GetRecords()[0].m_Outcome);
    EXPECT_EQ(MenuOutcome::Unscripted, GetRecords()[1].m_Outcome);
    EXPECT_EQ(std::vector<Object*>{m_Items[0]}, m_Chosen.m_Senders);
}

TEST_F(MenuScriptTest, TheMenuOpensWithTheSelectedItemOverTheFrameAndStaysOnTheScreen)
{
    // The menu is 105 pixels high: four titled rows, a separator and the margins.
    int constexpr kHeight = 4 + 4 * 22 + 9 + 4;
    struct Case
    {
        char const* m_Name;
        Point m_WindowOrigin;
        Rect m_Frame;
        std::int64_t m_Selected;
        int m_X;
        int m_Y;
    };
    // The frame's top-left pixel on the screen, less the selected item's offset below the first.
    Case const cases[] = {
        {"first item", {300, kScreenHeight - 500}, MakeRect(30, 40, 10, 10), 0, 330, 240},
        {"third item", {300, kScreenHeight - 500}, MakeRect(30, 40, 10, 10), 2, 330, 240 - 31},
        {"no item", {300, kScreenHeight - 500}, MakeRect(30, 40, 10, 10), -1, 330, 240},
        {"off the screen's top", {300, kScreenHeight - 300}, MakeRect(30, 10, 10, 10), 2, 330, 0},
        {"off the screen's left", {0, kScreenHeight - 500}, MakeRect(-30, 40, 10, 10), 0, 0, 240},
        {"off the screen's bottom", {300, 0}, MakeRect(30, 295, 10, 10), 0, 330, kScreenHeight - kHeight},
        // A frame that names no place opens at the window's top-left corner.
        {"not a number", {300, kScreenHeight - 500}, MakeRect(std::nan(""), std::nan(""), 10, 10), 0, 300, 200},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_System->GetMenus().Reset();
        Send<void>(m_Window, Sel("setFrameOrigin:"), c.m_WindowOrigin);
        Object* const title = Platform::Cocoa::CreateString("");
        Object* const cell =
            Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSPopUpButtonCell")),
                          Sel("initTextCell:pullsDown:"), title, Platform::ObjC::kNo);
        ReleaseObject(title);
        Send<void>(cell, Sel("setMenu:"), m_Menu);
        // The index refers to the menu's items, so the menu has to be set first. An index of -1
        // leaves no item selected, and the menu then opens as it does for the first.
        Send<void>(cell, Sel("selectItemAtIndex:"), c.m_Selected);
        Send<void>(cell, Sel("performClickWithFrame:inView:"), c.m_Frame, m_View);
        ReleaseObject(cell);
        // No answer is queued in this test, yet each menu still leaves a record with its position.
        // For the top case the window's top is at 0, so 10 - 31 = -21 becomes 0; for the bottom
        // case the frame's top is 5 above the screen's end, so the menu moves up until its 105
        // pixels fit.
        ASSERT_EQ(1U, GetRecords().size());
        EXPECT_EQ(c.m_X, GetRecords()[0].m_Position.m_X);
        EXPECT_EQ(c.m_Y, GetRecords()[0].m_Position.m_Y);
    }
}

// The form for code inside the host's calls: BeginPopUpMenu returns before the menu ends, and
// the script's answer comes at the next pass of the run loop.
TEST_F(MenuScriptTest, AnAsynchronousMenuReturnsAtOnceAndEndsAtALaterPassWithItsCompletion)
{
    enum class Script
    {
        Choose,
        Dismiss,
        None,
    };
    struct Case
    {
        char const* m_Name;
        Script m_Script;
        bool m_Cancel;
        MenuOutcome m_Outcome;
        // The item the completion receives, null when nothing was chosen; not to be confused with
        // the fixture's probe of the same name.
        Object* m_Chosen;
    };
    Case const cases[] = {
        {"a choice", Script::Choose, false, MenuOutcome::Chosen, m_Items[2]},
        {"a dismissal", Script::Dismiss, false, MenuOutcome::Dismissed, nullptr},
        {"no entry", Script::None, false, MenuOutcome::Unscripted, nullptr},
        // The program closes the menu before the script answers: the entry goes unused.
        {"a cancel", Script::Choose, true, MenuOutcome::Cancelled, nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_System->GetMenus().Reset();
        m_Chosen.m_Senders.clear();
        if (c.m_Script == Script::Choose)
            m_System->GetMenus().Choose({2});
        if (c.m_Script == Script::Dismiss)
            m_System->GetMenus().Dismiss();
        Object* const cell = CreatePopUpCell(m_Menu);
        std::vector<Object*> completions;
        ASSERT_TRUE(Platform::Cocoa::BeginPopUpMenu(cell, MakeRect(30, 40, 10, 10), m_View,
                                                    [&completions](Object* item) { completions.push_back(item); }));
        // The cell is released while the menu is still open, so the menu has to reach its end
        // without the caller's reference.
        ReleaseObject(cell);
        EXPECT_TRUE(Platform::Cocoa::IsPopUpMenuOpen());
        // A record appears only once the menu has ended, so there is none yet, nor a completion.
        EXPECT_TRUE(GetRecords().empty());
        EXPECT_TRUE(completions.empty());
        if (c.m_Cancel)
            Platform::Cocoa::CancelPopUpMenu(m_Menu);
        // The completion writes to a vector local to this iteration, so the menu has to end within
        // this pass.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_FALSE(Platform::Cocoa::IsPopUpMenuOpen());
        ASSERT_EQ(1U, GetRecords().size());
        EXPECT_EQ(c.m_Outcome, GetRecords()[0].m_Outcome);
        // The completion runs exactly once however the menu ends: without a choice the list holds
        // one null, while the list of senders below stays empty.
        EXPECT_EQ(std::vector<Object*>{c.m_Chosen}, completions);
        EXPECT_EQ(c.m_Chosen == nullptr ? std::vector<Object*>{} : std::vector<Object*>{c.m_Chosen},
                  m_Chosen.m_Senders);
    }
}

// Two answers are queued for the two menus that do open. The attempts made in between,
// asynchronous and blocking, must be turned away without a record or a call to their completion.
TEST_F(MenuScriptTest, WhileAnAsynchronousMenuIsOpenNoOtherMenuOpens)
{
    m_System->GetMenus().Choose({0});
    m_System->GetMenus().Choose({0});
    Object* const cell = CreatePopUpCell(m_Menu);
    int completions = 0;
    auto const count = [&completions](Object*) { ++completions; };
    ASSERT_TRUE(Platform::Cocoa::BeginPopUpMenu(cell, MakeRect(30, 40, 10, 10), m_View, count));
    EXPECT_FALSE(Platform::Cocoa::BeginPopUpMenu(cell, MakeRect(30, 40, 10, 10), m_View, count));
    PopUpMenu(m_Menu, m_View, MakeRect(30, 40, 10, 10));
    EXPECT_TRUE(GetRecords().empty());
    // Cancelling another menu leaves the open one alone.
    Object* const other = CreateMenu();
    // Cancelling goes by the menu passed in, so one that isn't open has no effect.
    Platform::Cocoa::CancelPopUpMenu(other);
    ReleaseObject(other);
    EXPECT_TRUE(Platform::Cocoa::IsPopUpMenuOpen());
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    // Only the first call's completion has run; the refused one would have made the count 2.
    EXPECT_EQ(1, completions);
    // Once it ended, the next one opens.
    ASSERT_TRUE(Platform::Cocoa::BeginPopUpMenu(cell, MakeRect(30, 40, 10, 10), m_View, count));
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(2, completions);
    EXPECT_EQ(2U, GetRecords().size());
    ReleaseObject(cell);
}

// A view outside any window has no place on the screen. Both forms give up: the blocking one
// returns without a record, although an answer is waiting, and the asynchronous one answers false.
TEST_F(MenuScriptTest, AViewWithoutAWindowOpensNothing)
{
    Object* const loose = CreatePopperView(m_Popper, MakeRect(0, 0, 50, 50));
    m_System->GetMenus().Choose({0});
    PopUpMenu(m_Menu, loose, MakeRect(0, 0, 10, 10));
    Object* const cell = CreatePopUpCell(m_Menu);
    EXPECT_FALSE(Platform::Cocoa::BeginPopUpMenu(cell, MakeRect(0, 0, 10, 10), loose, [](Object*) {}));
    ReleaseObject(cell);
    EXPECT_TRUE(GetRecords().empty());
    EXPECT_TRUE(m_Chosen.m_Senders.empty());
    ReleaseObject(loose);
}
}
}
}
