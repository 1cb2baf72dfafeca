/*
 * Checks the native event objects that hold a Cocoa message as sender, selector and argument, and
 * the framework events built on them. CallSuper is given a class and sends the held message to
 * that class's implementation. Here that is mostly a recorder class whose methods append to
 * g_Received, so a test can compare which messages went out, in what order and with which
 * arguments. Events that take an answer back are read after the call, which is why those are named
 * variables and not temporaries. The last tests cover events that have no NSEvent or no message
 * behind them.
 */
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"

#include "CocoaTestObjects.h"
#include "Vela/GUI/MacOSX/COSXEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::GUI::Private;
using Platform::ObjC::Bool;
using Platform::ObjC::Class;

// What the recording class's methods received, in order.
std::vector<std::string> g_Received;

// Notes whether an argument came through as well as the name: "notice:" sent with an object is
// recorded as "notice:@".
void RecordEvent(Object*, Selector selector, Object* argument)
{
    g_Received.push_back(std::string(Platform::ObjC::GetSelectorName(selector)) + (argument != nullptr ? "@" : "nil"));
}

void RecordMessage(Object*, Selector selector)
{
    g_Received.push_back(Platform::ObjC::GetSelectorName(selector));
}

// The width goes into the record to show that a structure passed by value arrives intact: 17 wide
// gives "drawRect:17".
void RecordRect(Object*, Selector selector, Rect rect)
{
    g_Received.push_back(std::string(Platform::ObjC::GetSelectorName(selector)) +
                         std::to_string(int(rect.m_Size.m_Width)));
}

// Answers no on purpose, the opposite of what the closing event must still say after its
// CallSuper.
Bool RecordShouldClose(Object*, Selector selector, Object*)
{
    g_Received.push_back(Platform::ObjC::GetSelectorName(selector));
    return Platform::ObjC::kNo;
}

// An NSView subclass that records the messages a CallSuper sends it.
Class* GetRecorderClass()
{
    // Built once, because a second registration under the same class name would fail.
    static Class* const s_Class = []
    {
        Class* const built =
            Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "Vela::GUI::Testing.Recorder");
        // Generic in the implementation because the recording functions have different signatures,
        // from which the typed method is made.
        auto const add = [built](char const* name, auto implementation)
        { Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector(name), implementation); };
        add("mouseDown:", RecordEvent);
        add("notice:", RecordEvent);
        add("viewDidHide", RecordMessage);
        add("drawRect:", RecordRect);
        add("windowShouldClose:", RecordShouldClose);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

class COSXNativeEventsTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        // The list is global and outlives a test, so leftovers of the previous one have to go.
        g_Received.clear();
        m_Sender = SendTo<Object*>(Platform::ObjC::CreateInstance(GetRecorderClass()),
                                   "initWithFrame:", MakeRect(10, 10, 40, 30));
    }
    void TearDown() override { SendTo<void>(m_Sender, "release"); }

    // Registering a name again gives the same selector, so selectors obtained here can be compared
    // as pointers.
    Selector Sel(char const* name) const { return Platform::ObjC::RegisterSelector(name); }

    // Owned by the test: created in SetUp and released in TearDown. The events get it as their
    // sender.
    Object* m_Sender = nullptr;
};

TEST_F(COSXNativeEventsTest, CallSuperSendsTheMessageWithItsArguments)
{
    Class* const recorder = GetRecorderClass();
    COSXNativeEvent(m_Sender, Sel("viewDidHide")).CallSuper(recorder);
    COSXNativeDrawEvent(m_Sender, Sel("drawRect:"), MakeRect(0, 0, 17, 5)).CallSuper(recorder);
    COSXNativeNotificationEvent(m_Sender, Sel("notice:"), m_Sender).CallSuper(recorder);
    COSXNativeShouldCloseEvent closing(m_Sender, Sel("windowShouldClose:"), m_Sender);
    closing.CallSuper(recorder);
    // The order is that of the calls above, one entry for each.
    EXPECT_EQ((std::vector<std::string>{"viewDidHide", "drawRect:17", "notice:@", "windowShouldClose:"}), g_Received);
    // The window's handlers decide whether it closes, not the superclass.
    EXPECT_EQ(Platform::ObjC::kYes, closing.GetAnswer());
}

TEST_F(COSXNativeEventsTest, CallSuperSendsNothingTheSuperclassDoesNotAnswer)
{
    // NSObject has no viewDidHide. That, a null class and a null selector must each end in silence
    // and not in an unrecognized selector or a crash.
    Class* const nsObject = Platform::ObjC::FindClass("NSObject");
    COSXNativeEvent(m_Sender, Sel("viewDidHide")).CallSuper(nsObject);
    COSXNativeEvent(m_Sender, Sel("viewDidHide")).CallSuper(nullptr);
    COSXNativeEvent(m_Sender, nullptr).CallSuper(GetRecorderClass());
    // An argument that is no NSEvent is no event to pass on.
    COSXNativeNSEvent notAnEvent(m_Sender, Sel("mouseDown:"), m_Sender);
    EXPECT_EQ(nullptr, notAnEvent.GetNSEvent());
    notAnEvent.CallSuper(GetRecorderClass());
    EXPECT_TRUE(g_Received.empty());
}

TEST_F(COSXNativeEventsTest, HitTestsKeepTheSuperclassAnswer)
{
    // Lies in the sender's frame, which spans 10 to 50 across and 10 to 40 up; hitTest: takes its
    // point in the superview's coordinates.
    Point const inside{20, 20};
    COSXNativeHitTestEvent missing(m_Sender, Sel("hitTest:"), inside);
    // NSObject does not implement hitTest:, so nothing is sent and the answer keeps its initial
    // null.
    missing.CallSuper(Platform::ObjC::FindClass("NSObject"));
    EXPECT_EQ(nullptr, missing.GetAnswer());
    COSXNativeHitTestEvent hit(m_Sender, Sel("hitTest:"), inside);
    hit.CallSuper(Platform::Cocoa::GetAppKitClass("NSView"));
    EXPECT_EQ(m_Sender, hit.GetAnswer());
    // Handlers answer through the data: the point, then the answer.
    auto* const data = static_cast<COSXNativeHitTestEvent::CData*>(hit.GetNativeEvent()->GetData());
    EXPECT_DOUBLE_EQ(20.0, data->m_Point.m_Y);
    // Writing through the data pointer changes what GetAnswer returns, so a handler can replace
    // the superclass's choice after CallSuper.
    data->m_Answer = nullptr;
    EXPECT_EQ(nullptr, hit.GetAnswer());
}

TEST_F(COSXNativeEventsTest, BoolEventsPassTheirFlagAndKeepTheAnswer)
{
    Class* const view = Platform::Cocoa::GetAppKitClass("NSView");
    COSXNativeBoolEvent hide(m_Sender, Sel("setHidden:"), Platform::ObjC::kYes);
    hide.CallSuper(view);
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Bool>(m_Sender, "isHidden"));
    EXPECT_TRUE(COSXEnableEvent(&hide).IsEnabled());
    COSXNativeBoolReturnEvent query(m_Sender, Sel("isHidden"));
    // The view is hidden by now, yet the event still says no: it does not look at the view until
    // CallSuper asks, so the yes below comes from that call.
    EXPECT_EQ(Platform::ObjC::kNo, query.GetAnswer());
    query.CallSuper(view);
    EXPECT_EQ(Platform::ObjC::kYes, query.GetAnswer());
}

TEST_F(COSXNativeEventsTest, EachNativeEventIsItsOwnNativeSide)
{
    COSXNativeDrawEvent draw(m_Sender, Sel("drawRect:"), MakeRect(1, 2, 3, 4));
    IEvent const& event = draw;
    // The native event is the same object seen through its other interface, so both pointers have
    // to be converted to that type before they can be compared.
    EXPECT_EQ(static_cast<INativeEvent*>(&draw), event.GetNativeEvent());
    EXPECT_EQ(m_Sender, event.GetNativeEvent()->GetSender());
    EXPECT_EQ(Sel("drawRect:"), event.GetNativeEvent()->GetSelector());
    // The data of a draw event is its rectangle; the height 4 is the last of the four numbers
    // given above.
    EXPECT_DOUBLE_EQ(4.0, static_cast<Rect*>(event.GetNativeEvent()->GetData())->m_Size.m_Height);
    EXPECT_EQ(nullptr, event.GetNativeEvent()->GetNSEvent());
    // An event that is not native itself hands on the one it was built around.
    CEvent const plain(&draw);
    EXPECT_EQ(static_cast<INativeEvent*>(&draw), plain.GetNativeEvent());
}

TEST_F(COSXNativeEventsTest, QueriesWithoutAnNSEventAnswerNothing)
{
    COSXNativeEvent native(m_Sender, Sel("mouseDown:"));
    // All three buttons are recorded as down, yet without an NSEvent each query below has to say
    // no.
    COSXMouseEvent const mouse(&native, true, true, true);
    EXPECT_EQ(Vela::Core::C2DPoint(), mouse.GetPosition());
    EXPECT_FALSE(mouse.IsAnyButtonDown());
    COSXMouseWheelEvent const wheel(&native);
    EXPECT_EQ(0, wheel.GetWheelDelta());
    COSXKeyEvent const key(&native);
    EXPECT_EQ(15, key.GetKeyCode());
    EXPECT_EQ(-1, key.GetCharacter());
    EXPECT_EQ(1, key.GetRepeatCount());
    // Runs past both ends on purpose: -1 is no index at all and 3 lies beyond the three buttons.
    for (int index = -1; index <= 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(mouse.IsButtonDown(index));
        EXPECT_FALSE(mouse.IsModifierDown(index));
        EXPECT_FALSE(wheel.IsModifierDown(index));
        EXPECT_FALSE(key.IsModifierDown(index));
    }
}

TEST_F(COSXNativeEventsTest, EventsWithoutAMessageHandOnAnEmptyNativeEvent)
{
    // Has a sender and a selector, so the nulls found below show that the modifier event does not
    // hand on the event it was made from.
    COSXNativeEvent native(m_Sender, Sel("flagsChanged:"));
    COSXModifierKeyEvent const modifier(&native, 6);
    COSXSizeEvent const size({30, 40});
    COSXPositionEvent const position(12.5, 7.0);
    COSXOpenEvent const open({1, 2, 3, 4});
    CDummyEvent dummy;
    for (IEvent const* event :
         {static_cast<IEvent const*>(&modifier), static_cast<IEvent const*>(&size),
          static_cast<IEvent const*>(&position), static_cast<IEvent const*>(&open), static_cast<IEvent const*>(&dummy)})
    {
        INativeEvent* const empty = event->GetNativeEvent();
        ASSERT_NE(nullptr, empty);
        // With no sender and no selector there is nothing to send, so the recorder must stay
        // empty.
        empty->CallSuper(GetRecorderClass());
        EXPECT_EQ(nullptr, empty->GetSender());
        EXPECT_EQ(nullptr, empty->GetSelector());
        EXPECT_EQ(nullptr, empty->GetData());
    }
    EXPECT_TRUE(g_Received.empty());
    EXPECT_EQ(6, modifier.GetKeyCode());
    EXPECT_EQ(-1, modifier.GetCharacter());
    EXPECT_EQ(Vela::Core::C2DSize(30, 40), size.GetSize());
    // The fractional origin is kept apart in Cocoa's coordinates, and the pixel position stays at
    // its default.
    EXPECT_EQ(Vela::Core::C2DPoint(), position.GetPosition());
    EXPECT_DOUBLE_EQ(12.5, position.GetCocoaOrigin().m_X);
    EXPECT_EQ(Vela::Core::C2DRectangle(1, 2, 3, 4), open.GetRect());
}
}
}
}
