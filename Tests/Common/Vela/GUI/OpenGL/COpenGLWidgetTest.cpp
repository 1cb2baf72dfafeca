/*
 * Checks the 3D view's events, gestures, stored numbers and redraws where no OpenGL context can be
 * had. The tests change a CProbeView through its setters or its mouse target, then compare two
 * records: the names in the CViewLog and the probe's draw count. Invalidated views are drawn by
 * Display, so a draw count is read after it. Reading empties either record, so a test first takes
 * and drops what its preparation left there. The last test looks at the native view behind the
 * widget and at how the two are parted.
 */
#include "Vela/GUI/OpenGL/COpenGLWidget.h"

#include "GLCallCounter.h"
#include "OpenGLTestObjects.h"
#include "ShownViewTest.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
using Strings = std::vector<std::string>;

// A 3D view of 200 by 100 in a shown window of the in-memory window system, which has no OpenGL.
class COpenGLWidgetTest : public ShownViewTest
{
protected:
    // Leaves both records empty after creation and a first display pass, so that a test sees only
    // what it causes itself.
    void SetUp() override
    {
        ShownViewTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, and m_Parent,
        // dereferenced below, may still be null then.
        if (HasFatalFailure())
            return;
        m_View->SetPosition({10, 10});
        m_View->SetSize({200, 100});
        ASSERT_TRUE(m_View->CreateInWidget(*m_Parent));
        Display();
        m_Log->Take();
        TakeDraws();
    }

    void TearDown() override
    {
        // The log goes first: its loggers hold references to the view's event providers and
        // unsubscribe from them on destruction. The view then goes before the window that holds
        // its parent.
        m_Log.reset();
        m_View.reset();
        m_Window.reset();
    }

    // The view's drawings since the last call.
    int TakeDraws()
    {
        int const draws = m_View->m_Draws;
        m_View->m_Draws = 0;
        return draws;
    }

    std::unique_ptr<CProbeView> m_View = std::make_unique<CProbeView>();
    // Declared after m_View because its initialiser dereferences that pointer.
    std::unique_ptr<CViewLog> m_Log = std::make_unique<CViewLog>(*m_View);
};

TEST_F(COpenGLWidgetTest, WithoutOpenGLTheViewIsMadeWithEmptyTextsAndMakesNoOpenGLCall)
{
    ResetGLCallCount();
    m_View->Invalidate();
    Display();
    m_View->SetSize({150, 80});
    Display();
    IMouseTarget& mouse = m_View->GetMouseTarget();
    mouse.OnLeftButtonDown(CTestMouseEvent({20, 20}));
    mouse.OnMouseDrag(CTestMouseEvent({60, 40}));
    mouse.OnMouseDrag(CTestMouseEvent({90, 40}, {kControl}));
    mouse.OnLeftButtonUp(CTestMouseEvent({90, 40}));
    mouse.OnMouseWheel(CTestWheelEvent(1, false));

    EXPECT_EQ(0, GetGLCallCount());
    // Drawing passes did run, so the zero above is not that of a view left undrawn. The empty call
    // list below shows that they stopped short of Reshape and Render; the probe's Render would
    // itself call OpenGL.
    EXPECT_GT(TakeDraws(), 0);
    EXPECT_TRUE(m_View->TakeCalls().empty());
    EXPECT_FALSE(m_View->MakeCurrent());
    EXPECT_STREQ("", m_View->GetGLVendor());
    EXPECT_STREQ("", m_View->GetGLRenderer());
    EXPECT_STREQ("", m_View->GetGLVersion());
    // Without a context a drag turns nothing; the wheel still zooms.
    EXPECT_EQ((Strings{"begin", "end", "begin", "tz", "end"}), m_Log->Take());
    EXPECT_EQ(0.0f, m_View->GetRx());
}

// One notch forward takes 0.3 from the depth, or 0.03 with Shift, and the result is held between
// -10 and 0: -9.8 - 0.3 would be -10.1 and becomes -10, while -0.1 + 0.3 would be 0.2 and becomes
// 0.
TEST_F(COpenGLWidgetTest, WheelZoomsByItsStepWithinTheRangeAsOneGesture)
{
    struct Case
    {
        float tz;
        int delta;
        bool shift;
        float expected;
        Strings log;
    };
    Case const cases[] = {
        {-2.0f, 1, false, -2.3f, {"begin", "tz", "end"}},
        {-2.0f, 1, true, -2.03f, {"begin", "tz", "end"}},
        {-9.8f, 1, false, -10.0f, {"begin", "tz", "end"}},
        {-0.1f, -1, false, 0.0f, {"begin", "tz", "end"}},
        // At the end of the range, and a trackpad scroll of less than one notch: no change,
        // yet a gesture.
        {-10.0f, 1, false, -10.0f, {"begin", "end"}},
        {-2.0f, 0, false, -2.0f, {"begin", "end"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tz << ", " << c.delta << ", " << c.shift);
        m_View->SetTz(c.tz);
        // SetTz may itself fire an event and ask for a redraw, so both are flushed here before the
        // wheel turns.
        Display();
        m_Log->Take();
        TakeDraws();
        m_View->GetMouseTarget().OnMouseWheel(CTestWheelEvent(c.delta, c.shift));
        EXPECT_FLOAT_EQ(c.expected, m_View->GetTz());
        EXPECT_EQ(c.log, m_Log->Take());
        Display();
        // Three log entries mean that the depth changed, which costs one drawing; a bare "begin"
        // and "end" must cost none.
        EXPECT_EQ(c.log.size() == 3 ? 1 : 0, TakeDraws());
    }
}

TEST_F(COpenGLWidgetTest, ResetViewGoesToTheDefaultsAndFiresAllSixEventsInOrderEvenWithoutChange)
{
    m_View->ResetView();
    EXPECT_EQ((Strings{"tx", "ty", "tz", "rx", "ry", "rz"}), m_Log->Take());

    m_View->SetDefaultTx(0.5f);
    m_View->SetDefaultTz(-2.0f);
    m_View->SetDefaultRy(30.0f);
    // Setting a default neither moves the view nor fires an event; the value waits for the next
    // reset.
    EXPECT_TRUE(m_Log->Take().empty());
    EXPECT_EQ(0.0f, m_View->GetTz());
    // Moves two components away from their defaults, so that the reset below has to bring them
    // back to 0.
    m_View->SetRx(45.0f);
    m_View->SetTy(1.0f);
    m_Log->Take();
    // A right click is a reset of its own gesture.
    m_View->GetMouseTarget().OnRightButtonDown(CTestMouseEvent({5, 5}, {}, {kRightButton}));
    EXPECT_EQ((Strings{"begin", "tx", "ty", "tz", "rx", "ry", "rz", "end"}), m_Log->Take());
    EXPECT_EQ(0.5f, m_View->GetTx());
    EXPECT_EQ(0.0f, m_View->GetTy());
    EXPECT_EQ(-2.0f, m_View->GetTz());
    EXPECT_EQ(0.0f, m_View->GetRx());
    EXPECT_NEAR(30.0f, m_View->GetRy(), 1e-5f);
}

// The rows run in order on one view, and the "again" rows rely on it: "rx again" repeats the 90
// that the row before it stored, and "ty again" repeats the starting 0. An empty log stands for a
// call that must neither fire nor redraw.
TEST_F(COpenGLWidgetTest, ComponentsChangeOnlyForDifferentNumbersAndAnglesReadBackInDegrees)
{
    struct Case
    {
        char const* name;
        void (COpenGLWidget::*set)(float);
        float (COpenGLWidget::*get)() const;
        float value;
        Strings log;
    };
    float const notANumber = std::nanf("");
    Case const cases[] = {
        {"tx", &COpenGLWidget::SetTx, &COpenGLWidget::GetTx, 1.5f, {"tx"}},
        {"ty again", &COpenGLWidget::SetTy, &COpenGLWidget::GetTy, 0.0f, {}},
        {"tz", &COpenGLWidget::SetTz, &COpenGLWidget::GetTz, -4.0f, {"tz"}},
        {"rx", &COpenGLWidget::SetRx, &COpenGLWidget::GetRx, 90.0f, {"rx"}},
        {"rx again", &COpenGLWidget::SetRx, &COpenGLWidget::GetRx, 90.0f, {}},
        {"ry", &COpenGLWidget::SetRy, &COpenGLWidget::GetRy, -45.0f, {"ry"}},
        {"rz", &COpenGLWidget::SetRz, &COpenGLWidget::GetRz, 180.0f, {"rz"}},
        {"rz not a number", &COpenGLWidget::SetRz, &COpenGLWidget::GetRz, notANumber, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        (m_View.get()->*c.set)(c.value);
        EXPECT_EQ(c.log, m_Log->Take());
        Display();
        EXPECT_EQ(c.log.empty() ? 0 : 1, TakeDraws());
        // Not a number compares unequal to everything, itself included, so a read-back check
        // against it could not pass.
        if (!std::isnan(c.value))
        {
            EXPECT_NEAR(c.value, (m_View.get()->*c.get)(), 1e-5f);
        }
    }
}

TEST_F(COpenGLWidgetTest, RatiosRedrawTheViewWithoutAnyEvent)
{
    m_View->SetXRatio(2.0f);
    m_View->SetYRatio(0.5f);
    m_View->SetZRatio(3.0f);
    Display();
    // Three changes before one pass of the run loop merge into a single drawing.
    EXPECT_EQ(1, TakeDraws());
    EXPECT_EQ(2.0f, m_View->GetXRatio());
    EXPECT_EQ(0.5f, m_View->GetYRatio());
    EXPECT_EQ(3.0f, m_View->GetZRatio());
    // The ratio already is 2, so this call must not invalidate the view.
    m_View->SetXRatio(2.0f);
    Display();
    EXPECT_EQ(0, TakeDraws());
    EXPECT_TRUE(m_Log->Take().empty());
}

TEST_F(COpenGLWidgetTest, AClickWithoutMovementIsAGestureThatChangesNothing)
{
    IMouseTarget& mouse = m_View->GetMouseTarget();
    mouse.OnLeftButtonDown(CTestMouseEvent({50, 50}));
    // The press takes the mouse capture and the release gives it up; the log's "begin" and "end"
    // come from that capture.
    EXPECT_TRUE(m_View->GetCapture().IsCaptured());
    mouse.OnLeftButtonUp(CTestMouseEvent({50, 50}));
    EXPECT_FALSE(m_View->GetCapture().IsCaptured());
    EXPECT_EQ((Strings{"begin", "end"}), m_Log->Take());
    // A drag without a press is no gesture.
    mouse.OnMouseDrag(CTestMouseEvent({70, 50}));
    EXPECT_TRUE(m_Log->Take().empty());
}

TEST_F(COpenGLWidgetTest, ViewOfItsOwnClassPointsBackUntilTheWidgetGoesBeforeIt)
{
    Object* const view = m_View->GetNativeView();
    std::string const name = Platform::ObjC::GetClassName(Platform::ObjC::GetObjectClass(view));
    std::string const suffix = "_COpenGLWidgetBase_NSView";
    // Makes sure that something precedes the suffix, and keeps the unsigned subtraction below from
    // wrapping round on a shorter name.
    ASSERT_GT(name.size(), suffix.size());
    EXPECT_EQ(suffix, name.substr(name.size() - suffix.size()));
    void* member = nullptr;
    ASSERT_TRUE(Platform::ObjC::GetInstanceVariable(view, "m_COpenGLWidgetBaseMember", member));
    // The native view stores an untyped pointer to the COpenGLWidgetBase part. The cast comes
    // before the comparison because a base part may lie at another address than the whole object.
    EXPECT_EQ(static_cast<COpenGLWidgetBase*>(m_View.get()), member);

    // Someone else keeps the view: it outlives the widget and no longer reaches it.
    SendNamed<Object*>(view, Selectors::kRetain);
    m_Log.reset();
    m_View.reset();
    // The variable held the widget's address before, so a null read now shows that destroying the
    // widget cleared it.
    ASSERT_TRUE(Platform::ObjC::GetInstanceVariable(view, "m_COpenGLWidgetBaseMember", member));
    EXPECT_EQ(nullptr, member);
    // Reaches the view while its back pointer is null, which it must survive without a widget to
    // call.
    SendNamed<void>(view, Selectors::kLockFocus);
    // Balances the retain above, which alone has kept the pointer valid for these messages.
    SendNamed<void>(view, Selectors::kRelease);
}
}
}
}
