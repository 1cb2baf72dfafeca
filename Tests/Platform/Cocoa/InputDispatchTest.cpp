/*
 * Feeds input records into a window's in-memory surface and checks which view's handlers run, in
 * which order, and what the events carry. Two probe views lie side by side, so a record's x
 * position chooses between them, and their probes list the calls received. Mouse and wheel input
 * is expected to follow the pointer or the pressed view, keys the first responder, and both are
 * subject to key-window and modal state. The probes are read right after a delivery, without a run
 * loop pass in between. Tests clear a probe before a step whose calls they compare as a whole
 * list.
 */
#include "InputTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

using Handlers = std::vector<std::string>;

// A key top-level window of 200 by 100 pixels whose content holds view A on its left half and
// view B on its right half; records go to its surface with pixels of its top left origin.
class InputDispatchTest : public ShownWindowTest
{
protected:
    // Opens the window before adding the views, since they go into its content view. Pixels with x
    // from 0 to 99 belong to A, those from 100 to 199 to B.
    void SetUp() override
    {
        OpenWindow(MakeRect(100, 500, 200, 100), true);
        m_A = AddSubview(GetContentView(), CreateInputView(m_ProbeA, MakeRect(0, 0, 100, 100)));
        m_B = AddSubview(GetContentView(), CreateInputView(m_ProbeB, MakeRect(100, 0, 100, 100)));
        m_Time = TakeInputTime();
    }

    // Enters at the surface, as the window system's own records do, so the choice of window, view
    // and handler is under test as well.
    void Deliver(InputRecord const& record) { m_Surface->Deliver(record); }

    // Places the key record at pixel (10, 10), over A, so a key that reaches B shows that the
    // pointer did not choose the receiver.
    InputRecord MakeKey(InputKind kind, Platform::Cocoa::SpecialKey key, char const* text)
    {
        InputRecord record = MakeRecord(kind, m_Time, 10, 10);
        record.m_Key = key;
        record.m_Text = text;
        return record;
    }

    // The probes outlive the views, which go with the window in TearDown.
    InputProbe m_ProbeA;
    InputProbe m_ProbeB;
    Object* m_A = nullptr;
    Object* m_B = nullptr;
    // Taken once in SetUp and shared by the key and modifier records; tests that depend on elapsed
    // time take their own.
    double m_Time = 0.0;
};

TEST_F(InputDispatchTest, ClickCountsGrowForQuickNearPressesOfOneButtonAndReleasesCarryTheCountOfTheirPress)
{
    struct Press
    {
        double m_After; // seconds after the case's first press
        int m_X;
        int m_Y;
        int m_Button;
        std::int64_t m_Count;
    };
    struct Case
    {
        char const* m_Name;
        std::vector<Press> m_Presses;
    };
    Case const cases[] = {
        {"two quick presses", {{0.0, 10, 10, kLeftButton, 1}, {0.2, 11, 12, kLeftButton, 2}}},
        {"a slow second press", {{0.0, 10, 10, kLeftButton, 1}, {0.5, 10, 10, kLeftButton, 1}}},
        {"a far second press", {{0.0, 10, 10, kLeftButton, 1}, {0.1, 20, 10, kLeftButton, 1}}},
        {"near the limits", {{0.0, 10, 10, kLeftButton, 1}, {0.375, 14, 6, kLeftButton, 2}}},
        {"five pixels away", {{0.0, 10, 10, kLeftButton, 1}, {0.1, 10, 15, kLeftButton, 1}}},
        {"another button in between",
         {{0.0, 10, 10, kLeftButton, 1}, {0.1, 10, 10, kRightButton, 1}, {0.2, 10, 10, kLeftButton, 1}}},
        {"a right double click", {{0.0, 10, 10, kRightButton, 1}, {0.1, 10, 10, kRightButton, 2}}},
        {"three quick presses",
         {{0.0, 10, 10, kLeftButton, 1}, {0.3, 10, 10, kLeftButton, 2}, {0.6, 10, 10, kLeftButton, 3}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Each case expects a count of 1 at its first press, so the new start time must not
        // continue the previous case's clicks.
        double const start = TakeInputTime();
        m_ProbeA.m_Events.clear();
        for (Press const& press : c.m_Presses)
            Click(*m_Surface, start + press.m_After, press.m_X, press.m_Y, press.m_Button);
        // Each click leaves two events, the press at an even index and its release at the next;
        // the size is asserted first because the loop below indexes by it.
        ASSERT_EQ(2 * c.m_Presses.size(), m_ProbeA.m_Events.size());
        for (std::size_t index = 0; index < c.m_Presses.size(); ++index)
        {
            SCOPED_TRACE(index);
            EXPECT_EQ(c.m_Presses[index].m_Count, m_ProbeA.m_Events[2 * index].m_ClickCount);
            EXPECT_EQ(c.m_Presses[index].m_Count, m_ProbeA.m_Events[2 * index + 1].m_ClickCount);
        }
    }
    EXPECT_TRUE(m_ProbeB.m_Events.empty());
}

// A press binds the pointer to the view it hit until the release: the first motion and the release
// lie over B, the second motion outside the window, yet A gets them.
TEST_F(InputDispatchTest, ThePressedViewReceivesTheDragsAndTheReleaseWhereverThePointerGoes)
{
    struct Case
    {
        int m_Button;
        Handlers m_Handlers;
        std::int64_t m_DraggedType;
    };
    Case const cases[] = {
        {kLeftButton, {"mouseDown:", "mouseDragged:", "mouseDragged:", "mouseUp:"}, 6},
        {kRightButton, {"rightMouseDown:", "rightMouseDragged:", "rightMouseDragged:", "rightMouseUp:"}, 7},
        {kMiddleButton, {"otherMouseDown:", "otherMouseDragged:", "otherMouseDragged:", "otherMouseUp:"}, 27},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Button);
        m_ProbeA.m_Events.clear();
        double const start = TakeInputTime();
        Deliver(MakeButtonRecord(InputKind::PointerPress, start, 50, 50, c.m_Button));
        // The motion records name no button, so the choice between the left, right and other drag
        // handlers rests on the press delivered before.
        Deliver(MakeRecord(InputKind::PointerMotion, start + 0.1, 150, 50));
        // Outside the window too, as the window system reports while a button is held.
        Deliver(MakeRecord(InputKind::PointerMotion, start + 0.2, 250, -20));
        Deliver(MakeButtonRecord(InputKind::PointerRelease, start + 0.3, 150, 50, c.m_Button));
        EXPECT_EQ(c.m_Handlers, m_ProbeA.GetHandlers());
        ASSERT_EQ(4U, m_ProbeA.m_Events.size());
        EXPECT_EQ(c.m_DraggedType, m_ProbeA.m_Events[1].m_Type);
        EXPECT_EQ(150.0, m_ProbeA.m_Events[1].m_Location.m_X);
        EXPECT_EQ(250.0, m_ProbeA.m_Events[2].m_Location.m_X);
        // Row -20 lies above the window, and 99 - (-20) gives 119: locations are not clamped while
        // dragging.
        EXPECT_EQ(119.0, m_ProbeA.m_Events[2].m_Location.m_Y);
        EXPECT_TRUE(m_ProbeB.m_Events.empty());
    }
    // With nothing held, motion reaches no view: moves go to tracking areas only.
    Deliver(MakeRecord(InputKind::PointerMotion, TakeInputTime(), 50, 50));
    // The four events are those of the last case, so the motion added none.
    EXPECT_EQ(4U, m_ProbeA.m_Events.size());
}

// Row y of the 100 rows arrives as 99 - y: row 40 gives 59 and row 99 gives 0.
TEST_F(InputDispatchTest, EventsLocateTheirPixelInTheWindowWithTheBottomRowAtZero)
{
    struct Case
    {
        int m_X;
        int m_Y;
        double m_WindowX;
        double m_WindowY;
    };
    Case const cases[] = {{0, 0, 0.0, 99.0}, {0, 99, 0.0, 0.0}, {37, 40, 37.0, 59.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Y);
        m_ProbeA.m_Events.clear();
        Click(*m_Surface, TakeInputTime(), c.m_X, c.m_Y);
        ASSERT_FALSE(m_ProbeA.m_Events.empty());
        Point const location = m_ProbeA.m_Events.front().m_Location;
        EXPECT_EQ(c.m_WindowX, location.m_X);
        EXPECT_EQ(c.m_WindowY, location.m_Y);
        EXPECT_EQ(m_Window, m_ProbeA.m_Events.front().m_Window);
        // The framework's own conversion, against the view's height, gives the row back.
        Point const inView = Send<Point>(m_A, Sel("convertPoint:fromView:"), location, static_cast<Object*>(nullptr));
        // A starts at the window's origin and has its full height, so the converted point keeps
        // its row: 99 - 59 gives 40 back.
        EXPECT_EQ(double(c.m_Y), 99.0 - inView.m_Y);
    }
}

// Modifier records follow the first responder, and the flags show the state after the change.
TEST_F(InputDispatchTest, ModifierKeysArriveAsFlagsChangedAtTheFirstResponderAndNeverAsKeys)
{
    m_ProbeA.m_AcceptsFirstResponder = true;
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_A));
    // Becoming first responder is itself recorded by the probe, so it is cleared before the events
    // are counted.
    m_ProbeA.m_Events.clear();
    struct Case
    {
        Platform::Cocoa::ModifierKey m_Key;
        std::uint64_t m_Flag;
    };
    Case const cases[] = {
        {Platform::Cocoa::ModifierKey::Shift, Platform::Cocoa::NSEventModifierFlagShift},
        {Platform::Cocoa::ModifierKey::Alt, Platform::Cocoa::NSEventModifierFlagOption},
        {Platform::Cocoa::ModifierKey::Control, Platform::Cocoa::NSEventModifierFlagControl},
        {Platform::Cocoa::ModifierKey::Super, Platform::Cocoa::NSEventModifierFlagCommand},
        {Platform::Cocoa::ModifierKey::CapsLock, Platform::Cocoa::NSEventModifierFlagCapsLock},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Flag);
        m_ProbeA.m_Events.clear();
        InputRecord press = MakeRecord(InputKind::ModifierPress, m_Time, 10, 10);
        press.m_Modifier = c.m_Key;
        // The set already contains the key on its press and is empty on its release, which is what
        // the two flag checks below expect.
        press.m_Modifiers = Platform::Cocoa::ToModifierSet(c.m_Key);
        Deliver(press);
        InputRecord release = press;
        release.m_Kind = InputKind::ModifierRelease;
        release.m_Modifiers = 0;
        Deliver(release);
        EXPECT_EQ((Handlers{"flagsChanged:", "flagsChanged:"}), m_ProbeA.GetHandlers());
        ASSERT_EQ(2U, m_ProbeA.m_Events.size());
        // 12 is AppKit's event type for changed flags; keys would come as 10 and 11.
        EXPECT_EQ(12, m_ProbeA.m_Events[0].m_Type);
        EXPECT_EQ(c.m_Flag, m_ProbeA.m_Events[0].m_ModifierFlags);
        EXPECT_EQ(0U, m_ProbeA.m_Events[1].m_ModifierFlags);
    }
    EXPECT_TRUE(m_ProbeB.m_Events.empty());
    // Shortcuts take Control, the key that Alt-free desktops leave to applications.
    EXPECT_EQ(Platform::Cocoa::NSEventModifierFlagControl, Platform::Cocoa::GetShortcutModifierFlags());
}

// The length counts UTF-16 units and the character is the first of them, so the character outside
// the basic plane has length 2 and is compared by its leading surrogate. Function keys run upwards
// from F1 at 0xF704: F12 is 11 further at 0xF70F, F35 is 34 further at 0xF726. Keys with such a
// code also carry the function flag; Return, Tab, Escape, Space and Backspace give plain control
// or space characters without it.
TEST_F(InputDispatchTest, KeysCarryTheirCharactersInUtf16AndSpecialKeysThePlatformsCodes)
{
    using Platform::Cocoa::SpecialKey;
    struct Case
    {
        SpecialKey m_Key;
        char const* m_Text;
        std::int64_t m_Length;
        std::uint16_t m_Character;
        bool m_Function;
    };
    Case const cases[] = {
        {SpecialKey::Up, "", 1, 0xF700, true},
        {SpecialKey::Down, "", 1, 0xF701, true},
        {SpecialKey::Left, "", 1, 0xF702, true},
        {SpecialKey::Right, "", 1, 0xF703, true},
        {SpecialKey::F1, "", 1, 0xF704, true},
        {SpecialKey::F12, "", 1, 0xF70F, true},
        {SpecialKey::F35, "", 1, 0xF726, true},
        {SpecialKey::Insert, "", 1, 0xF727, true},
        {SpecialKey::ForwardDelete, "", 1, 0xF728, true},
        {SpecialKey::Home, "", 1, 0xF729, true},
        {SpecialKey::End, "", 1, 0xF72B, true},
        {SpecialKey::PageUp, "", 1, 0xF72C, true},
        {SpecialKey::PageDown, "", 1, 0xF72D, true},
        {SpecialKey::Menu, "", 1, 0xF735, true},
        {SpecialKey::Help, "", 1, 0xF746, true},
        {SpecialKey::Return, "", 1, 13, false},
        {SpecialKey::Tab, "", 1, 9, false},
        {SpecialKey::Escape, "", 1, 27, false},
        {SpecialKey::Space, "", 1, 32, false},
        {SpecialKey::Backspace, "", 1, 127, false},
        {SpecialKey::None, "a", 1, 'a', false},
        {SpecialKey::None, "\xC3\xA9", 1, 0xE9, false},
        // A character outside the basic plane takes two UTF-16 units.
        {SpecialKey::None, "\xF0\x9D\x84\x9E", 2, 0xD834, false},
        // A dead key, or a composition not finished.
        {SpecialKey::None, "", 0, 0, false},
    };
    m_ProbeA.m_AcceptsFirstResponder = true;
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_A));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Character);
        m_ProbeA.m_Events.clear();
        Deliver(MakeKey(InputKind::KeyPress, c.m_Key, c.m_Text));
        Deliver(MakeKey(InputKind::KeyRelease, c.m_Key, c.m_Text));
        EXPECT_EQ((Handlers{"keyDown:", "keyUp:"}), m_ProbeA.GetHandlers());
        // Both the press and the release must carry the characters and the flag.
        for (ReceivedEvent const& event : m_ProbeA.m_Events)
        {
            EXPECT_EQ(c.m_Length, event.m_Length);
            EXPECT_EQ(c.m_Character, event.m_FirstCharacter);
            EXPECT_EQ(c.m_Function, (event.m_ModifierFlags & Platform::Cocoa::NSEventModifierFlagFunction) != 0);
        }
        ASSERT_EQ(2U, m_ProbeA.m_Events.size());
        EXPECT_EQ(10, m_ProbeA.m_Events[0].m_Type);
        EXPECT_EQ(11, m_ProbeA.m_Events[1].m_Type);
    }
}

// Delivers one record twice. With no first responder neither view hears of it, though it lies over
// A; once B is first responder, B gets it.
TEST_F(InputDispatchTest, KeysWithoutAFirstResponderReachTheWindowAndAShiftedKeyKeepsItsFlag)
{
    InputRecord record = MakeKey(InputKind::KeyPress, Platform::Cocoa::SpecialKey::None, "A");
    record.m_Modifiers = Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Shift);
    Deliver(record);
    EXPECT_TRUE(m_ProbeA.m_Events.empty());
    EXPECT_TRUE(m_ProbeB.m_Events.empty());
    m_ProbeB.m_AcceptsFirstResponder = true;
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), m_B));
    // Drops the record of B becoming first responder, so that the single event left is the key.
    m_ProbeB.m_Events.clear();
    Deliver(record);
    ASSERT_EQ(1U, m_ProbeB.m_Events.size());
    EXPECT_EQ(Platform::Cocoa::NSEventModifierFlagShift, m_ProbeB.m_Events[0].m_ModifierFlags);
    // The text already has its shifted form in the record; the flag is added beside it and does
    // not change the characters.
    EXPECT_EQ("A", m_ProbeB.m_Events[0].m_Characters);
}

// The wheel follows the pointer: the record lies over B, which was never made first responder. Up
// and left are positive, down and right negative, and the other axis stays at 0.
TEST_F(InputDispatchTest, OneWheelNotchIsOneLineOnItsAxisForTheViewUnderThePointer)
{
    struct Case
    {
        Platform::Cocoa::WheelDirection m_Direction;
        double m_DeltaX;
        double m_DeltaY;
    };
    Case const cases[] = {
        {Platform::Cocoa::WheelDirection::Up, 0.0, 1.0},
        {Platform::Cocoa::WheelDirection::Down, 0.0, -1.0},
        {Platform::Cocoa::WheelDirection::Left, 1.0, 0.0},
        {Platform::Cocoa::WheelDirection::Right, -1.0, 0.0},
    };
    for (Case const& c : cases)
    {
        // Gives each direction a number of its own in a failure message: 2, -2, 1 and -1.
        SCOPED_TRACE(c.m_DeltaX + 2 * c.m_DeltaY);
        m_ProbeB.m_Events.clear();
        InputRecord record = MakeRecord(InputKind::Wheel, TakeInputTime(), 150, 50);
        record.m_Wheel = c.m_Direction;
        Deliver(record);
        ASSERT_EQ(1U, m_ProbeB.m_Events.size());
        EXPECT_EQ("scrollWheel:", m_ProbeB.m_Events[0].m_Handler);
        EXPECT_EQ(22, m_ProbeB.m_Events[0].m_Type);
        EXPECT_EQ(c.m_DeltaX, m_ProbeB.m_Events[0].m_DeltaX);
        EXPECT_EQ(c.m_DeltaY, m_ProbeB.m_Events[0].m_DeltaY);
    }
    EXPECT_TRUE(m_ProbeA.m_Events.empty());
}

// The plain view covers the left half of A and is hit by the click, then made first responder for
// the key. It handles neither, so the events reach its superview A.
TEST_F(InputDispatchTest, AnEventThatAViewDoesNotHandleClimbsTheResponderChain)
{
    Object* const plain = AddSubview(m_A, CreatePlainView(MakeRect(0, 0, 50, 100)));
    Click(*m_Surface, TakeInputTime(), 10, 50);
    ASSERT_EQ(kYes, Send<Bool>(m_Window, Sel("makeFirstResponder:"), plain));
    Deliver(MakeKey(InputKind::KeyPress, Platform::Cocoa::SpecialKey::None, "x"));
    EXPECT_EQ((Handlers{"mouseDown:", "mouseUp:", "keyDown:"}), m_ProbeA.GetHandlers());
    // The receiver is A itself, not the view that was hit or focused.
    for (ReceivedEvent const& event : m_ProbeA.m_Events)
        EXPECT_EQ(m_A, event.m_Receiver);
}

// The order of the handlers matters: the view is already first responder when its mouseDown: runs.
TEST_F(InputDispatchTest, ALeftPressMakesAnAcceptingViewFirstResponderBeforeItsMouseDown)
{
    m_ProbeA.m_AcceptsFirstResponder = true;
    Click(*m_Surface, TakeInputTime(), 50, 50);
    EXPECT_EQ((Handlers{"becomeFirstResponder", "mouseDown:", "mouseUp:"}), m_ProbeA.GetHandlers());
    EXPECT_EQ(m_A, Send<Object*>(m_Window, Sel("firstResponder")));
    // B declines: the first responder stays A.
    Click(*m_Surface, TakeInputTime(), 150, 50);
    // Declining the responder role does not cost B the click itself.
    EXPECT_EQ((Handlers{"mouseDown:", "mouseUp:"}), m_ProbeB.GetHandlers());
    EXPECT_EQ(m_A, Send<Object*>(m_Window, Sel("firstResponder")));
    // A right press changes no responder.
    m_ProbeB.m_AcceptsFirstResponder = true;
    // B accepts by now, so the button alone keeps A as first responder.
    Click(*m_Surface, TakeInputTime(), 150, 50, kRightButton);
    EXPECT_EQ(m_A, Send<Object*>(m_Window, Sel("firstResponder")));
}

// The click that makes a window key is kept from a view that does not accept the first mouse, its
// release included. In both cases the window becomes key and asks the window system for focus
// once.
TEST_F(InputDispatchTest, APressIntoAWindowThatIsNotKeyMakesItKeyAndReachesOnlyAViewAcceptingFirstMouse)
{
    Object* const other = CreateWindow(MakeRect(400, 500, 50, 50));
    Send<void>(other, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    struct Case
    {
        bool m_AcceptsFirstMouse;
        Handlers m_Handlers;
    };
    Case const cases[] = {{true, {"mouseDown:", "mouseUp:"}}, {false, {}}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_AcceptsFirstMouse);
        // Needed in each round, since the click of the round before made the tested window key.
        Send<void>(other, Sel("makeKeyWindow"));
        ASSERT_EQ(kNo, Send<Bool>(m_Window, Sel("isKeyWindow")));
        // Read after the other window took the key state, so the difference below counts the
        // click's request alone.
        int const requests = m_Surface->GetFocusRequestCount();
        m_ProbeA.m_Events.clear();
        m_ProbeA.m_AcceptsFirstMouse = c.m_AcceptsFirstMouse;
        Click(*m_Surface, TakeInputTime(), 50, 50);
        EXPECT_EQ(c.m_Handlers, m_ProbeA.GetHandlers());
        EXPECT_EQ(kYes, Send<Bool>(m_Window, Sel("isKeyWindow")));
        EXPECT_EQ(requests + 1, m_Surface->GetFocusRequestCount());
    }
    Send<void>(other, Sel("close"));
}

// Focus records from the window system change the key state with no click and no call to the
// window.
TEST_F(InputDispatchTest, TheWindowSystemsFocusMakesATopLevelWindowKeyAndTakesItAway)
{
    Deliver(MakeRecord(InputKind::FocusOut, TakeInputTime()));
    EXPECT_EQ(kNo, Send<Bool>(m_Window, Sel("isKeyWindow")));
    Deliver(MakeRecord(InputKind::FocusIn, TakeInputTime()));
    EXPECT_EQ(kYes, Send<Bool>(m_Window, Sel("isKeyWindow")));
    // The application must name the same key window as the window itself reports.
    EXPECT_EQ(m_Window, Send<Object*>(Platform::Cocoa::GetApplication(), Sel("keyWindow")));
}

// What the modal run's observer does: a click into each window, then the end of the run.
struct ModalScript
{
    Platform::Cocoa::CMemorySurface* m_Other = nullptr;
    Platform::Cocoa::CMemorySurface* m_Modal = nullptr;
    // Set by the first call, which does the whole script; later passes of the run then find
    // nothing to do.
    bool m_Done = false;
};

// Called by the run loop inside the modal run, where the test body is blocked and cannot deliver
// records itself. The clicks are a second or more apart, so they do not join into multiple clicks.
void RunModalScript(void* info)
{
    auto& script = *static_cast<ModalScript*>(info);
    if (script.m_Done)
        return;
    // Set before the deliveries, so a call that came in during them would return at once.
    script.m_Done = true;
    double const time = TakeInputTime();
    // A right press made before the run drags nothing during it, and its release, kept from
    // the view, still ends it.
    script.m_Modal->Deliver(MakeRecord(InputKind::PointerMotion, time, 20, 20));
    // Goes to the window where the button was pressed, which the modal run shuts out.
    script.m_Other->Deliver(MakeButtonRecord(InputKind::PointerRelease, time, 50, 50, kRightButton));
    Click(*script.m_Other, time, 50, 50);
    Click(*script.m_Other, time + 1.0, 150, 50);
    InputRecord wheel = MakeRecord(InputKind::Wheel, time + 2.0, 50, 50);
    script.m_Other->Deliver(wheel);
    Click(*script.m_Modal, time + 3.0, 10, 10);
    // Ends the run; without it runModalForWindow: would not return to the test.
    Send<void>(Platform::Cocoa::GetApplication(), Sel("stopModal"));
}

// Leaves a right button held on A, then lets the observer send input to both windows during the
// modal run. A and B must hear nothing of it, while the modal view gets its click.
TEST_F(InputDispatchTest, DuringAModalRunOnlyTheModalWindowReceivesInput)
{
    InputProbe modalProbe;
    Object* const modal = CreateWindow(MakeRect(400, 500, 50, 50));
    AddSubview(Send<Object*>(modal, Sel("contentView")), CreateInputView(modalProbe, MakeRect(0, 0, 50, 50)));
    Deliver(MakeButtonRecord(InputKind::PointerPress, TakeInputTime(), 50, 50, kRightButton));
    ASSERT_EQ((Handlers{"rightMouseDown:"}), m_ProbeA.GetHandlers());
    m_ProbeA.m_Events.clear();
    ModalScript script;
    script.m_Other = m_Surface;
    // The modal window was created last, so its surface is the last in the list.
    script.m_Modal = GetTestWindowSystem().GetTopLevelSurfaces().back();
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    // Registered for the modal mode, so the script runs during the modal run. It gets a pointer to
    // a local, which is why the observer is removed before the test ends.
    Platform::Cocoa::RunLoopObserver* const observer =
        Platform::Cocoa::AddObserver(loop, RunModalScript, &script, Platform::Cocoa::NSModalPanelRunLoopMode);
    // Blocks until the script stops the run.
    Send<std::int64_t>(Platform::Cocoa::GetApplication(), Sel("runModalForWindow:"), modal);
    Platform::Cocoa::RemoveObserver(loop, observer);
    EXPECT_TRUE(script.m_Done);
    EXPECT_TRUE(m_ProbeA.m_Events.empty());
    EXPECT_TRUE(m_ProbeB.m_Events.empty());
    EXPECT_EQ((Handlers{"mouseDown:", "mouseUp:"}), modalProbe.GetHandlers());
    Send<void>(modal, Sel("close"));
    // After the run the window takes input again, and the right press is over.
    Send<void>(m_Window, Sel("makeKeyWindow"));
    // Would reach A as rightMouseDragged: if the release withheld during the run had not ended the
    // press; the handler list below has no such entry.
    Deliver(MakeRecord(InputKind::PointerMotion, TakeInputTime(), 60, 50));
    Click(*m_Surface, TakeInputTime(), 50, 50);
    EXPECT_EQ((Handlers{"mouseDown:", "mouseUp:"}), m_ProbeA.GetHandlers());
}
}
}
}
