/*
 * Exercises menus and their items purely by sending Objective-C messages, with no menu popped up.
 * The tests build small trees with the shared builders, then read back titles, indexes, owners and
 * sub-menus, or release the trees and look at what went. Ownership runs downwards: a menu holds
 * its items and an item holds its sub-menu, whereas an item's target is not held. Deallocations
 * are seen through a process-wide log of counted subclasses or through a probe owned by the test.
 */
#include "MenuTestObjects.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetTestWindowSystem();
        // The log is a function-level static that outlives each test, so entries left by an
        // earlier one would break the exact comparisons below.
        GetMenuDeallocs().clear();
    }
};

TEST_F(MenuTest, NewMenuHasAnEmptyTitleAndItemsStartEnabledWithoutStateTargetOrSubmenu)
{
    Object* const menu = CreateMenu();
    EXPECT_EQ("", GetText(Send<Object*>(menu, Sel("title"))));
    Object* const item = AddItem(menu, "Settings...", nullptr);
    EXPECT_EQ("Settings...", GetText(Send<Object*>(item, Sel("title"))));
    EXPECT_EQ(kYes, Send<Platform::ObjC::Bool>(item, Sel("isEnabled")));
    EXPECT_EQ(std::int64_t{0}, Send<std::int64_t>(item, Sel("state")));
    EXPECT_EQ(Sel("menuItemSelected:"), Send<Selector>(item, Sel("action")));
    EXPECT_EQ(nullptr, Send<Object*>(item, Sel("target")));
    EXPECT_EQ(kNo, Send<Platform::ObjC::Bool>(item, Sel("hasSubmenu")));
    EXPECT_EQ(kNo, Send<Platform::ObjC::Bool>(item, Sel("isSeparatorItem")));
    // AddSeparator drains its autorelease pool before returning, so from here the menu's own
    // reference keeps the separator alive.
    Object* const separator = AddSeparator(menu);
    EXPECT_EQ(kYes, Send<Platform::ObjC::Bool>(separator, Sel("isSeparatorItem")));
    EXPECT_EQ(std::int64_t{2}, Send<std::int64_t>(menu, Sel("numberOfItems")));
    ReleaseObject(menu);
}

TEST_F(MenuTest, ItemsAreFoundOnlyInTheirOwnMenuAndOnlyInRange)
{
    Object* const menu = CreateMenu();
    Object* const submenu = CreateMenu();
    Object* const first = AddItem(menu, "MIDI Learn", nullptr);
    AddSeparator(menu);
    Object* const holder = AddSubmenu(menu, "More", submenu);
    Object* const inner = AddItem(submenu, "Inner", nullptr);
    Object* const other = CreateMenu();
    Object* const foreign = AddItem(other, "Foreign", nullptr);
    struct Case
    {
        char const* m_Name;
        Object* m_Menu;
        Object* m_Item;
        std::int64_t m_Index;
    };
    // The separator takes index 1, which puts the holder at 2. An item of a sub-menu counts as
    // absent from the parent, so the search does not descend.
    Case const cases[] = {
        {"first", menu, first, 0},
        {"holder", menu, holder, 2},
        {"sub-menu item asked of its parent", menu, inner, -1},
        {"sub-menu item asked of its own menu", submenu, inner, 0},
        {"another menu's item", menu, foreign, -1},
        {"nil", menu, nullptr, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(c.m_Index, Send<std::int64_t>(c.m_Menu, Sel("indexOfItem:"), c.m_Item));
    }
    // The menu has three items at 0 to 2, so 3 is the first index past the end.
    for (std::int64_t const index : {std::int64_t{-1}, std::int64_t{3}, std::int64_t{1000}})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, Send<Object*>(menu, Sel("itemAtIndex:"), index));
    }
    EXPECT_EQ(holder, Send<Object*>(menu, Sel("itemAtIndex:"), std::int64_t{2}));
    EXPECT_EQ(submenu, Send<Object*>(holder, Sel("submenu")));
    ReleaseObject(submenu);
    ReleaseObject(menu);
    ReleaseObject(other);
}

TEST_F(MenuTest, AnItemBelongsToOneMenuAndAMenuToOneItemWithoutLoops)
{
    Object* const menu = CreateMenu();
    Object* const other = CreateMenu();
    Object* const item = AddItem(menu, "One", nullptr);
    // The item already sits in the first menu. The second add must change nothing: neither the
    // other menu's count nor the item's owner.
    Send<void>(other, Sel("addItem:"), item);
    EXPECT_EQ(std::int64_t{0}, Send<std::int64_t>(other, Sel("numberOfItems")));
    EXPECT_EQ(menu, Send<Object*>(item, Sel("menu")));

    Object* const submenu = CreateMenu();
    Object* const holder = AddSubmenu(menu, "More", submenu);
    Object* const second = AddItem(other, "Two", nullptr);
    // The sub-menu already hangs under the holder, so a second item cannot take it, and the holder
    // must keep it.
    Send<void>(other, Sel("setSubmenu:forItem:"), submenu, second);
    EXPECT_EQ(nullptr, Send<Object*>(second, Sel("submenu")));
    // A menu under its own item would hold itself.
    Object* const inner = AddItem(submenu, "Inner", nullptr);
    // Accepting this would close the ring menu, holder, submenu, inner, menu, in which each keeps
    // the next alive and none is ever deallocated.
    Send<void>(submenu, Sel("setSubmenu:forItem:"), menu, inner);
    Send<void>(submenu, Sel("setSubmenu:forItem:"), submenu, inner);
    EXPECT_EQ(nullptr, Send<Object*>(inner, Sel("submenu")));
    EXPECT_EQ(submenu, Send<Object*>(holder, Sel("submenu")));
    ReleaseObject(submenu);
    ReleaseObject(other);
    ReleaseObject(menu);
}

TEST_F(MenuTest, ReleasingAMenuDeallocatesItsItemsAndASubmenuHeldOnlyByItsItemOnce)
{
    Object* const menu = CreateCountedMenu("Top");
    AddCountedItem(menu, "A");
    Object* const holder = AddCountedItem(menu, "B");
    Object* const submenu = CreateCountedMenu("Sub");
    AddCountedItem(submenu, "C");
    Send<void>(menu, Sel("setSubmenu:forItem:"), submenu, holder);
    // Drops the test's own reference, leaving the holder's as the last one, so that the sub-menu
    // goes together with the top menu.
    ReleaseObject(submenu);
    // A sub-menu that someone else still holds outlives the menu.
    Object* const kept = CreateCountedMenu("Kept");
    Object* const keeper = AddCountedItem(menu, "D");
    Send<void>(menu, Sel("setSubmenu:forItem:"), kept, keeper);
    EXPECT_TRUE(GetMenuDeallocs().empty());

    ReleaseObject(menu);
    // Sorted in a copy because the order of deallocation is not under test. Comparing whole lists
    // also catches a missing or a doubled entry, and the absence of "menu Kept" shows that it
    // survived.
    std::vector<std::string> deallocs = GetMenuDeallocs();
    std::sort(deallocs.begin(), deallocs.end());
    EXPECT_EQ((std::vector<std::string>{"item A", "item B", "item C", "item D", "menu Sub", "menu Top"}), deallocs);
    // Its item gone, the kept menu is free to join another item.
    Object* const other = CreateMenu();
    Object* const item = AddItem(other, "E", nullptr);
    Send<void>(other, Sel("setSubmenu:forItem:"), kept, item);
    EXPECT_EQ(kept, Send<Object*>(item, Sel("submenu")));
    ReleaseObject(kept);
    ReleaseObject(other);
    // The other menu and item E are plain classes that log nothing, so the last entry comes from
    // the kept menu, whose final reference went with item E.
    EXPECT_EQ("menu Kept", GetMenuDeallocs().back());
}

TEST_F(MenuTest, ATargetReleasedElsewhereIsNotKeptAliveByItsItems)
{
    TargetProbe probe;
    Object* const target = CreateMenuTarget(probe);
    Object* const menu = CreateMenu();
    AddItem(menu, "One", target);
    AddItem(menu, "Two", target);
    // The caller's reference is the only one, so the count reaches 1 at once although two items
    // still name the target.
    ReleaseObject(target);
    EXPECT_EQ(1, probe.m_Deallocs);
    // The items now hold a stale target pointer. Tearing them down must not message it, and the
    // count must stay at 1.
    ReleaseObject(menu);
    EXPECT_EQ(1, probe.m_Deallocs);
}
}
}
}
