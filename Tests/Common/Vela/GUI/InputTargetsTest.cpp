/*
 * Checks the mouse, keyboard and widget event targets by feeding them hand-made events and looking
 * at what comes out at the far end. The fixture owns one dummy native event that its mouse, key,
 * wheel and plain events wrap, so a recorded pointer to it proves that the original event was
 * handed on. Forwarding targets are checked with a recorder that notes the names of the calls it
 * gets, native adapters with a window proc that stores event pointers. One table of named calls
 * drives both kinds, and the record is cleared before each entry so that results do not mix.
 */
#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/CNativeKeyboardTarget.h"
#include "Vela/GUI/CNativeMouseTarget.h"
#include "Vela/GUI/CNativeWidgetEventsHandler.h"
#include "Vela/GUI/CTranslatedMouseEvent.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/IEnableEvent.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/ISizeEvent.h"
#include "Vela/GUI/IWindowCreateEvent.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::GUI;
using Vela::Core::C2DPoint;
using Vela::GUI::Private::CDummyEvent;

// Events over one native event, which every pass-on must hand to the window proc.
class CTestMouseEvent : public IMouseEvent
{
public:
    // The native event is only pointed to and not deleted here, so it has to outlive this object.
    // The position defaults to the origin for tests that don't look at it.
    explicit CTestMouseEvent(INativeEvent* native, C2DPoint position = {})
        : m_Native(native)
        , m_Position(position)
    {
    }
    INativeEvent* GetNativeEvent() const override { return m_Native; }
    C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierDown(int modifier) const override { return modifier == 1; }
    bool IsButtonDown(int button) const override { return button == 0; }
    bool IsAnyButtonDown() const override { return true; }

private:
    INativeEvent* m_Native;
    C2DPoint m_Position;
};

class CTestKeyEvent : public IKeyEvent
{
public:
    explicit CTestKeyEvent(INativeEvent* native)
        : m_Native(native)
    {
    }
    INativeEvent* GetNativeEvent() const override { return m_Native; }
    int GetKeyCode() const override { return 1; }
    int GetCharacter() const override { return -1; }
    bool IsModifierDown(int) const override { return false; }
    int GetRepeatCount() const override { return 1; }

private:
    INativeEvent* m_Native;
};

class CTestWheelEvent : public IMouseWheelEvent
{
public:
    explicit CTestWheelEvent(INativeEvent* native)
        : m_Native(native)
    {
    }
    INativeEvent* GetNativeEvent() const override { return m_Native; }
    int GetWheelDelta() const override { return 1; }
    bool IsModifierDown(int) const override { return false; }

private:
    INativeEvent* m_Native;
};

class CTestSizeEvent : public ISizeEvent
{
public:
    // No native event here: if a handler passed this on, the window proc would record a null
    // pointer, and its list would still no longer be empty.
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    Vela::Core::C2DSize GetSize() const override { return {}; }
};

class CTestEnableEvent : public IEnableEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    bool IsEnabled() const override { return true; }
};

class CTestCreateEvent : public IWindowCreateEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return nullptr; }
};

class CTestPositionEvent : public IPositionEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return nullptr; }
    C2DPoint GetPosition() const override { return {}; }
};

// Counts what reaches the native handling.
class CRecordingWindowProc : public IWindowProc
{
public:
    void WindowProc(INativeEvent* event) override { m_Events.push_back(event); }
    std::vector<INativeEvent*> m_Events;
};

// Names every call it receives.
class CRecordingTarget : public IMouseTarget, public IKeyboardTarget, public IWidgetEventsTarget
{
public:
    void OnLeftButtonDown(IMouseEvent const&) override { m_Calls.push_back("LeftButtonDown"); }
    void OnLeftButtonUp(IMouseEvent const&) override { m_Calls.push_back("LeftButtonUp"); }
    void OnLeftClick(IMouseEvent const&) override { m_Calls.push_back("LeftClick"); }
    void OnLeftDoubleClick(IMouseEvent const&) override { m_Calls.push_back("LeftDoubleClick"); }
    void OnRightButtonDown(IMouseEvent const&) override { m_Calls.push_back("RightButtonDown"); }
    void OnRightButtonUp(IMouseEvent const&) override { m_Calls.push_back("RightButtonUp"); }
    void OnRightClick(IMouseEvent const&) override { m_Calls.push_back("RightClick"); }
    void OnRightDoubleClick(IMouseEvent const&) override { m_Calls.push_back("RightDoubleClick"); }
    void OnMouseEnter(IMouseEvent const&) override { m_Calls.push_back("MouseEnter"); }
    void OnMouseMove(IMouseEvent const&) override { m_Calls.push_back("MouseMove"); }
    void OnMousePosition(IMouseEvent const&) override { m_Calls.push_back("MousePosition"); }
    void OnMouseLeave(IEvent const&) override { m_Calls.push_back("MouseLeave"); }
    void OnMouseDrag(IMouseEvent const&) override { m_Calls.push_back("MouseDrag"); }
    void OnMouseWheel(IMouseWheelEvent const&) override { m_Calls.push_back("MouseWheel"); }
    void OnKeyDown(IKeyEvent const&) override { m_Calls.push_back("KeyDown"); }
    void OnKeyUp(IKeyEvent const&) override { m_Calls.push_back("KeyUp"); }
    void OnKeyNotify(IKeyEvent const&) override { m_Calls.push_back("KeyNotify"); }
    // Answers true, the opposite of what a keyboard forwarder without a handler gives, so a true
    // result shows that the question got this far.
    bool WantsKey(IKeyEvent const&) override
    {
        m_Calls.push_back("WantsKey");
        return true;
    }
    void OnFocusGained(IEvent const&) override { m_Calls.push_back("FocusGained"); }
    void OnFocusLost(IEvent const&) override { m_Calls.push_back("FocusLost"); }
    void OnSize(ISizeEvent const&) override { m_Calls.push_back("Size"); }
    void OnMove(IPositionEvent const&) override { m_Calls.push_back("Move"); }
    void OnEnable(IEnableEvent const&) override { m_Calls.push_back("Enable"); }
    void OnOpen(IWindowCreateEvent const&) override { m_Calls.push_back("Open"); }
    // Answers false while the native events handler answers true to the same query, so a forwarder
    // that made up a true of its own would be noticed.
    bool OnQuery(IEvent const&) override
    {
        m_Calls.push_back("Query");
        return false;
    }
    void OnNotify(IEvent const&) override { m_Calls.push_back("Notify"); }
    void OnNativeEvent(IEvent const&) override { m_Calls.push_back("NativeEvent"); }

    std::vector<std::string> m_Calls;
};

// One call of every mouse and keyboard handler, named as CRecordingTarget names it.
struct CHandlerCall
{
    // Serves both as the failure trace and as the text expected in the recorder, so it must match
    // the recorder's string letter for letter.
    char const* name;
    // Takes both targets so that mouse and keyboard entries fit one table; an entry uses one of
    // them and ignores the other.
    std::function<void(IMouseTarget&, IKeyboardTarget&)> call;
};

class InputTargetsTest : public ::testing::Test
{
protected:
    // The lambdas capture the fixture and hand out its events by reference, so the returned list
    // must not be used after the fixture is gone. WantsKey is left out because its result matters,
    // and the tests ask it directly. A handler added to the targets needs an entry here, or the
    // loops below pass without trying it.
    std::vector<CHandlerCall> GetInputCalls()
    {
        return {
            {"LeftButtonDown", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnLeftButtonDown(m_Mouse); }},
            {"LeftButtonUp", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnLeftButtonUp(m_Mouse); }},
            {"LeftClick", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnLeftClick(m_Mouse); }},
            {"LeftDoubleClick", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnLeftDoubleClick(m_Mouse); }},
            {"RightButtonDown", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnRightButtonDown(m_Mouse); }},
            {"RightButtonUp", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnRightButtonUp(m_Mouse); }},
            {"RightClick", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnRightClick(m_Mouse); }},
            {"RightDoubleClick", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnRightDoubleClick(m_Mouse); }},
            {"MouseEnter", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMouseEnter(m_Mouse); }},
            {"MouseMove", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMouseMove(m_Mouse); }},
            {"MousePosition", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMousePosition(m_Mouse); }},
            {"MouseLeave", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMouseLeave(m_Plain); }},
            {"MouseDrag", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMouseDrag(m_Mouse); }},
            {"MouseWheel", [this](IMouseTarget& m, IKeyboardTarget&) { m.OnMouseWheel(m_Wheel); }},
            {"KeyDown", [this](IMouseTarget&, IKeyboardTarget& k) { k.OnKeyDown(m_Key); }},
            {"KeyUp", [this](IMouseTarget&, IKeyboardTarget& k) { k.OnKeyUp(m_Key); }},
            {"KeyNotify", [this](IMouseTarget&, IKeyboardTarget& k) { k.OnKeyNotify(m_Key); }},
            {"FocusGained", [this](IMouseTarget&, IKeyboardTarget& k) { k.OnFocusGained(m_Plain); }},
            {"FocusLost", [this](IMouseTarget&, IKeyboardTarget& k) { k.OnFocusLost(m_Plain); }},
        };
    }

    // The life and geometry calls that widgets and windows share, in the order the view gives them.
    void CallBaseEventHandlers(IWidgetBaseEventsTarget& events) const
    {
        events.OnSize(m_Size);
        events.OnMove(m_Position);
        events.OnEnable(m_Enable);
        events.OnOpen(m_Create);
    }

    // Declared before the events that keep its address: members are built in declaration order and
    // destroyed in reverse, so the pointers stay valid for as long as the events exist.
    CDummyEvent m_Native;
    CTestMouseEvent m_Mouse{&m_Native};
    CTestKeyEvent m_Key{&m_Native};
    CTestWheelEvent m_Wheel{&m_Native};
    // Wraps the same native event, so focus calls can be checked by the same pointer as button and
    // key calls.
    Vela::GUI::Private::CEvent m_Plain{&m_Native};
    CTestSizeEvent m_Size;
    CTestPositionEvent m_Position;
    CTestEnableEvent m_Enable;
    CTestCreateEvent m_Create;
};

// With no next target a call has nowhere to go, so the loop sets no expectation of its own and
// would fail only by a crash. WantsKey needs an answer even then, and that is false.
TEST_F(InputTargetsTest, ForwardersWithoutHandlerIgnoreEveryCallAndWantNoKey)
{
    CMouseTarget mouse(nullptr);
    CKeyboardTarget keyboard(nullptr);
    for (CHandlerCall const& c : GetInputCalls())
    {
        SCOPED_TRACE(c.name);
        c.call(mouse, keyboard);
    }
    EXPECT_FALSE(keyboard.WantsKey(m_Key));
}

TEST_F(InputTargetsTest, ForwardersPassEachCallToTheSameHandlerOfTheNextTarget)
{
    CRecordingTarget next;
    CMouseTarget mouse(&next);
    CKeyboardTarget keyboard(&next);
    for (CHandlerCall const& c : GetInputCalls())
    {
        SCOPED_TRACE(c.name);
        next.m_Calls.clear();
        c.call(mouse, keyboard);
        // Comparing the whole list catches a call that is dropped, sent twice or sent to the wrong
        // handler.
        EXPECT_EQ(std::vector<std::string>{c.name}, next.m_Calls);
    }
    EXPECT_TRUE(keyboard.WantsKey(m_Key));

    // WantsKey has just recorded its own name, which would otherwise stand before Size.
    next.m_Calls.clear();
    CWidgetEventsTarget events(next);
    CallBaseEventHandlers(events);
    EXPECT_FALSE(events.OnQuery(m_Plain));
    events.OnNotify(m_Plain);
    events.OnNativeEvent(m_Plain);
    EXPECT_EQ((std::vector<std::string>{"Size", "Move", "Enable", "Open", "Query", "Notify", "NativeEvent"}),
              next.m_Calls);
}

TEST_F(InputTargetsTest, NativeAdaptersHandBackWhatTheViewHandlesItself)
{
    CRecordingWindowProc windowProc;
    CNativeMouseTarget mouse(windowProc);
    CNativeKeyboardTarget keyboard(windowProc);
    // The view sends no native message of its own for enter, move, leave and the right click.
    std::vector<std::string> const ignored = {"RightClick", "MouseEnter", "MouseMove", "MouseLeave"};
    for (CHandlerCall const& c : GetInputCalls())
    {
        SCOPED_TRACE(c.name);
        windowProc.m_Events.clear();
        c.call(mouse, keyboard);
        // LeftClick is not in the ignored list, so its one event must reach the window proc;
        // RightClick is in it, so the proc must stay empty.
        bool const passedOn = std::find(ignored.begin(), ignored.end(), c.name) == ignored.end();
        EXPECT_EQ(passedOn ? std::vector<INativeEvent*>{&m_Native} : std::vector<INativeEvent*>{}, windowProc.m_Events);
    }
    windowProc.m_Events.clear();
    EXPECT_FALSE(keyboard.WantsKey(m_Key));
    EXPECT_TRUE(windowProc.m_Events.empty());
}

TEST_F(InputTargetsTest, NativeEventsHandlerLetsCreationProceedAndPassesNativeEventsOn)
{
    CRecordingWindowProc windowProc;
    CNativeWidgetEventsHandler events(windowProc);
    CallBaseEventHandlers(events);
    events.OnNotify(m_Plain);
    // True lets the query go ahead; neither this nor the notification or the four calls before it
    // may reach the window proc.
    EXPECT_TRUE(events.OnQuery(m_Plain));
    EXPECT_TRUE(windowProc.m_Events.empty());
    events.OnNativeEvent(m_Plain);
    EXPECT_EQ(std::vector<INativeEvent*>{&m_Native}, windowProc.m_Events);
}

// A widget's mouse target that handles only the click, constructed over the native adapter.
class CClickOnlyTarget : public CMouseTarget
{
public:
    explicit CClickOnlyTarget(IMouseTarget* next)
        : CMouseTarget(next)
    {
    }
    // Does not call the base, which is what would pass the click to the next target.
    void OnLeftClick(IMouseEvent const&) override { ++m_Clicks; }
    int m_Clicks = 0;
};

TEST_F(InputTargetsTest, ATargetOverridingOnlyTheClickStillLetsTheViewSeePressesAndReleases)
{
    // The chain is built from its end: the window proc, the adapter over it, then the target over
    // that. Destruction runs the other way, so no link is left pointing at a destroyed one.
    CRecordingWindowProc windowProc;
    CNativeMouseTarget native(windowProc);
    CClickOnlyTarget target(&native);
    target.OnLeftButtonDown(m_Mouse);
    target.OnLeftButtonUp(m_Mouse);
    target.OnLeftClick(m_Mouse);
    EXPECT_EQ(1, target.m_Clicks);
    // The press and the release, not the click: the view handled that one as the release.
    EXPECT_EQ((std::vector<INativeEvent*>{&m_Native, &m_Native}), windowProc.m_Events);
}

TEST_F(InputTargetsTest, TranslatedMouseEventMovesOnlyThePosition)
{
    CTestMouseEvent const wrapped(&m_Native, {10, 20});
    Vela::GUI::Private::CTranslatedMouseEvent translated(wrapped);
    EXPECT_EQ(C2DPoint(10, 20), translated.GetPosition());
    // The offset is added to the wrapped position: 10 - 4 = 6 and 20 + 5 = 25. Before it is set,
    // the position comes through unchanged.
    translated.SetOffset({-4, 5});
    EXPECT_EQ(C2DPoint(6, 25), translated.GetPosition());
    EXPECT_EQ(&m_Native, translated.GetNativeEvent());
    // These answers belong to the wrapped event, and the false for modifier 0 shows that the
    // argument is passed along and not just answered with true.
    EXPECT_TRUE(translated.IsModifierDown(1));
    EXPECT_FALSE(translated.IsModifierDown(0));
    EXPECT_TRUE(translated.IsButtonDown(0));
    EXPECT_TRUE(translated.IsAnyButtonDown());
}
}
}
