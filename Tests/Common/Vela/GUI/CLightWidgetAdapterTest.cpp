/*
 * Drives the host that carries a tree of light widgets inside one native view and checks where its
 * input ends up. Most tests call the host's mouse and keyboard targets directly with made-up
 * events; the last fixture sends input through the window system instead. The host searches the
 * tree for the widget under the pointer, converts positions to that widget's coordinates, and lets
 * a capture holder take the mouse and a focus holder take the wheel and the keys. Recording
 * widgets log what arrives, and tests take the logs step by step. Hover, capture and focus all
 * refer to widgets, so the tests also remove widgets while they hold them.
 */
#include "Vela/GUI/CLightWidgetAdapter.h"

#include "LightWidgetTestObjects.h"
#include "MacOSX/CTestGraphicsWidget.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/SurfaceInput.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using OSXGUIUtils::kCursorHand;
using Platform::Cocoa::InputKind;
using Log = std::vector<std::string>;

// A host whose view can go straight into a native view.
class CTestHost : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

// A light widget hit everywhere in its area that writes down the mouse calls it receives (the
// wheel events by address) and, apart, the keyboard calls.
class CRecordedLightWidget : public CTestLightWidget
{
public:
    explicit CRecordedLightWidget(C2DRectangle const& place)
        : CTestLightWidget(place)
    {
        // The hit area is in the widget's own coordinates, so it starts at the origin however the
        // widget is placed in its parent.
        m_Drawer.m_HitArea = {C2DPoint(), place.GetSize()};
        // Mouse and keyboard have separate recorders, so focus entries do not turn up among the
        // expected mouse calls.
        GetMouseForwarder().SetHandler(&m_Targets);
        GetKeyboardForwarder().SetHandler(&m_Keys);
    }

    class CTargets : public CRecordingTargets
    {
    public:
        // Keeps the address, not a copy: the tests compare it with their own event to see that the
        // very same object was passed through. It must not be followed once that event is gone.
        void OnMouseWheel(IMouseWheelEvent const& event) override { m_Wheels.push_back(&event); }
        std::vector<IMouseWheelEvent const*> m_Wheels;
    } m_Targets;
    CRecordingTargets m_Keys;
};

// A mouse event at a host position with the buttons held (bit 0 left, bit 1 right).
class CRoutedMouseEvent : public IMouseEvent
{
public:
    CRoutedMouseEvent(C2DPoint position, int buttons)
        : m_Position(position)
        , m_Buttons(buttons)
    {
    }
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierDown(int) const override { return false; }
    // The shift binds tighter than the mask: with m_Buttons at 2, button 0 gives 2 & 1, which is
    // 0, and button 1 gives 1 & 1, which is 1.
    bool IsButtonDown(int button) const override { return (m_Buttons >> button & 1) != 0; }
    bool IsAnyButtonDown() const override { return m_Buttons != 0; }

private:
    C2DPoint m_Position;
    int m_Buttons;
};

// These are masks, not button numbers: both buttons held is kLeft | kRight, or 3.
int constexpr kLeft = 1;
int constexpr kRight = 2;

// A window 300 by 300 with a host at (20, 20) over a root 200 by 150, which holds A at
// (10, 10), 60 by 40, and B over it at (50, 30), 60 by 40.
class CLightWidgetAdapterTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        m_Root.m_Drawer.m_HitArea = {0, 0, 200, 150};
        m_Root.AddChild(&m_A, false);
        // Added after A, which puts B on top where the two overlap. The false leaves ownership
        // with the fixture, as both are its members.
        m_Root.AddChild(&m_B, false);
        m_Host.SetPosition({20, 20});
        ASSERT_TRUE(m_Host.CreatePlainViewInNativeParent(m_Window.GetContentView()));
    }

    // A and B are destroyed before the root, so they leave the tree first and the root is not left
    // pointing at them.
    void TearDown() override { m_Root.RemoveAllChildren(); }

    IMouseTarget& Router() { return m_Host.GetMouseTarget(); }
    IInputManager& Manager() { return m_Host.GetInputManager(); }

    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    CRecordedLightWidget m_Root{{0, 0, 200, 150}};
    CRecordedLightWidget m_A{{10, 10, 60, 40}};
    CRecordedLightWidget m_B{{50, 30, 60, 40}};
    // Declared last and so destroyed first, while the root it borrows and the window it sits in
    // still exist.
    CTestHost m_Host{m_Root, false};
};

TEST_F(CLightWidgetAdapterTest, ThePointerSearchTakesTheTopmostAnsweringWidgetWhoseAreaHoldsThePoint)
{
    CRecordedLightWidget child({10, 10, 20, 20});
    // At (10, 10) inside B the child covers (60, 40) to (79, 59) in the root's coordinates.
    m_B.AddChild(&child, false);
    struct Case
    {
        char const* name;
        // Changes the tree for this one case; the end of the loop body puts it back.
        std::function<void()> setUp;
        C2DPoint point;
        ILightWidget* found;
    };
    // Points are in the root's coordinates. A covers columns 10 to 69 and rows 10 to 49; B covers
    // columns 50 to 109, as 50 + 60 - 1 is 109, and rows 30 to 69. So (49, 40) is A's and (110,
    // 50) falls through to the root. Taking the flag from B withholds B alone: its child is still
    // found.
    Case const cases[] = {
        {"inside both", [] {}, {55, 35}, &m_B},
        {"B only", [] {}, {100, 60}, &m_B},
        // B's first and last columns and rows are B's; the ones around them are not.
        {"B's left column", [] {}, {50, 40}, &m_B},
        {"left of B", [] {}, {49, 40}, &m_A},
        {"B's top row", [] {}, {60, 30}, &m_B},
        {"above B", [] {}, {60, 29}, &m_A},
        {"B's top left corner", [] {}, {50, 30}, &m_B},
        {"B's right column", [] {}, {109, 50}, &m_B},
        {"right of B", [] {}, {110, 50}, &m_Root},
        {"B's bottom row", [] {}, {60, 69}, &m_B},
        {"below B", [] {}, {60, 70}, &m_Root},
        {"B's bottom right corner", [] {}, {109, 69}, &m_B},
        {"B's child's top left corner", [] {}, {60, 40}, &child},
        {"outside both", [] {}, {150, 100}, &m_Root},
        {"B disabled", [this] { m_B.SetEnabled(false); }, {55, 35}, &m_A},
        {"B hidden", [this] { m_B.Show(false); }, {55, 35}, &m_A},
        {"B without behaviour", [this] { m_B.SetBehaviorFlag(false); }, {55, 35}, &m_A},
        {"B's child, B without behaviour", [this] { m_B.SetBehaviorFlag(false); }, {65, 45}, &child},
        {"B without behaviour, over nothing else", [this] { m_B.SetBehaviorFlag(false); }, {100, 60}, &m_Root},
        {"root's drawer missed",
         [this] {
             // Shrinks the root's own hit area to 5 by 5, so a point away from A and B finds
             // nothing at all.
             m_Root.m_Drawer.m_HitArea = {0, 0, 5, 5};
         },
         {150, 100},
         nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(c.found, CLightWidgetAdapter::FindWidgetAt(m_Root, c.point));
        // The host takes a point exactly when the search finds a widget there.
        EXPECT_EQ(c.found != nullptr, m_Host.HitTestPoint(c.point));
        // Undoes whatever the case changed, so the next one starts from the same tree.
        m_B.SetEnabled(true);
        m_B.Show(true);
        m_B.SetBehaviorFlag(true);
        m_Root.m_Drawer.m_HitArea = {0, 0, 200, 150};
    }
    // The child is a local and ends before B does, so it has to leave B first.
    m_B.RemoveChild(&child);
}

TEST_F(CLightWidgetAdapterTest, WithItsBehaviourFlagOffTheHostIsNeverHitAndTheRootNeverTheTarget)
{
    m_Host.SetBehaviorFlag(false);
    // The host hands its flag on to the root, which is why the root drops out of the search below.
    EXPECT_FALSE(m_Root.GetBehaviorFlag());
    EXPECT_FALSE(m_Host.HitTestPoint({60, 40}));
    // The search still finds B at the point the host has just refused: the host's flag overrules
    // what lies under the pointer.
    EXPECT_EQ(&m_B, CLightWidgetAdapter::FindWidgetAt(m_Root, {60, 40}));
    EXPECT_EQ(nullptr, CLightWidgetAdapter::FindWidgetAt(m_Root, {150, 100}));
}

TEST_F(CLightWidgetAdapterTest, PressDragOutAndReleaseGiveEdgeCrossingsAndTheClickWhereverTheReleaseIs)
{
    struct Step
    {
        char const* name;
        // A pointer to member, so that one table can drive different handlers in order.
        void (IMouseTarget::*handler)(IMouseEvent const&);
        C2DPoint position;
        int buttons;
        Log a;
    };
    // Positions are the host's: (30, 20) less A's origin (10, 10) is the 20,10 in the log. The
    // point (5, 5) lies outside A. On the way out the drag comes before the leave, on the way back
    // the enter comes before the drag. The release carries 0 because the buttons are those still
    // held after the change.
    Step const steps[] = {
        {"move over A", &IMouseTarget::OnMouseMove, {30, 20}, 0, {"enter 20,10"}},
        {"press", &IMouseTarget::OnLeftButtonDown, {30, 20}, kLeft, {"left down"}},
        {"drag inside", &IMouseTarget::OnMouseDrag, {40, 20}, kLeft, {"drag, left held"}},
        {"drag out", &IMouseTarget::OnMouseDrag, {5, 5}, kLeft, {"drag, left held", "leave"}},
        {"drag outside", &IMouseTarget::OnMouseDrag, {4, 5}, kLeft, {"drag, left held"}},
        {"drag back in", &IMouseTarget::OnMouseDrag, {30, 20}, kLeft, {"enter 20,10", "drag, left held"}},
        // Over B, which lies above A: the capture holder keeps everything.
        {"drag over B", &IMouseTarget::OnMouseDrag, {100, 60}, kLeft, {"drag, left held", "leave"}},
        {"release over B", &IMouseTarget::OnLeftButtonUp, {100, 60}, 0, {"left up", "left click"}},
        // The host's own click is not passed on.
        {"host's click", &IMouseTarget::OnLeftClick, {100, 60}, 0, {}},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        CRoutedMouseEvent const event(step.position, step.buttons);
        (Router().*step.handler)(event);
        // Taken after every step, so an entry that comes early or late fails under the name of its
        // own step.
        EXPECT_EQ(step.a, m_A.m_Targets.Take());
        EXPECT_EQ(Log(), m_B.m_Targets.Take());
    }
    EXPECT_EQ(nullptr, Manager().GetCapture());
}

TEST_F(CLightWidgetAdapterTest, TheCaptureLastsUntilNoButtonRemainsDown)
{
    Router().OnLeftButtonDown(CRoutedMouseEvent({30, 20}, kLeft));
    // Pressed over B, yet it goes to A, which holds the capture since the first press.
    Router().OnRightButtonDown(CRoutedMouseEvent({100, 60}, kLeft | kRight));
    // The right button is still held, so this release does not end the capture.
    Router().OnLeftButtonUp(CRoutedMouseEvent({100, 60}, kRight));
    EXPECT_EQ(&m_A, Manager().GetCapture());
    Router().OnRightButtonUp(CRoutedMouseEvent({100, 60}, 0));
    EXPECT_EQ(nullptr, Manager().GetCapture());
    EXPECT_EQ((Log{"left down", "right down", "left up", "left click", "right up", "right click"}),
              m_A.m_Targets.Take());
    EXPECT_EQ(Log(), m_B.m_Targets.Take());
    // A press over nothing takes the capture away from everybody.
    m_Root.m_Drawer.m_HitArea = {};
    Manager().SetCapture(&m_A);
    Router().OnLeftButtonDown(CRoutedMouseEvent({150, 100}, kLeft));
    // A held capture stays with its holder even though this press hits no widget.
    EXPECT_EQ(&m_A, Manager().GetCapture());
    Manager().SetCapture(nullptr);
    // With no holder and an empty hit area for the root, the search finds nothing and no capture
    // starts.
    Router().OnLeftButtonDown(CRoutedMouseEvent({150, 100}, kLeft));
    EXPECT_EQ(nullptr, Manager().GetCapture());
}

TEST_F(CLightWidgetAdapterTest, MovingFromAToBGivesALeaveWithoutPositionThenBAnEnterAndOnlyLaterMoves)
{
    struct Step
    {
        C2DPoint position;
        Log a;
        Log b;
    };
    // Reaching a widget gives an enter in place of a move. Each position is less the widget's
    // origin: (100, 60) is 50,30 in B, whose origin is (50, 30), and (31, 20) is 21,10 in A.
    Step const steps[] = {
        {{30, 20}, {"enter 20,10"}, {}},
        {{31, 20}, {"move 21,10"}, {}},
        {{100, 60}, {"leave"}, {"enter 50,30"}},
        {{101, 60}, {}, {"move 51,30"}},
        // Over the root: B is left and the root is entered.
        {{150, 100}, {}, {"leave"}},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.position.GetX() << ", " << step.position.GetY());
        Router().OnMouseMove(CRoutedMouseEvent(step.position, 0));
        EXPECT_EQ(step.a, m_A.m_Targets.Take());
        EXPECT_EQ(step.b, m_B.m_Targets.Take());
    }
    // The root's log is taken once for all the steps: while the pointer was over A or B nothing
    // reached it. Its origin is the host's, so the position is unchanged.
    EXPECT_EQ((Log{"enter 150,100"}), m_Root.m_Targets.Take());
    // The host view is left: the hover widget gets the host's event as it is.
    Private::CDummyEvent const left;
    Router().OnMouseLeave(left);
    EXPECT_EQ((Log{"leave"}), m_Root.m_Targets.Take());
    EXPECT_FALSE(m_Root.IsMouseOver());
}

TEST_F(CLightWidgetAdapterTest, TheWheelReachesTheFocusHolderWithTheHostsEvent)
{
    Manager().SetFocus(&m_A);
    // Puts the pointer over B while A has the focus, so the two possible receivers of the wheel
    // differ.
    Router().OnMouseMove(CRoutedMouseEvent({100, 60}, 0));
    CTestWheelEvent const wheel;
    Router().OnMouseWheel(wheel);
    // Equal addresses show that the event was passed on as it is, not rebuilt for the widget.
    EXPECT_EQ(std::vector<IMouseWheelEvent const*>{&wheel}, m_A.m_Targets.m_Wheels);
    EXPECT_TRUE(m_B.m_Targets.m_Wheels.empty());
    // Without a focus holder the wheel and the keys reach nobody and no key is wanted.
    Manager().SetFocus(nullptr);
    Router().OnMouseWheel(wheel);
    CTestKeyEvent const key;
    m_Host.GetKeyboardTarget().OnKeyDown(key);
    EXPECT_FALSE(m_Host.GetKeyboardTarget().WantsKey(key));
    // Still the one wheel event from before the focus was taken away.
    EXPECT_EQ(1U, m_A.m_Targets.m_Wheels.size());
}

TEST_F(CLightWidgetAdapterTest, FocusChangesReachTheHoldersAndTheNativeFocusBringsTheGain)
{
    // Keys go to the key window, so the window becomes that before any focus is asked for.
    SendTo<void>(m_Window.Get(), "makeKeyWindow");
    // Discards whatever making the window key has left in the log.
    m_A.m_Keys.Take();
    // The host's view has no native focus yet: it is asked for it, and its arrival brings the
    // gain.
    EXPECT_EQ(nullptr, Manager().SetFocus(&m_A));
    EXPECT_TRUE(m_Host.HasFocus());
    EXPECT_EQ((Log{"focus gained"}), m_A.m_Keys.Take());
    // Again on the holder: gained again.
    EXPECT_EQ(&m_A, Manager().SetFocus(&m_A));
    EXPECT_EQ((Log{"focus gained"}), m_A.m_Keys.Take());
    // SetFocus returns the holder before the call: null at first, A when A asks again, and A once
    // more as B takes over.
    EXPECT_EQ(&m_A, Manager().SetFocus(&m_B));
    EXPECT_EQ((Log{"focus lost"}), m_A.m_Keys.Take());
    EXPECT_EQ((Log{"focus gained"}), m_B.m_Keys.Take());
    // Keys go to the holder; the view losing the native focus takes it from the holder.
    CTestKeyEvent const key;
    EXPECT_TRUE(m_Host.GetKeyboardTarget().WantsKey(key));
    m_Host.GetKeyboardTarget().OnKeyDown(key);
    m_Host.GetKeyboardTarget().OnKeyUp(key);
    Private::CDummyEvent const resigned;
    // Plays the view losing the native focus by calling the host's handler directly.
    m_Host.GetKeyboardTarget().OnFocusLost(resigned);
    EXPECT_EQ(nullptr, Manager().GetFocus());
    EXPECT_EQ((Log{"key down 1", "key up 1", "focus lost"}), m_B.m_Keys.Take());
}

TEST_F(CLightWidgetAdapterTest, RemoveAllLightWidgetsTakesTheFocusForgetsTheHoverAndKeepsARootCapture)
{
    std::unique_ptr<ICursor> const hand = CreateSystemCursor(kCursorHand);
    m_A.SetCursor(hand.get());
    Router().OnMouseMove(CRoutedMouseEvent({30, 20}, 0));
    // Compared with what A returns, not with the pointer given to it, so it makes no difference
    // whether A keeps that cursor or a copy. It also shows that the hover is in place before the
    // removal.
    EXPECT_EQ(m_A.GetCursor(), m_Host.GetCursor());
    Manager().SetFocus(&m_A);
    // The root is not one of the widgets taken out, so its capture has to survive while the focus
    // on A does not.
    Manager().SetCapture(&m_Root);
    // Drops the entry for gaining the focus, leaving the loss to be seen alone.
    m_A.m_Keys.Take();
    m_Host.RemoveAllLightWidgets();
    EXPECT_EQ(Log{"focus lost"}, m_A.m_Keys.Take());
    // With the hover forgotten there is no widget left to supply a cursor.
    EXPECT_EQ(nullptr, m_Host.GetCursor());
    EXPECT_EQ(nullptr, Manager().GetFocus());
    EXPECT_EQ(&m_Root, Manager().GetCapture());
    EXPECT_TRUE(GetChildren(m_Root).empty());
}

TEST_F(CLightWidgetAdapterTest, WidgetsThatLeaveTheTreeReceiveNothingMore)
{
    // A captured child, deleted with its parent, then the release.
    auto* const parent = new CRecordedLightWidget({100, 80, 60, 40});
    // In the root's coordinates this covers (105, 85) to (124, 104), so the press at (110, 90)
    // lands on it.
    auto* const captured = new CRecordedLightWidget({5, 5, 20, 20});
    // The true gives the child to its parent, so deleting the parent deletes it as well.
    parent->AddChild(captured, true);
    m_Root.AddChild(parent, true);
    Router().OnMouseMove(CRoutedMouseEvent({110, 90}, 0));
    Router().OnLeftButtonDown(CRoutedMouseEvent({110, 90}, kLeft));
    ASSERT_EQ(captured, Manager().GetCapture());
    // The press gives both the capture and the focus. The rest of the test depends on the two,
    // hence the asserts.
    ASSERT_EQ(captured, Manager().GetFocus());
    m_Root.RemoveChild(parent);
    // The removal has handed the parent back, so the test deletes it, and its child with it.
    delete parent;
    // A router still holding the old capture or hover would call into a deleted widget here.
    Router().OnMouseDrag(CRoutedMouseEvent({111, 90}, kLeft));
    Router().OnLeftButtonUp(CRoutedMouseEvent({111, 90}, 0));
    EXPECT_EQ(nullptr, Manager().GetCapture());
    EXPECT_EQ(nullptr, Manager().GetFocus());
    EXPECT_EQ(nullptr, m_Host.GetCursor());
    // The point now belongs to the root, which gets the release but no click, as the press had
    // gone to another widget.
    EXPECT_EQ((Log{"left up"}), m_Root.m_Targets.Take());

    // A focused grandchild goes out with its parent: the wheel then reaches nobody.
    CRecordedLightWidget grandchild({1, 1, 10, 10});
    m_A.AddChild(&grandchild, false);
    Manager().SetFocus(&grandchild);
    // The focus holder is not the removed widget but a child of it, so the whole subtree has to be
    // considered.
    m_Root.RemoveChild(&m_A);
    EXPECT_EQ(nullptr, Manager().GetFocus());
    Router().OnMouseWheel(CTestWheelEvent());
    EXPECT_TRUE(grandchild.m_Targets.m_Wheels.empty());
    // The local grandchild ends before A, so it is taken out of it.
    m_A.RemoveChild(&grandchild);
}

TEST_F(CLightWidgetAdapterTest, AReleaseThatTakesItsWidgetOutOfTheTreeBringsItNoClick)
{
    // A close button: its release takes it out.
    class CClosing : public CRecordingTargets
    {
    public:
        CClosing(ILightWidget& root, ILightWidget& widget)
            : m_Root(root)
            , m_Widget(widget)
        {
        }
        // Records the release first, then takes the widget out while the router is still in the
        // middle of delivering it.
        void OnLeftButtonUp(IMouseEvent const& event) override
        {
            CRecordingTargets::OnLeftButtonUp(event);
            m_Root.RemoveChild(&m_Widget);
        }
        ILightWidget& m_Root;
        ILightWidget& m_Widget;
    };
    // Clear of A and B, whose columns end at 109, so the press at (130, 90) can hit just this
    // button.
    CRecordedLightWidget button({120, 80, 30, 30});
    CClosing closing(m_Root, button);
    // Takes the place of the widget's own recorder, so the calls are read from closing and not
    // from m_Targets.
    button.GetMouseForwarder().SetHandler(&closing);
    m_Root.AddChild(&button, false);
    Router().OnLeftButtonDown(CRoutedMouseEvent({130, 90}, kLeft));
    Router().OnLeftButtonUp(CRoutedMouseEvent({130, 90}, 0));
    // The click would follow the release, but by then the widget is out of the tree. It is out
    // already for the end of the test too, so no further removal is needed.
    EXPECT_EQ((Log{"left down", "left up"}), closing.Take());
    EXPECT_EQ(nullptr, Manager().GetCapture());
    EXPECT_EQ(nullptr, Manager().GetFocus());
}

TEST_F(CLightWidgetAdapterTest, TheHostFollowsTheRootsSizeAndEnableStateAndTheRootFollowsTheView)
{
    EXPECT_EQ(C2DSize(200, 150), m_Host.GetSize());
    // Resized through the root's drawer, not through the host: the new size has to travel
    // outwards.
    m_Root.m_Drawer.SetSize({180, 120});
    EXPECT_EQ(C2DSize(180, 120), m_Host.GetSize());
    m_Root.SetEnabled(false);
    EXPECT_FALSE(m_Host.IsEnabled());
    // Sent to the native view, so the state now travels the other way, from the view to the root.
    SendTo<void>(m_Host.GetNativeView(), "setEnabled:", true);
    EXPECT_TRUE(m_Root.IsEnabled());
    m_Host.SetSize({150, 100});
    EXPECT_EQ(C2DSize(150, 100), m_Root.GetSize());
    EXPECT_EQ(&m_Root.GetRecursiveGraphics(), m_Host.GetGraphics());
    EXPECT_EQ(&m_Root, m_Host.GetRootLightWidget());
    EXPECT_EQ(&m_Host, m_Root.GetHostWidget());
}

TEST_F(CLightWidgetAdapterTest, ABorrowedRootOutlivesItsHostWithoutItAnOwnedOneGoesWithIt)
{
    CRecordedLightWidget borrowed({0, 0, 50, 50});
    {
        CTestHost host(borrowed, false);
        EXPECT_EQ(&host, borrowed.GetHostWidget());
    }
    // The host has to clear the root's links back to it, as the root lives on.
    EXPECT_EQ(nullptr, borrowed.GetHostWidget());
    EXPECT_EQ(nullptr, borrowed.GetInputManager());
    // The fixture's widgets and the borrowed root are counted as well, so the checks compare with
    // this number and not with zero.
    int const live = CTestLightWidget::s_Live;
    {
        // The true makes the host the owner: nothing else here deletes this root.
        CTestHost host(*new CRecordedLightWidget({0, 0, 50, 50}), true);
        EXPECT_EQ(live + 1, CTestLightWidget::s_Live);
    }
    EXPECT_EQ(live, CTestLightWidget::s_Live);
}

// The window system's input, through the view, the tracking area and the routers.
class CLightWidgetAdapterInputTest : public CLightWidgetAdapterTest
{
protected:
    void SetUp() override
    {
        CLightWidgetAdapterTest::SetUp();
        // The window is made by the fixture's members and the base SetUp has run, so its surface
        // is among the top-level ones by now; the last one is taken.
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        SendTo<void>(m_Window.Get(), "makeKeyWindow");
    }

    // At the window pixel, a second after the last record: no press makes a double click.
    void Deliver(InputKind kind, int x, int y) { Vela::Testing::CSurfaceInput::Deliver(*m_Surface, kind, {x, y}); }

    // Set in SetUp and borrowed from the window system, which the test does not take it over from.
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
};

TEST_F(CLightWidgetAdapterInputTest, ClicksReachTheWidgetUnderThePointerInItsCoordinatesAndTheCursorFollows)
{
    std::unique_ptr<ICursor> const hand = CreateSystemCursor(kCursorHand);
    m_B.SetCursor(hand.get());
    struct Step
    {
        InputKind kind;
        int x;
        int y;
        Log a;
        Log b;
    };
    // Host (20, 20) in the window; A at (10, 10) and B at (50, 30) in the host.
    Step const steps[] = {
        // The first motion inside the window enters the host's tracking area, over no widget;
        // the move that reaches a widget enters it, and moves follow from the next one.
        {InputKind::PointerMotion, 21, 21, {}, {}},
        {InputKind::PointerMotion, 45, 40, {"enter 15,10"}, {}},
        {InputKind::PointerMotion, 46, 40, {"move 16,10"}, {}},
        {InputKind::PointerPress, 46, 40, {"left down"}, {}},
        {InputKind::PointerRelease, 46, 40, {"left up", "left click"}, {}},
        {InputKind::PointerMotion, 90, 60, {"leave"}, {"enter 20,10"}},
        {InputKind::PointerPress, 90, 60, {}, {"left down"}},
        {InputKind::PointerRelease, 90, 60, {}, {"left up", "left click"}},
    };
    // Window pixels lose two origins on the way: (45, 40) less the host's (20, 20) is (25, 20),
    // and less A's (10, 10) is 15,10. Likewise (90, 60) becomes (70, 40) in the host, just past
    // A's last column 69, and 20,10 in B.
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        // Unlike the direct calls in the other tests, this one passes through the native view and
        // its tracking area first.
        Deliver(step.kind, step.x, step.y);
        EXPECT_EQ(step.a, m_A.m_Targets.Take());
        EXPECT_EQ(step.b, m_B.m_Targets.Take());
    }
    // The host knows B's cursor at once, ahead of what the view shows.
    EXPECT_EQ(m_B.GetCursor(), m_Host.GetCursor());
    // The view shows the cursor it was given before the move reached the routers.
    Deliver(InputKind::PointerMotion, 91, 60);
    EXPECT_EQ(Platform::Cocoa::CursorShape::PointingHand, m_WindowSystem->GetCursor());
    Deliver(InputKind::PointerMotion, 45, 40);
    // The pointer is over A by now, but the hand from B is still shown: the view runs one motion
    // behind.
    EXPECT_EQ(Platform::Cocoa::CursorShape::PointingHand, m_WindowSystem->GetCursor());
    Deliver(InputKind::PointerMotion, 46, 40);
    // A has no cursor of its own, so the second motion over it brings back the arrow.
    EXPECT_EQ(Platform::Cocoa::CursorShape::Arrow, m_WindowSystem->GetCursor());
}
}
}
}
