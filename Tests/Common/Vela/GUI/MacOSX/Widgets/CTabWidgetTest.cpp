/*
 * Drives a tab widget from both sides, through its own methods and through simulated clicks and
 * wheel notches, and compares its answers with the state of the native tab view. The fixture
 * creates the widget in the parent before a test body runs, and the tests then add the shared
 * pages or pages of their own. A selection made by a click reaches the widget through the native
 * view's delegate, so several tests check that delegate or what depends on it. Two tests use a
 * separate tab widget to look at the state before a native view exists.
 */
#include "Vela/GUI/MacOSX/Widgets/CTabWidget.h"

#include "Platform/Cocoa/TabView.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using namespace Vela::GUI::Widgets;

// A tab widget of 280 by 200 at (10, 20) in the parent widget, room for three labels, with three pages of 100 by 60 whose views are
// made by the tab widget as they are added.
class CTabWidgetTest : public CWidgetsTest
{
protected:
    // Position and size are set before the view is created. If the creation fails, the fatal
    // assertion makes gtest skip the test body.
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_Tabs.SetPosition({10, 20});
        m_Tabs.SetSize({280, 200});
        ASSERT_TRUE(m_Tabs.CreateInWidget(m_Parent));
    }

    void AddPages()
    {
        char const* const labels[] = {"General", "Control Input", "Control Output"};
        for (int index = 0; index < 3; ++index)
        {
            m_Pages[index].SetSize({100, 60});
            m_Tabs.AddTab(m_Pages[index], labels[index]);
        }
    }

    // A click in the middle of the label, in the window's pixels.
    void ClickLabel(int index)
    {
        // The label's rectangle is in the tab view's coordinates, so the widget's position (10,
        // 20) is added. 12 down is the middle of the row of labels, which is 24 high.
        Rect const label = Platform::Cocoa::GetTabLabelRect(m_Tabs.GetNativeView(), index);
        Click(10 + int(label.m_Origin.m_X + label.m_Size.m_Width / 2), 20 + 12);
    }

    // The tab view keeps just the selected page's view in its hierarchy. A page on an unselected
    // tab has a view but no superview, and a page that was never created has no view to ask.
    bool IsShown(CPlainWidget const& page) const
    {
        return page.GetNativeView() != nullptr && SendTo<Object*>(page.GetNativeView(), "superview") != nullptr;
    }

    CTabWidget m_Tabs;
    // Declared after m_Tabs, so the pages are destroyed before it.
    CPlainWidget m_Pages[3];
};

TEST_F(CTabWidgetTest, ANewTabWidgetIs200By200TakesTheFocusAndHasItsPrefixedDelegateClass)
{
    // The size and the index -1 are answered before there is a native view.
    CTabWidget tabs;
    EXPECT_EQ(Vela::Core::C2DSize(200, 200), tabs.GetSize());
    EXPECT_EQ(-1, tabs.GetSelectedTab());
    ASSERT_TRUE(tabs.CreateInWidget(m_Parent));
    EXPECT_TRUE(tabs.AcceptsFocus());
    Object* const delegate = SendTo<Object*>(tabs.GetNativeView(), "delegate");
    ASSERT_NE(nullptr, delegate);
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("CTabWidget_COSXTabWidgetTarget"));
    EXPECT_EQ(std::string(expected.GetString()),
              OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(delegate)));
    EXPECT_EQ(CTabWidget::GetTargetClass(), Platform::ObjC::GetObjectClass(delegate));
}

TEST_F(CTabWidgetTest, TheFirstTabIsSelectedAndTheSelectedIndexFollowsClicksAndSelectTab)
{
    AddPages();
    struct Case
    {
        char const* name;
        std::function<void()> select;
        int selected;
    };
    // The cases run in order on the same widget, each starting from the tab the last one left.
    // SelectTab(5) and SelectTab(-1) expect 1 because SelectTab(1) came before them.
    Case const cases[] = {
        {"three tabs added", [] {}, 0},
        {"user clicks the third label", [this] { ClickLabel(2); }, 2},
        {"SelectTab(1)", [this] { m_Tabs.SelectTab(1); }, 1},
        // Stored, but nothing is selected: the answer is the tab shown.
        {"SelectTab(5)", [this] { m_Tabs.SelectTab(5); }, 1},
        {"SelectTab(-1)", [this] { m_Tabs.SelectTab(-1); }, 1},
        {"user clicks the first label", [this] { ClickLabel(0); }, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.select();
        EXPECT_EQ(c.selected, m_Tabs.GetSelectedTab());
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(index == c.selected, IsShown(m_Pages[index]));
    }
}

TEST_F(CTabWidgetTest, AWidgetWithoutAViewIsCreatedInTheTabWidgetThenMovedIntoItsTabAtTheTopLeft)
{
    CPlainWidget page;
    page.SetPosition({30, 40});
    page.SetSize({50, 50});
    m_Tabs.AddTab(page, "Page");
    EXPECT_EQ(&m_Tabs, page.m_CreatedIn);
    ASSERT_NE(nullptr, page.GetNativeView());
    Object* const item = SendTo<Object*>(m_Tabs.GetNativeView(), "selectedTabViewItem");
    EXPECT_EQ(page.GetNativeView(), SendTo<Object*>(item, "view"));
    EXPECT_EQ(Vela::Core::C2DPoint(0, 0), page.GetPosition());
    // The content area's top left, in the tab view.
    Platform::ObjC::Point const topLeft = SendTo<Platform::ObjC::Point>(
        page.GetNativeView(), "convertPoint:toView:", Platform::ObjC::Point{0.0, 49.0}, m_Tabs.GetNativeView());
    EXPECT_EQ(1.0, topLeft.m_X);
    EXPECT_EQ(Platform::Cocoa::kTabRowHeight, topLeft.m_Y);
    // A widget that already has a view keeps it.
    m_Pages[0].SetSize({10, 10});
    ASSERT_TRUE(m_Pages[0].CreateInWidget(m_Parent));
    Object* const view = m_Pages[0].GetNativeView();
    // CreateInWidget has just set this to the parent. Cleared, it would show a second creation by
    // AddTab.
    m_Pages[0].m_CreatedIn = nullptr;
    m_Tabs.AddTab(m_Pages[0], "Second");
    EXPECT_EQ(view, m_Pages[0].GetNativeView());
    EXPECT_EQ(nullptr, m_Pages[0].m_CreatedIn);
    EXPECT_EQ(2, SendTo<std::int64_t>(m_Tabs.GetNativeView(), "numberOfTabViewItems"));
}

TEST_F(CTabWidgetTest, RemoveAllTabsCallsNoSelectionAndLaterTabsSelectTheFirstAgain)
{
    // Without tabs nothing changes.
    m_Tabs.RemoveAllTabs();
    EXPECT_EQ(-1, m_Tabs.GetSelectedTab());
    AddPages();
    // The last tab is selected so that a selection slipping through during the removal would
    // change the stored 2.
    m_Tabs.SelectTab(2);
    m_Tabs.RemoveAllTabs();
    EXPECT_EQ(0, SendTo<std::int64_t>(m_Tabs.GetNativeView(), "numberOfTabViewItems"));
    // Removing the selected first tabs would have selected others through the delegate.
    EXPECT_EQ(2, m_Tabs.GetSelectedTab());
    // The delegate has to be in place again after the removal, or the widget would not learn that
    // the next first tab was selected and would go on answering 2.
    EXPECT_NE(nullptr, SendTo<Object*>(m_Tabs.GetNativeView(), "delegate"));

    CPlainWidget first;
    CPlainWidget second;
    m_Tabs.AddTab(first, "First");
    m_Tabs.AddTab(second, "Second");
    EXPECT_EQ(0, m_Tabs.GetSelectedTab());
    EXPECT_TRUE(IsShown(first));
    EXPECT_FALSE(IsShown(second));
}

TEST_F(CTabWidgetTest, WithoutAViewTabsAreNotAddedAndTheStoredIndexIsAnswered)
{
    CTabWidget tabs;
    CPlainWidget page;
    tabs.AddTab(page, "Page");
    EXPECT_EQ(nullptr, page.GetNativeView());
    tabs.RemoveAllTabs();
    // With no native view to ask, the index comes back as stored, even though no tab 3 exists.
    // With a view, the tab shown is the answer instead.
    tabs.SelectTab(3);
    EXPECT_EQ(3, tabs.GetSelectedTab());
}

TEST_F(CTabWidgetTest, AWheelNotchOverAControlOfAScrollingPageScrollsThePage)
{
    CScrollablePane pane;
    pane.SetSize({150, 100});
    pane.SetVerticalLineScroll(20);
    m_Tabs.AddTab(pane, "Page");
    pane.SetHasVerticalScroller(true);
    auto* const content = new CPlainWidget;
    // 400 rows in a pane of 100 leave room to scroll down by a whole line of 20.
    content->SetSize({130, 400});
    ASSERT_TRUE(content->CreateInWidget(pane));
    CPlainWidget control;
    control.SetPosition({10, 10});
    control.SetSize({60, 20});
    ASSERT_TRUE(control.CreateInWidget(*content));
    pane.SetContent(content, true);
    // The control's middle: the tab widget's content area starts 1 right and 24 down.
    Deliver(InputKind::Wheel, 10 + 1 + 40, 20 + 24 + 20, WheelDirection::Down);
    EXPECT_EQ(20.0, SendTo<Rect>(pane.GetNativeView(), "documentVisibleRect").m_Origin.m_Y);
    // The pane is a local that ends before m_Tabs does, so it leaves its tab first.
    m_Tabs.RemoveAllTabs();
}
}
}
}
