/*
 * Drives a tab view in a shown window by messages, clicks and key records, and judges it by its
 * answers, by what its delegate hears and by pixels. The fixture builds the window, three items
 * and a recording delegate anew for each test. The delegate's method is a plain function that
 * cannot see the fixture, so what it hears goes into one process-wide list, which has to be
 * emptied before the step a test wants to check. The items and views kept by the fixture are
 * borrowed pointers that live as long as the tab view holds the items.
 */
#include "Platform/Cocoa/TabView.h"

#include "AppKitTestViews.h"
#include "InputTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// What a delegate of the tests heard: the index of each selected item in its tab view.
std::vector<std::int64_t>& GetSelections()
{
    // Lives as long as the process, so the indices heard in one test would still be here in the
    // next one if SetUp did not clear them.
    static std::vector<std::int64_t> s_Selections;
    return s_Selections;
}

void RecordSelection(Object*, Selector, Object* tabView, Object* item)
{
    // The index is asked for while the message is being handled, so it is the item's place at that
    // moment and not the one it was added at.
    GetSelections().push_back(Send<std::int64_t>(tabView, Sel("indexOfTabViewItem:"), item));
}

Object* CreateDelegate()
{
    // The lambda runs on the first call only, as the class is registered under a fixed name; later
    // calls just create further instances of it.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.TabDelegate");
        Platform::ObjC::AddTypedMethods(built, {{"tabView:didSelectTabViewItem:", RecordSelection}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    // The caller owns the new instance; the fixture gives it back in TearDown.
    return Platform::ObjC::CreateInstance(s_Class);
}

// A shown key window of 300 by 200 at the screen's top left filled by a tab view with three
// items, "One", "Two" and "Three", whose views (60 by 40) are red, blue and red, and a
// recording delegate.
class TabViewTest : public ShownWindowTest
{
protected:
    void SetUp() override
    {
        GetSelections().clear();
        // The screen's y runs up from the bottom, so a window 200 high touches the top when its
        // origin is at kScreenHeight - 200.
        OpenWindow(MakeRect(0, kScreenHeight - 200, 300, 200), true);
        m_TabView =
            AddSubview(GetContentView(), Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSTabView")),
                                                       Sel("initWithFrame:"), MakeRect(0, 0, 300, 200)));
        Send<void>(m_TabView, Sel("setDelegate:"), m_Delegate);
        char const* const labels[] = {"One", "Two", "Three"};
        std::uint32_t const colours[] = {kRed, kBlue, kRed};
        for (int index = 0; index < 3; ++index)
        {
            Object* const item = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSTabViewItem")),
                                               Sel("initWithIdentifier:"), static_cast<Object*>(nullptr));
            Object* const label = CreateString(labels[index]);
            Send<void>(item, Sel("setLabel:"), label);
            ReleaseObject(label);
            // A deque leaves its earlier elements in place when it grows at the end, so the probes
            // given to earlier views stay where they are; a vector could move them.
            ViewProbe& probe = m_Probes.emplace_back();
            probe.m_Fills = true;
            probe.m_Red = colours[index] == kRed ? 1.0 : 0.0;
            probe.m_Blue = colours[index] == kBlue ? 1.0 : 0.0;
            m_Views[index] = CreateProbeView(probe, MakeRect(0, 0, 60, 40));
            Send<void>(item, Sel("setView:"), m_Views[index]);
            // From here on the item holds the view and m_Views only borrows it.
            ReleaseObject(m_Views[index]);
            Send<void>(m_TabView, Sel("addTabViewItem:"), item);
            ReleaseObject(item);
            // Borrowed as well: the tab view's hold keeps the item alive. A test that needs an
            // item after removing it must retain it first.
            m_Items[index] = item;
        }
    }

    void TearDown() override
    {
        // The base class's teardown comes first, so that the delegate still exists for as long as
        // the tab view may use it.
        ShownWindowTest::TearDown();
        ReleaseObject(m_Delegate);
    }

    // A click in the middle of the item's label.
    void ClickLabel(int index)
    {
        // Asked for at each click, as a label begins where the one before it ends. The 12 lies in
        // the row of labels, above the content area that begins at 24.
        Rect const label = GetTabLabelRect(m_TabView, index);
        Click(*m_Surface, TakeInputTime(), int(label.m_Origin.m_X + label.m_Size.m_Width / 2), 12);
    }

    Object* GetSelected() const { return Send<Object*>(m_TabView, Sel("selectedTabViewItem")); }
    Object* GetContentArea() const { return Send<Object*>(m_Views[0], Sel("superview")); }
    std::deque<ViewProbe> m_Probes;
    Object* m_TabView = nullptr;
    Object* m_Delegate = CreateDelegate();
    Object* m_Items[3] = {};
    Object* m_Views[3] = {};
};

TEST_F(TabViewTest, AddingItemsSelectsNoneAndIndicesAnswerOnlyForTheTabViewsOwnItems)
{
    EXPECT_EQ(3, Send<std::int64_t>(m_TabView, Sel("numberOfTabViewItems")));
    EXPECT_EQ(nullptr, GetSelected());
    EXPECT_EQ(std::vector<std::int64_t>(), GetSelections());
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(index, Send<std::int64_t>(m_TabView, Sel("indexOfTabViewItem:"), m_Items[index]));
        EXPECT_EQ(m_Items[index], Send<Object*>(m_TabView, Sel("tabViewItemAtIndex:"), std::int64_t{index}));
        EXPECT_EQ(m_TabView, Send<Object*>(m_Items[index], Sel("tabView")));
        // A view joins the view tree only while its item is selected, so before the first
        // selection none has a superview.
        EXPECT_EQ(nullptr, Send<Object*>(m_Views[index], Sel("superview")));
    }
    // The tab view is passed as an object that is not one of its items. Below, an index outside 0
    // to 2 on either side gives a nil item.
    EXPECT_EQ(NSNotFound, Send<std::int64_t>(m_TabView, Sel("indexOfTabViewItem:"), m_TabView));
    EXPECT_EQ(nullptr, Send<Object*>(m_TabView, Sel("tabViewItemAtIndex:"), std::int64_t{3}));
    EXPECT_EQ(nullptr, Send<Object*>(m_TabView, Sel("tabViewItemAtIndex:"), std::int64_t{-1}));
    EXPECT_STREQ("Three", Send<char const*>(Send<Object*>(m_Items[2], Sel("label")), Sel("UTF8String")));
}

TEST_F(TabViewTest, SelectionsByClickOrCodeShowOnlyTheSelectedViewAndReachTheDelegate)
{
    struct Case
    {
        char const* name;
        std::function<void()> select;
        std::int64_t selected;
        std::vector<std::int64_t> heard;
    };
    // The cases run in order on one tab view, each starting from the selection that the one before
    // left. Index 5 is out of range, so item 1 stays selected and the delegate hears nothing.
    Case const cases[] = {
        {"click on the third label", [this] { ClickLabel(2); }, 2, {2}},
        {"the same label again", [this] { ClickLabel(2); }, 2, {}},
        {"index 1 in code",
         [this] { Send<void>(m_TabView, Sel("selectTabViewItemAtIndex:"), std::int64_t{1}); },
         1,
         {1}},
        {"index 5 in code",
         [this] { Send<void>(m_TabView, Sel("selectTabViewItemAtIndex:"), std::int64_t{5}); },
         1,
         {}},
        {"first item in code", [this] { Send<void>(m_TabView, Sel("selectTabViewItem:"), m_Items[0]); }, 0, {0}},
        {"click beside the labels", [this] { Click(*m_Surface, TakeInputTime(), 290, 12); }, 0, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetSelections().clear();
        c.select();
        EXPECT_EQ(m_Items[c.selected], GetSelected());
        EXPECT_EQ(c.heard, GetSelections());
        // Exactly one view may have a superview; one left behind by the previous selection would
        // show here.
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(index == c.selected, Send<Object*>(m_Views[index], Sel("superview")) != nullptr);
    }
}

// The row of labels takes the keys like a control: the arrow keys select the neighbouring tab
// (stopping at the ends) and the selected label shows a focus ring while it has them. A row
// with no choice to make takes no keys.
TEST_F(TabViewTest, TheArrowKeysSelectTheNeighbouringTabAndTheSelectedLabelShowsTheFocus)
{
    Send<void>(m_TabView, Sel("selectTabViewItemAtIndex:"), std::int64_t{0});
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_TabView));
    Display();
    Rect const label = GetTabLabelRect(m_TabView, 0);
    // Two points inside the label's edge, where the ring goes, and beside the label's text.
    int const ringX = int(label.m_Origin.m_X) + 2;
    int const ringY = int(label.m_Size.m_Height / 2) + 2;
    EXPECT_TRUE(IsColourWithin(m_Surface->GetPixel(ringX, ringY), 0x7AAEF5, 1))
        << std::hex << m_Surface->GetPixel(ringX, ringY);

    struct Step
    {
        SpecialKey m_Key;
        std::int64_t m_Selected;
    };
    // Right and Down go one on, Left and Up one back, starting from item 0. The first Left and the
    // second Right ask for a place beyond an end, so the selection stays at 0 and at 2.
    Step const steps[] = {{SpecialKey::Left, 0},  {SpecialKey::Right, 1}, {SpecialKey::Down, 2},
                          {SpecialKey::Right, 2}, {SpecialKey::Up, 1},    {SpecialKey::Left, 0}};
    for (Step const& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.m_Key));
        InputRecord record = MakeRecord(InputKind::KeyPress, TakeInputTime(), 5, 5);
        record.m_Key = step.m_Key;
        m_Surface->Deliver(record);
        EXPECT_EQ(m_Items[step.m_Selected], GetSelected());
    }

    // Away from the row, the ring goes.
    Send<Bool>(m_Window, Sel("makeFirstResponder:"), static_cast<Object*>(nullptr));
    // The steps end with item 0 selected again, so the tested point still lies in the selected
    // label and the ring can be missing only because the keys went elsewhere.
    Display();
    EXPECT_FALSE(IsColourWithin(m_Surface->GetPixel(ringX, ringY), 0x7AAEF5, 1));
    // One tab left: nothing to choose.
    Send<void>(m_TabView, Sel("removeTabViewItem:"), m_Items[2]);
    // Two items are left here, which is still a choice; the next removal leaves one and turns the
    // answer to no.
    EXPECT_EQ(kYes, Send<Bool>(m_TabView, Sel("acceptsFirstResponder")));
    Send<void>(m_TabView, Sel("removeTabViewItem:"), m_Items[1]);
    EXPECT_EQ(kNo, Send<Bool>(m_TabView, Sel("acceptsFirstResponder")));
}

TEST_F(TabViewTest, TheSelectedViewShowsAtTheContentAreasTopLeftUnderTheRowOfLabels)
{
    Send<void>(m_TabView, Sel("selectTabViewItemAtIndex:"), std::int64_t{1});
    Display();
    Rect const content = Send<Rect>(m_TabView, Sel("contentRect"));
    EXPECT_EQ(1.0, content.m_Origin.m_X);
    EXPECT_EQ(kTabRowHeight, content.m_Origin.m_Y);
    // The view of the second item, blue, 60 by 40 from the content area's top left.
    EXPECT_EQ(kBlue, Pixel(1, 24));
    // The view covers x from 1 to 1 + 60 - 1 = 60 and y from 24 to 24 + 40 - 1 = 63. This is its
    // last pixel, and the next two points are the first ones outside it, to the right and below.
    EXPECT_EQ(kBlue, Pixel(60, 63));
    EXPECT_EQ(GreyPixel(kTabContentGrey), Pixel(61, 24));
    EXPECT_EQ(GreyPixel(kTabContentGrey), Pixel(1, 64));
    EXPECT_EQ(GreyPixel(kTabEdgeGrey), Pixel(0, 100));
    // The bottom right pixel of the 300 by 200 tab view: the edge is drawn inside its bounds.
    EXPECT_EQ(GreyPixel(kTabEdgeGrey), Pixel(299, 199));
    // The labels' corners inside their edges: the selected one's is the content's colour.
    Rect const first = GetTabLabelRect(m_TabView, 0);
    Rect const second = GetTabLabelRect(m_TabView, 1);
    EXPECT_EQ(kTabRowInset, first.m_Origin.m_X);
    EXPECT_EQ(first.m_Origin.m_X + first.m_Size.m_Width, second.m_Origin.m_X);
    EXPECT_EQ(GreyPixel(kTabUnselectedGrey), Pixel(int(first.m_Origin.m_X) + 2, 4));
    EXPECT_EQ(GreyPixel(kTabContentGrey), Pixel(int(second.m_Origin.m_X) + 2, 4));
    // Below the unselected label runs the content area's edge; below the selected one it opens.
    EXPECT_EQ(GreyPixel(kTabEdgeGrey), Pixel(int(first.m_Origin.m_X) + 5, 23));
    EXPECT_EQ(GreyPixel(kTabContentGrey), Pixel(int(second.m_Origin.m_X) + 5, 23));
    // Some of the label's text is drawn in black.
    bool inked = false;
    // The background is grey, with equal channels, so the lowest byte alone tells dark from light.
    // One dark pixel in rows 4 to 21 is enough, whatever shapes the font draws.
    for (int x = int(second.m_Origin.m_X); x < int(second.m_Origin.m_X + second.m_Size.m_Width); ++x)
    {
        for (int y = 4; y < 22; ++y)
            inked = inked || (Pixel(x, y) & 0xFFU) < 0x40U;
    }
    EXPECT_TRUE(inked);
}

TEST_F(TabViewTest, RemovingTheSelectedItemSelectsTheOneInItsPlaceAndANilDelegateHearsNothing)
{
    Send<void>(m_TabView, Sel("selectTabViewItemAtIndex:"), std::int64_t{1});
    GetSelections().clear();
    // The removal drops the tab view's hold on the item, and the messages sent below to the item
    // and to its view need both alive.
    Send<Object*>(m_Items[1], Sel("retain"));
    Send<void>(m_TabView, Sel("removeTabViewItem:"), m_Items[1]);
    EXPECT_EQ(m_Items[2], GetSelected());
    // The former item 2 has moved up to index 1 by the time the delegate is told, so it hears 1
    // and not 2.
    EXPECT_EQ(std::vector<std::int64_t>{1}, GetSelections());
    EXPECT_EQ(nullptr, Send<Object*>(m_Items[1], Sel("tabView")));
    EXPECT_EQ(nullptr, Send<Object*>(m_Views[1], Sel("superview")));
    ReleaseObject(m_Items[1]);

    GetSelections().clear();
    Send<void>(m_TabView, Sel("setDelegate:"), static_cast<Object*>(nullptr));
    Send<void>(m_TabView, Sel("removeTabViewItem:"), m_Items[2]);
    // Items 0 and 2 were left and the last of them went, so nothing takes its place and the
    // selection falls back to the one before it.
    EXPECT_EQ(m_Items[0], GetSelected());
    Send<void>(m_TabView, Sel("removeTabViewItem:"), m_Items[0]);
    EXPECT_EQ(nullptr, GetSelected());
    EXPECT_EQ(0, Send<std::int64_t>(m_TabView, Sel("numberOfTabViewItems")));
    EXPECT_EQ(std::vector<std::int64_t>(), GetSelections());
}
}
}
}
