/*
 * Checks the state and events of the widget base class through a subclass whose backend calls do
 * nothing or record their arguments. The root works in two modes: without a native view it answers
 * from stored values, with one it reads and moves the view. The tests switch between the modes by
 * setting the view pointer directly, and build real views in a window for the second mode. Event
 * counters and a cursor that counts its instances show whether notifications and ownership follow
 * real changes only.
 */
#include "Vela/GUI/CWidgetRoot.h"

#include "MacOSX/CocoaTestObjects.h"
#include "Support/NotificationCounter.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Accepts no command, so nothing queued by the root can run later and disturb a test.
class CNoInvoker : public Vela::System::IThreadInvoker
{
public:
    bool Invoke(Vela::Core::ICommand*, bool) override { return false; }
    bool Post(Vela::Core::ICommand*, bool) override { return false; }
};

class CNoTimers : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int, Vela::Core::ICommand*) override {}
    void RemoveTimer(Vela::Core::ICommand*, bool) override {}
};

// The root with the backend's part reduced to records; a test may give it a view.
class CTestRoot : public CWidgetRoot
{
public:
    // Records the rectangle instead of repainting, which lets a test see whether Invalidate got
    // this far and with which area.
    void InvalidateRect(C2DRectangle const& rect) override { m_Invalidated.push_back(rect); }
    bool AcceptsFocus() const override { return false; }
    void SetAcceptsFocus(bool) override {}
    void SetDrawBufferMode(int) override {}
    void SetDeferredRedraw(bool) override {}
    void WindowProc(INativeEvent*) override {}
    IWidget* GetParent() override { return nullptr; }
    std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> CreateChildIterator() override { return nullptr; }
    Vela::System::ITimerProvider& GetTimerProvider() override { return m_Timers; }
    Vela::System::IThreadInvoker& GetThreadInvoker() override { return m_Invoker; }

    // Sets the pointer alone and bypasses creation, so the stored position and size stay as they
    // were until the root reads the view.
    void SetView(Object* view) { m_NativeView = view; }

    std::vector<C2DRectangle> m_Invalidated;

private:
    CNoTimers m_Timers;
    CNoInvoker m_Invoker;
};

// Counts its live instances, clones included.
class CCountedCursor : public ICursor
{
public:
    // The counter is kept by reference and must outlive the cursor and its clones.
    explicit CCountedCursor(int& live)
        : m_Live(live)
    {
        ++m_Live;
    }
    ~CCountedCursor() override { --m_Live; }
    Object* GetNativeCursor() const override { return nullptr; }
    Object* GetNativeCursor() override { return nullptr; }
    // The clone shares the same counter, so one number covers the original and the copies.
    std::unique_ptr<ICursor> Clone() const override { return std::make_unique<CCountedCursor>(m_Live); }
    std::unique_ptr<ICursor> Clone() override { return std::make_unique<CCountedCursor>(m_Live); }

private:
    int& m_Live;
};

class CWidgetRootTest : public CCocoaTest
{
protected:
    // A view of the root's in a window's content view at the framework position.
    Object* AddView(C2DRectangle const& place)
    {
        // Only the size is used here, as the origin still has to be converted to the parent's
        // coordinates.
        Object* const view =
            CreateTestView(ETestView::Unflipped, MakeRect(0, 0, place.GetWidth(), place.GetHeight()), &m_Root);
        AddSubview(m_Window.GetContentView(), view);
        // The content view is 300 high and measures y from the bottom, while framework positions
        // count from the top. A place of (5, 6, 40, 30) therefore gets the origin y 300 - 6 - 30 =
        // 264.
        SendTo<void>(view,
                     "setFrameOrigin:", Point{double(place.GetX()), double(300 - place.GetY() - place.GetHeight())});
        return view;
    }

    // Declared before the root so that it is destroyed after it, and views given to the root still
    // have their window.
    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    CTestRoot m_Root;
};

TEST_F(CWidgetRootTest, StartsEnabledShownOpaqueAndEmptyAtTheOriginWithoutViewOrCursor)
{
    EXPECT_EQ(nullptr, m_Root.GetNativeView());
    EXPECT_FALSE(m_Root.IsCreated());
    EXPECT_TRUE(m_Root.IsEnabled());
    EXPECT_TRUE(m_Root.IsShown());
    EXPECT_TRUE(m_Root.IsVisible());
    EXPECT_EQ(1.0f, m_Root.GetAlpha());
    EXPECT_EQ(C2DSize(), m_Root.GetSize());
    EXPECT_EQ(C2DPoint(), m_Root.GetPosition());
    EXPECT_TRUE(m_Root.GetBehaviorFlag());
    EXPECT_FALSE(m_Root.GetFocusOnHover());
    EXPECT_FALSE(m_Root.IsMouseOver());
    EXPECT_EQ(nullptr, m_Root.GetCursor());
    EXPECT_EQ(nullptr, m_Root.GetOwningWindow());
}

TEST_F(CWidgetRootTest, WithoutViewGeometryIsStoredAndSetPositionAnswersFalse)
{
    Vela::Testing::CNotificationCounter const moved(m_Root.GetMovedEvent());
    // The position is stored all the same. False only tells that no view was moved.
    EXPECT_FALSE(m_Root.SetPosition({30, 40}));
    EXPECT_EQ(C2DPoint(30, 40), m_Root.GetPosition());
    EXPECT_EQ(C2DPoint(30, 40), m_Root.GetScreenPosition());
    m_Root.Move({0, 0});
    EXPECT_EQ(C2DPoint(30, 40), m_Root.GetPosition());
    m_Root.Move({-5, 6});
    // Move is relative: 30 - 5 = 25 and 40 + 6 = 46.
    EXPECT_EQ(C2DPoint(25, 46), m_Root.GetPosition());
    m_Root.SetSize({70, 80});
    EXPECT_EQ(C2DSize(70, 80), m_Root.GetSize());
    EXPECT_EQ(C2DSize(70, 80), m_Root.GetNativeSize());
    EXPECT_EQ(C2DRectangle(0, 0, 70, 80), m_Root.GetClientRect());
    // Stored geometry alone is not reported as movement, although the position changed more than
    // once.
    EXPECT_EQ(0, moved.GetCount());
}

TEST_F(CWidgetRootTest, SetAlphaClampsAndFiresOnlyOnARealChange)
{
    Vela::Testing::CNotificationCounter const changed(m_Root.GetAlphaChangedEvent());
    // The notification counts run on from case to case. 1.7 is clamped to 1.0 and raises the count
    // to 2, the following 1.0 changes nothing, and -3.0 is clamped to 0.0 as the third change.
    struct Case
    {
        float alpha;
        float stored;
        int notifications;
    };
    // Not a number counts as the stored value.
    Case const cases[] = {
        {0.5f, 0.5f, 1},  {1.7f, 1.0f, 2}, {1.0f, 1.0f, 2},
        {-3.0f, 0.0f, 3}, {0.0f, 0.0f, 3}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 3},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        m_Root.SetAlpha(c.alpha);
        EXPECT_EQ(c.stored, m_Root.GetAlpha());
        EXPECT_EQ(c.notifications, changed.GetCount());
    }
}

TEST_F(CWidgetRootTest, SetEnabledAndShowFireOnlyOnARealChange)
{
    Vela::Testing::CNotificationCounter const enabled(m_Root.GetEnableChangedEventProvider());
    Vela::Testing::CNotificationCounter const shown(m_Root.GetShowChangedEvent());
    // Both states start as true, so these calls change nothing and must stay silent.
    m_Root.SetEnabled(true);
    m_Root.Show(true);
    EXPECT_EQ(0, enabled.GetCount());
    EXPECT_EQ(0, shown.GetCount());
    m_Root.SetEnabled(false);
    // The repeated call finds the value already set and must not fire again.
    m_Root.SetEnabled(false);
    m_Root.Show(false);
    m_Root.Show(false);
    EXPECT_EQ(1, enabled.GetCount());
    EXPECT_EQ(1, shown.GetCount());
    EXPECT_FALSE(m_Root.IsEnabled());
    EXPECT_FALSE(m_Root.IsShown());
    // Without a view nothing else can hide it.
    EXPECT_TRUE(m_Root.IsVisible());
}

TEST_F(CWidgetRootTest, InvalidateReachesOnlyAShownView)
{
    // Differs from the 40 by 30 view added below, so the recorded rectangle shows which of the two
    // sizes was used.
    m_Root.SetSize({20, 10});
    m_Root.Invalidate();
    EXPECT_TRUE(m_Root.m_Invalidated.empty());

    m_Root.SetView(AddView({5, 5, 40, 30}));
    m_Root.Show(false);
    // Once there is a view, hiding the root also makes it invisible, unlike the root without one.
    EXPECT_FALSE(m_Root.IsVisible());
    m_Root.Invalidate();
    EXPECT_TRUE(m_Root.m_Invalidated.empty());

    m_Root.Show(true);
    m_Root.Invalidate();
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 40, 30)}, m_Root.m_Invalidated);
    m_Root.SetView(nullptr);
}

TEST_F(CWidgetRootTest, WithAViewGeometryIsTheViewsAndSetPositionAnswersWhetherItMoved)
{
    Object* const view = AddView({5, 6, 40, 30});
    // These values are wrong for the view on purpose. A getter that still answered from storage
    // would return them and fail the checks below.
    m_Root.SetPosition({90, 90});
    m_Root.SetSize({1, 1});
    m_Root.SetView(view);
    EXPECT_TRUE(m_Root.IsCreated());
    EXPECT_EQ(m_Window.Get(), m_Root.GetOwningWindow());
    EXPECT_EQ(C2DPoint(5, 6), m_Root.GetPosition());
    EXPECT_EQ(C2DSize(40, 30), m_Root.GetSize());

    // The view already lies there, so nothing moves and the answer is false.
    EXPECT_FALSE(m_Root.SetPosition({5, 6}));
    EXPECT_TRUE(m_Root.SetPosition({15, 26}));
    EXPECT_EQ(C2DPoint(15, 26), m_Root.GetPosition());
    m_Root.Move({0, 0});
    m_Root.Move({-5, 4});
    // Relative to (15, 26): 15 - 5 = 10 and 26 + 4 = 30. The zero move before it has no effect.
    EXPECT_EQ(C2DPoint(10, 30), m_Root.GetPosition());

    // The top-left corner stays where it is.
    m_Root.SetSize({50, 60});
    EXPECT_EQ(C2DSize(50, 60), m_Root.GetSize());
    // The parent measures from the bottom, so a view that merely grew would extend upwards. To
    // keep the top at 30, the native origin has to go from 300 - 30 - 30 = 240 down to 300 - 30 -
    // 60 = 210.
    EXPECT_EQ(C2DPoint(10, 30), m_Root.GetPosition());
    EXPECT_EQ(C2DRectangle(0, 0, 50, 60), m_Root.GetClientRect());

    // Without the view the root answers from what it read last.
    m_Root.Destroy();
    EXPECT_FALSE(m_Root.IsCreated());
    EXPECT_EQ(C2DPoint(10, 30), m_Root.GetPosition());
    EXPECT_EQ(C2DSize(50, 60), m_Root.GetSize());
}

TEST_F(CWidgetRootTest, HoldsItsOwnCursorCloneUntilReplacedOrDeleted)
{
    // Counts the original and the clones together: 1 means that only the original is left, 2 that
    // the root holds one clone.
    int live = 0;
    {
        CCountedCursor cursor(live);
        CTestRoot root;
        root.SetCursor(&cursor);
        EXPECT_EQ(2, live);
        EXPECT_NE(&cursor, root.GetCursor());
        // A new clone replaces the old one, which has to be deleted for the count to stay at 2.
        root.SetCursor(&cursor);
        EXPECT_EQ(2, live);
        // The clone held, given back, is cloned before it goes.
        root.SetCursor(root.GetCursor());
        EXPECT_EQ(2, live);
        root.SetCursor(nullptr);
        EXPECT_EQ(1, live);
        EXPECT_EQ(nullptr, root.GetCursor());
        root.SetCursor(&cursor);
        EXPECT_EQ(2, live);
    }
    // The root is declared after the cursor and goes first, taking its last clone with it.
    EXPECT_EQ(0, live);
}

TEST_F(CWidgetRootTest, DeletingEventFiresWhileTheWidgetCanStillBeAsked)
{
    auto root = std::make_unique<CTestRoot>();
    // Neither the default of 1.0 nor the -1.0 that alphaSeen starts with, so reading it back
    // proves both that the listener ran and that the state was still there.
    root->SetAlpha(0.25f);
    float alphaSeen = -1.0f;
    class CAsk : public Vela::Core::INotify
    {
    public:
        CAsk(CWidgetRoot& root, float& seen)
            : m_Root(root)
            , m_Seen(seen)
        {
        }
        // Called from within the root's destruction, so it may only ask for what the root still
        // holds at that moment.
        void OnNotify() override { m_Seen = m_Root.GetAlpha(); }

    private:
        CWidgetRoot& m_Root;
        float& m_Seen;
    };
    CAsk ask(*root, alphaSeen);
    root->GetDeletingEvent().AddListener(&ask);
    root.reset();
    EXPECT_EQ(0.25f, alphaSeen);
}
}
}
}
