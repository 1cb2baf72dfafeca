/*
 * Drives a pop-up button through messages, clicks and keys, and checks the selection, the actions
 * heard, the menus opened and the pixels drawn. The fixture gives each test the same three items,
 * and the repeated title "A" shows whether items are told apart by index. A test that expects a
 * menu first queues the user's answer in the menu script, then clicks or presses a key. Afterwards
 * it reads the script's records and the heard actions, both of which build up until they are
 * cleared.
 */
#include "ButtonTestObjects.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Memory/MemoryMenuScript.h"
#include "Platform/Cocoa/MenuScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A pop-up button of 120 by 25 at (10, 20) of the window holding "A", "B" and "A", each item's
// action onAction: to the recording target, as the framework's list sets them; the menus are
// answered by the window system's script.
class PopUpButtonTest : public ControlTest
{
public:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The script hangs on the test window system, not on this fixture, so it is reset at both
        // ends to keep queued answers and records out of other tests.
        GetMenus().Reset();
        m_PopUp = AddControl("NSPopUpButton", 10, 20, 120, 25);
        // With automatic enabling off, the items' enabled state does not hang on whether the
        // target answers their action.
        Send<void>(m_PopUp, Sel("setAutoenablesItems:"), Platform::ObjC::kNo);
        EXPECT_EQ(-1, GetSelectedIndex()) << "empty";
        for (char const* title : {"A", "B", "A"})
        {
            Object* const text = CreateString(title);
            Send<void>(m_PopUp, Sel("addItemWithTitle:"), text);
            ReleaseObject(text);
            // The new item is fetched as the last one. A lookup by title could find the first "A"
            // when the second "A" is meant.
            Object* const item = Send<Object*>(m_PopUp, Sel("itemAtIndex:"), GetItemCount() - 1);
            Send<void>(item, Sel("setTarget:"), m_Target);
            Send<void>(item, Sel("setAction:"), Sel("onAction:"));
        }
    }

    void TearDown() override
    {
        ControlTest::TearDown();
        GetMenus().Reset();
    }

    static CMemoryMenuScript& GetMenus() { return GetTestWindowSystem().GetMenus(); }
    std::int64_t GetSelectedIndex() const { return Send<std::int64_t>(m_PopUp, Sel("indexOfSelectedItem")); }
    std::int64_t GetItemCount() const { return Send<std::int64_t>(m_PopUp, Sel("numberOfItems")); }

    // The index of each item whose action came.
    std::vector<std::int64_t> GetHeardItems() const
    {
        std::vector<std::int64_t> items;
        // The sender of each action is the menu item and not the button. Its index in the menu
        // tells the two "A" items apart, which the title could not.
        Object* const menu = Send<Object*>(m_PopUp, Sel("menu"));
        for (HeardAction const& heard : GetHeardActions())
            items.push_back(Send<std::int64_t>(menu, Sel("indexOfItem:"), heard.m_Sender));
        return items;
    }

    // Where the title is drawn.
    std::vector<std::uint32_t> TitleRaster() const { return Raster(20, 23, 80, 19); }

    Object* m_PopUp = nullptr;
};

TEST_F(PopUpButtonTest, ItemsKeepRepeatedTitlesAndTheFirstIsSelected)
{
    EXPECT_EQ(3, GetItemCount());
    EXPECT_EQ(0, GetSelectedIndex());
    std::vector<std::string> titles;
    for (std::int64_t index = 0; index < 3; ++index)
        titles.push_back(Send<char const*>(
            Send<Object*>(Send<Object*>(m_PopUp, Sel("itemAtIndex:"), index), Sel("title")), Sel("UTF8String")));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), titles);
    // Index 3 is one past the last item and gives null.
    EXPECT_EQ(nullptr, Send<Object*>(m_PopUp, Sel("itemAtIndex:"), std::int64_t{3}));
    EXPECT_EQ(Platform::ObjC::kNo, Send<Bool>(m_PopUp, Sel("pullsDown")));
}

// The cases share one button and run in order, so each expected selection builds on the case
// before: the choice makes it 2, the dismissal leaves 2, the object value makes it 1, the index
// out of range leaves 1. Reordering them changes the expected numbers.
TEST_F(PopUpButtonTest, ChoicesSelectAndActOnlyThroughTheUsersChosenItem)
{
    struct Case
    {
        char const* name;
        std::function<void(PopUpButtonTest&)> act;
        std::int64_t selected;
        std::vector<std::int64_t> heard;
        // How many menus this case alone opens, not the running total.
        std::size_t menus;
    };
    // The point lies inside the button, which covers columns 10 to 129 and rows 20 to 44.
    auto const clickButton = [](PopUpButtonTest& test) { test.ClickAt(40, 30); };
    Case const cases[] = {
        {"the third item chosen",
         [clickButton](PopUpButtonTest& test)
         {
             // The answer is queued before the click, since the script has to have it when the
             // menu opens.
             GetMenus().Choose({2});
             clickButton(test);
         },
         2,
         {2},
         1},
        {"the menu dismissed",
         [clickButton](PopUpButtonTest& test)
         {
             GetMenus().Dismiss();
             clickButton(test);
         },
         2,
         {},
         1},
        {"setObjectValue: 1",
         [](PopUpButtonTest& test)
         {
             // The pool is in place before the number is made, so whatever is autoreleased while
             // the value is set goes when the pool is released.
             Platform::ObjC::Object* const pool = Send<Object*>(
                 Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
             Send<void>(test.m_PopUp, Sel("setObjectValue:"), GetNumberWithInt(1));
             ReleaseObject(pool);
         },
         1,
         {},
         0},
        {"selectItemAtIndex: beyond the items",
         [](PopUpButtonTest& test) { Send<void>(test.m_PopUp, Sel("selectItemAtIndex:"), std::int64_t{3}); },
         1,
         {},
         0},
        {"Space while first responder, the first item chosen",
         [](PopUpButtonTest& test)
         {
             // Keys go to the window's first responder, so the button has to be that before Space
             // can open its menu.
             Send<Bool>(test.m_Window, Sel("makeFirstResponder:"), test.m_PopUp);
             GetMenus().Choose({0});
             test.PressKey(SpecialKey::Space);
         },
         0,
         {0},
         1},
        {"disabled and clicked",
         [clickButton](PopUpButtonTest& test)
         {
             // The button stays disabled from here on, so a case added after this one would have
             // to enable it again. The queued choice of item 1 is not taken: the selection stays 0
             // and no menu opens.
             Send<void>(test.m_PopUp, Sel("setEnabled:"), false);
             GetMenus().Choose({1});
             clickButton(test);
         },
         0,
         {},
         0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetHeardActions().clear();
        // The records are not cleared between cases, so the count before the act is the base for
        // the comparison.
        std::size_t const menusBefore = GetMenus().GetRecords().size();
        c.act(*this);
        EXPECT_EQ(c.selected, GetSelectedIndex());
        EXPECT_EQ(c.heard, GetHeardItems());
        EXPECT_EQ(menusBefore + c.menus, GetMenus().GetRecords().size());
    }
}

TEST_F(PopUpButtonTest, TheMenuOpensWithTheSelectedItemOverTheButton)
{
    // One dismissal is queued for each of the two clicks, so that neither changes the selection.
    GetMenus().Dismiss();
    GetMenus().Dismiss();
    ClickAt(40, 30);
    Send<void>(m_PopUp, Sel("selectItemAtIndex:"), std::int64_t{2});
    ClickAt(40, 30);
    std::vector<MenuRecord> const& records = GetMenus().GetRecords();
    ASSERT_EQ(2U, records.size());
    EXPECT_EQ(10, records[0].m_Position.m_X);
    EXPECT_EQ(3U, records[0].m_Items.size());
    EXPECT_EQ("A", records[0].m_Items[2].m_Title);
    // The first menu opened with item 0 selected and the second with item 2. To bring row 2 over
    // the button, the second has to start higher up, at a smaller y.
    EXPECT_LT(records[1].m_Position.m_Y, records[0].m_Position.m_Y) << "lifted by two rows";
}

// The titles are compared as pixels with each other, not with stored glyphs: items 0 and 2 are
// both "A" and must draw alike, while "B" must differ.
TEST_F(PopUpButtonTest, TheButtonShowsTheSelectedTitleBesideAnArrow)
{
    Display();
    std::vector<std::uint32_t> const first = TitleRaster();
    EXPECT_EQ(kButtonFaceColour, Colour(14, 26));
    EXPECT_EQ(kButtonEdgeColour, Colour(60, 22));
    // The arrow's widest row in the column at the bezel's right, centred.
    EXPECT_EQ(0x000000U, Colour(118, 31));
    // Five rows below the arrow's widest row the face shows again, so the arrow has ended by
    // there.
    EXPECT_EQ(kButtonFaceColour, Colour(118, 36));

    Send<void>(m_PopUp, Sel("selectItemAtIndex:"), std::int64_t{1});
    Display();
    EXPECT_NE(first, TitleRaster()) << "B";
    Send<void>(m_PopUp, Sel("selectItemAtIndex:"), std::int64_t{2});
    Display();
    EXPECT_EQ(first, TitleRaster()) << "A again";
}
}
}
}
