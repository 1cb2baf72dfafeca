/*
 * Checks the view helpers that place, size, restack, reparent, focus and hit-test Cocoa views in
 * coordinates that count from the top left. Cocoa measures from the bottom left in an unflipped
 * parent, so a position maps to parent height - row - view height there and to the row itself in a
 * flipped one, and a change of height has to move some views. The fixture opens a new window for
 * each test, and AddView fills it with views that have a widget or, as foreign views, none, which
 * affects how they follow a resize.
 */
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include "CocoaTestObjects.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;

// Any address serves as the widget of a framework view.
int g_Widget = 0;

bool g_Enabled = false;

void RecordEnabled(Object*, Selector, bool enabled)
{
    g_Enabled = enabled;
}

// A control-like view: it has setEnabled:, which NSView has not.
Object* CreateControlView()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "Vela::GUI::Testing.Control");
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("setEnabled:"), RecordEnabled);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return SendTo<Object*>(Platform::ObjC::CreateInstance(s_Class), "initWithFrame:", MakeRect(0, 0, 10, 10));
}

// A window at screen (120, 100), 300 by 300, with an unflipped content view.
class OSXViewUtilsTest : public CCocoaTest
{
protected:
    // A view placed at the framework position in the parent.
    Object* AddView(Object* parent, ETestView kind, C2DRectangle const& place, bool framework = true)
    {
        Object* const view = CreateTestView(kind, MakeRect(0, 0, 1, 1), framework ? &g_Widget : nullptr);
        AddSubview(parent, view);
        SendTo<void>(view, "setFrameSize:", Platform::ObjC::Size{double(place.GetWidth()), double(place.GetHeight())});
        // The position comes after the size, since in an unflipped parent the Cocoa y depends on
        // the view's height. A 30 high view at row 20 of a 200 high parent gets 200 - 20 - 30 =
        // 150; placed while still 1 high it would get 179.
        OSXGUIUtils::SetViewPosition(view, place.GetPosition());
        return view;
    }

    // Cocoa lists subviews from back to front, so the last entry is the topmost view.
    std::vector<Object*> GetSubviews(Object* view) const
    {
        Object* const subviews = SendTo<Object*>(view, "subviews");
        std::vector<Object*> result;
        for (std::int64_t index = 0; index < SendTo<std::int64_t>(subviews, "count"); ++index)
            result.push_back(SendTo<Object*>(subviews, "objectAtIndex:", index));
        return result;
    }

    CTestWindow m_Window{MakeRect(120, 500, 300, 300)};
    // Members are initialised in the order they are declared, so m_Window has to stand before the
    // content view read from it.
    Object* const m_Content = m_Window.GetContentView();
};

TEST_F(OSXViewUtilsTest, ContentViewsHaveNoParentAndSitAtTheOrigin)
{
    Object* const view = AddView(m_Content, ETestView::Unflipped, {10, 20, 30, 40});
    EXPECT_EQ(nullptr, OSXGUIUtils::GetParentView(m_Content));
    EXPECT_EQ(C2DPoint(), OSXGUIUtils::GetViewPosition(m_Content));
    EXPECT_EQ(m_Content, OSXGUIUtils::GetParentView(view));
    EXPECT_EQ(m_Window.Get(), OSXGUIUtils::GetViewWindow(view));
    // Setting a content view's position changes nothing.
    OSXGUIUtils::SetViewPosition(m_Content, {5, 5});
    EXPECT_DOUBLE_EQ(0.0, SendTo<Rect>(m_Content, "frame").m_Origin.m_Y);
}

TEST_F(OSXViewUtilsTest, PositionsAreTopLeftInFlippedAndUnflippedParents)
{
    Object* const flipped = AddView(m_Content, ETestView::Flipped, {0, 0, 200, 200});
    Object* const unflipped = AddView(m_Content, ETestView::Unflipped, {0, 0, 200, 200});
    struct Case
    {
        Object* parent;
        double cocoaY;
    };
    // A 30 high view at row 20: y 20 in a flipped parent, 200 - 20 - 30 in an unflipped one.
    Case const cases[] = {{flipped, 20.0}, {unflipped, 150.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.cocoaY);
        Object* const view = AddView(c.parent, ETestView::Unflipped, {10, 20, 40, 30});
        // Reading the frame directly checks the Cocoa y itself; a matching error in
        // SetViewPosition and GetViewPosition would cancel out in the next check.
        EXPECT_DOUBLE_EQ(c.cocoaY, SendTo<Rect>(view, "frame").m_Origin.m_Y);
        EXPECT_EQ(C2DPoint(10, 20), OSXGUIUtils::GetViewPosition(view));
        EXPECT_EQ(C2DSize(40, 30), OSXGUIUtils::GetViewSize(view));
        EXPECT_EQ(C2DRectangle(0, 0, 40, 30), OSXGUIUtils::GetViewClientRect(view));
        OSXGUIUtils::MoveViewBy(view, {5, 7});
        // 10 + 5 and 20 + 7: a positive step goes down in both parents, though it lowers the Cocoa
        // y in the unflipped one from 150 to 143.
        EXPECT_EQ(C2DPoint(15, 27), OSXGUIUtils::GetViewPosition(view));
    }
}

TEST_F(OSXViewUtilsTest, AForeignContainerMovesItsFrameworkSubviewsWithItsTopEdge)
{
    Object* const container = AddView(m_Content, ETestView::Unflipped, {10, 10, 200, 100}, false);
    struct Case
    {
        char const* name;
        Object* view;
        double cocoaYAfter;
    };
    // Each subview 20 high at row 30 of the 100 high container: Cocoa y 50.
    Case const cases[] = {
        {"framework view", AddView(container, ETestView::Unflipped, {0, 30, 20, 20}), 70.0},
        {"answers NO", AddView(container, ETestView::MovesWithParent, {30, 30, 20, 20}, false), 70.0},
        {"answers YES", AddView(container, ETestView::KeepsOrigin, {60, 30, 20, 20}), 50.0},
        {"foreign view", AddView(container, ETestView::Unflipped, {90, 30, 20, 20}, false), 50.0},
    };
    // The container grows from 100 to 120 high. A subview moved along goes from Cocoa y 50 to 70
    // and stays at row 120 - 70 - 20 = 30; one left at 50 ends up at row 50. The widget or the
    // answer NO makes a subview move; the answer YES keeps it in place although it has a widget.
    OSXGUIUtils::SetViewSize(container, {200, 120});
    EXPECT_EQ(C2DSize(200, 120), OSXGUIUtils::GetViewSize(container));
    // A foreign view keeps its Cocoa origin, 300 - 10 - 100: its top edge rose by 20.
    EXPECT_DOUBLE_EQ(190.0, SendTo<Rect>(container, "frame").m_Origin.m_Y);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.cocoaYAfter, SendTo<Rect>(c.view, "frame").m_Origin.m_Y);
    }
}

TEST_F(OSXViewUtilsTest, FrameworkViewsKeepTheirTopLeftCornerWhenResized)
{
    Object* const flipped = AddView(m_Content, ETestView::Flipped, {0, 0, 200, 200});
    Object* const unflipped = AddView(m_Content, ETestView::Unflipped, {0, 0, 200, 200});
    for (Object* parent : {flipped, unflipped})
    {
        SCOPED_TRACE(parent == flipped ? "flipped parent" : "unflipped parent");
        Object* const view = AddView(parent, ETestView::Unflipped, {10, 20, 50, 40});
        // In the unflipped parent the Cocoa y has to drop from 200 - 20 - 40 = 140 to 200 - 20 -
        // 70 = 110 to keep the top at row 20; in the flipped one it stays 20.
        OSXGUIUtils::SetViewSize(view, {60, 70});
        EXPECT_EQ(C2DPoint(10, 20), OSXGUIUtils::GetViewPosition(view));
        EXPECT_EQ(C2DSize(60, 70), OSXGUIUtils::GetViewSize(view));
    }
    // One that asks to keep its Cocoa origin does so: in an unflipped parent its top moves up.
    Object* const keeper = AddView(unflipped, ETestView::KeepsOrigin, {10, 20, 50, 40});
    OSXGUIUtils::SetViewSize(keeper, {50, 60});
    // The Cocoa y stays 200 - 20 - 40 = 140, so with the new height of 60 the top is at row 200 -
    // 140 - 60 = 0.
    EXPECT_EQ(C2DPoint(10, 0), OSXGUIUtils::GetViewPosition(keeper));
}

TEST_F(OSXViewUtilsTest, AContentViewTakesItsWindowAlong)
{
    OSXGUIUtils::SetViewSize(m_Content, {350, 400});
    EXPECT_EQ(C2DSize(350, 400), OSXGUIUtils::GetWindowSize(m_Window.Get()));
    EXPECT_EQ(C2DSize(350, 400), OSXGUIUtils::GetViewSize(m_Content));
    // The window's top left corner stays put as it grows by 100 downwards, so its Cocoa y goes
    // from 500 to 400.
    EXPECT_EQ(C2DPoint(120, 100), OSXGUIUtils::GetWindowPosition(m_Window.Get()));
}

TEST_F(OSXViewUtilsTest, ReparentingKeepsThePositionInTheParent)
{
    Object* const oldParent = AddView(m_Content, ETestView::Unflipped, {5, 5, 100, 100});
    Object* const flipped = AddView(m_Content, ETestView::Flipped, {150, 0, 120, 150});
    Object* const unflipped = AddView(m_Content, ETestView::Unflipped, {0, 150, 140, 120});
    Object* const view = AddView(oldParent, ETestView::Unflipped, {15, 25, 30, 20});
    // The parents differ in height and direction, so the Cocoa y must be worked out anew each time
    // for row 25: 25 in the flipped one, 120 - 25 - 20 = 75 in the unflipped one and 100 - 25 - 20
    // = 55 back in the first.
    for (Object* parent : {flipped, unflipped, oldParent})
    {
        SCOPED_TRACE(parent == flipped ? "flipped" : parent == unflipped ? "unflipped" : "back");
        OSXGUIUtils::SetViewParent(view, parent);
        EXPECT_EQ(parent, OSXGUIUtils::GetParentView(view));
        EXPECT_EQ(C2DPoint(15, 25), OSXGUIUtils::GetViewPosition(view));
        EXPECT_EQ(C2DSize(30, 20), OSXGUIUtils::GetViewSize(view));
    }
}

TEST_F(OSXViewUtilsTest, ReparentingIntoItselfOrNothingLeavesNoDanglingView)
{
    Object* const parent = AddView(m_Content, ETestView::Unflipped, {5, 5, 100, 100});
    Object* const view = AddView(parent, ETestView::Unflipped, {15, 25, 30, 20});
    Object* const inner = AddView(view, ETestView::Unflipped, {1, 1, 5, 5});
    // A view cannot go into itself or into its own descendant, as that would make a loop in the
    // tree, and a window is no view; each is refused and the old parent stays.
    for (Object* refused : {view, inner, m_Window.Get()})
    {
        OSXGUIUtils::SetViewParent(view, refused);
        EXPECT_EQ(parent, OSXGUIUtils::GetParentView(view));
    }
    // Leaving the superview drops the superview's reference, so the test holds one of its own
    // while it looks at the view afterwards.
    SendTo<Object*>(view, "retain");
    OSXGUIUtils::SetViewParent(view, nullptr);
    EXPECT_EQ(nullptr, SendTo<Object*>(view, "superview"));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetViewWindow(inner));
    SendTo<void>(view, "release");
}

TEST_F(OSXViewUtilsTest, HitTestsFindTheViewAtItsOwnPoints)
{
    Object* const parent = AddView(m_Content, ETestView::Unflipped, {40, 40, 200, 200});
    Object* const view = AddView(parent, ETestView::Unflipped, {50, 60, 20, 10});
    struct Case
    {
        C2DPoint point;
        bool hit;
    };
    // Points are in the view's own coordinates, so its place at (50, 60) does not matter. The
    // right and bottom edges are outside: in a view 20 by 10, column 19 and row 9 hit, column 20
    // and row 10 do not.
    Case const cases[] = {{{0, 0}, true}, {{19, 9}, true}, {{20, 5}, false}, {{5, 10}, false}, {{-1, 0}, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << ", " << c.point.GetY());
        EXPECT_EQ(c.hit, OSXGUIUtils::ViewHitTest(view, c.point));
    }
}

TEST_F(OSXViewUtilsTest, ViewPointsGoToTheScreenAndBack)
{
    Object* const parent = AddView(m_Content, ETestView::Flipped, {40, 30, 200, 200});
    Object* const view = AddView(parent, ETestView::Unflipped, {10, 20, 50, 50});
    EXPECT_EQ(C2DPoint(120 + 50, 100 + 50), OSXGUIUtils::GetViewScreenPosition(view));
    C2DPoint point(49, 3);
    OSXGUIUtils::ConvertViewPointToScreen(view, point);
    EXPECT_EQ(C2DPoint(120 + 50 + 49, 100 + 50 + 3), point);
    OSXGUIUtils::ScreenPointToView(view, point);
    EXPECT_EQ(C2DPoint(49, 3), point);
    // Without a window there is no screen to come from.
    Object* const detached = CreatePlainView(MakeRect(0, 0, 10, 10));
    C2DPoint unchanged(7, 8);
    OSXGUIUtils::ScreenPointToView(detached, unchanged);
    EXPECT_EQ(C2DPoint(7, 8), unchanged);
    SendTo<void>(detached, "release");
}

TEST_F(OSXViewUtilsTest, FocusNeedsTheFirstResponderOfTheKeyWindow)
{
    Object* const view = AddView(m_Content, ETestView::Unflipped, {0, 0, 10, 10});
    EXPECT_FALSE(OSXGUIUtils::HasKeyboardFocus(view));
    OSXGUIUtils::SetViewFocus(view);
    EXPECT_TRUE(OSXGUIUtils::HasKeyboardFocus(view));
    // The new window becomes key while the view stays first responder in its own window; that
    // alone is not enough for focus.
    CTestWindow const other(MakeRect(0, 0, 10, 10));
    OSXGUIUtils::MakeKeyWindow(other.Get());
    EXPECT_FALSE(OSXGUIUtils::HasKeyboardFocus(view));
}

TEST_F(OSXViewUtilsTest, HiddenAncestorsHideTheView)
{
    Object* const parent = AddView(m_Content, ETestView::Unflipped, {0, 0, 100, 100});
    Object* const view = AddView(parent, ETestView::Unflipped, {0, 0, 10, 10});
    EXPECT_TRUE(OSXGUIUtils::IsViewVisible(view));
    OSXGUIUtils::ShowView(parent, false);
    EXPECT_FALSE(OSXGUIUtils::IsViewVisible(view));
    OSXGUIUtils::ShowView(parent, true);
    EXPECT_TRUE(OSXGUIUtils::IsViewVisible(view));
}

TEST_F(OSXViewUtilsTest, OnlyViewsThatHaveAnEnabledStateAreEnabled)
{
    Object* const control = CreateControlView();
    OSXGUIUtils::SetViewEnabled(control, true);
    EXPECT_TRUE(g_Enabled);
    OSXGUIUtils::SetViewEnabled(control, false);
    EXPECT_FALSE(g_Enabled);
    // A plain view is sent nothing: it would not answer.
    Object* const plain = CreatePlainView(MakeRect(0, 0, 10, 10));
    OSXGUIUtils::SetViewEnabled(plain, true);
    EXPECT_FALSE(g_Enabled);
    SendTo<void>(control, "release");
    SendTo<void>(plain, "release");
}

TEST_F(OSXViewUtilsTest, ViewsAreRestackedAmongTheirSiblings)
{
    Object* const first = AddView(m_Content, ETestView::Unflipped, {0, 0, 10, 10});
    Object* const second = AddView(m_Content, ETestView::Unflipped, {0, 0, 10, 10});
    Object* const third = AddView(m_Content, ETestView::Unflipped, {0, 0, 10, 10});
    OSXGUIUtils::BringViewToFront(first);
    EXPECT_EQ((std::vector<Object*>{second, third, first}), GetSubviews(m_Content));
    // The first argument is the view that moves: third lands directly in front of first.
    OSXGUIUtils::PlaceViewAbove(third, first);
    EXPECT_EQ((std::vector<Object*>{second, first, third}), GetSubviews(m_Content));
    OSXGUIUtils::RemoveViewFromSuperview(second);
    EXPECT_EQ((std::vector<Object*>{first, third}), GetSubviews(m_Content));
}

TEST_F(OSXViewUtilsTest, HandlesThatAreNoViewsGetEmptyAnswers)
{
    // The second handle is a live object of the wrong class, so a null check alone would not do:
    // the helpers have to find out whether it is a view.
    for (Object* handle : {static_cast<Object*>(nullptr), m_Window.Get()})
    {
        SCOPED_TRACE(handle == nullptr ? "nil" : "window");
        EXPECT_EQ(nullptr, OSXGUIUtils::GetViewWindow(handle));
        EXPECT_EQ(nullptr, OSXGUIUtils::GetParentView(handle));
        EXPECT_FALSE(OSXGUIUtils::IsViewVisible(handle));
        EXPECT_FALSE(OSXGUIUtils::HasKeyboardFocus(handle));
        EXPECT_FALSE(OSXGUIUtils::ViewHitTest(handle, {0, 0}));
        EXPECT_EQ(C2DSize(), OSXGUIUtils::GetViewSize(handle));
        EXPECT_EQ(C2DRectangle(), OSXGUIUtils::GetViewClientRect(handle));
        EXPECT_EQ(C2DPoint(), OSXGUIUtils::GetViewPosition(handle));
        OSXGUIUtils::SetViewSize(handle, {5, 5});
        OSXGUIUtils::SetViewPosition(handle, {5, 5});
        OSXGUIUtils::MoveViewBy(handle, {5, 5});
        OSXGUIUtils::SetViewParent(handle, m_Content);
        OSXGUIUtils::RemoveViewFromSuperview(handle);
        C2DPoint point(3, 4);
        OSXGUIUtils::ConvertViewPointToScreen(handle, point);
        OSXGUIUtils::ScreenPointToView(handle, point);
        EXPECT_EQ(C2DPoint(3, 4), point);
    }
    // The calls that change something must have left the window's size alone and added nothing to
    // its content view.
    EXPECT_EQ(C2DSize(300, 300), OSXGUIUtils::GetWindowSize(m_Window.Get()));
    EXPECT_TRUE(GetSubviews(m_Content).empty());
}
}
}
}
