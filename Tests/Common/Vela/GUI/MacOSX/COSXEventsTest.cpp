/*
 * Checks what the framework's key, mouse and wheel events report about Cocoa's NSEvents. Most
 * tests deliver an input record to the window's surface; it arrives as a message at a view whose
 * methods are all ReceiveEvent, which wraps the NSEvent in the framework's events and copies their
 * answers to g_Probe. The test then compares the probe with a table. Deltas that the window system
 * cannot produce are put into hand-made events and wrapped directly. The probe is shared by the
 * whole file, so a test that must notice a lost message resets it before delivering.
 */
#include "Vela/GUI/MacOSX/COSXEvents.h"

#include "CocoaTestObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::GUI::Private;
using namespace Platform::Cocoa;

// What the last event message said through the framework's events.
struct EventProbe
{
    std::string m_Handler;
    // The tables expect -100 nowhere, so a message that never arrived cannot pass for an answer.
    int m_KeyCode = -100;
    int m_Character = -100;
    bool m_Modifiers[4] = {};
    bool m_Buttons[3] = {};
    bool m_AnyButton = false;
    Vela::Core::C2DPoint m_Position{-100, -100};
    int m_WheelDelta = -100;
};

// A global because ReceiveEvent is installed as a plain method implementation and has no way to
// reach the test object.
EventProbe g_Probe;

// The native and portable events a framework view makes of each message, as its handlers see
// them.
void ReceiveEvent(Object* self, Selector selector, Object* event)
{
    // The framework events below are built on a pointer to this one, so it has to outlive them.
    COSXNativeNSEvent native(self, selector, event);
    COSXKeyEvent const key(&native);
    // The three flags are the button states a widget would have recorded, for indices 0, 1 and 2.
    // They are fixed here, which lets the click test tell recorded buttons from anything the
    // NSEvent says.
    COSXMouseEvent const mouse(&native, true, false, true);
    g_Probe = EventProbe();
    g_Probe.m_Handler = Platform::ObjC::GetSelectorName(selector);
    g_Probe.m_KeyCode = key.GetKeyCode();
    g_Probe.m_Character = key.GetCharacter();
    for (int index = 0; index < 4; ++index)
        g_Probe.m_Modifiers[index] = key.IsModifierDown(index);
    for (int index = 0; index < 3; ++index)
        g_Probe.m_Buttons[index] = mouse.IsButtonDown(index);
    g_Probe.m_AnyButton = mouse.IsAnyButtonDown();
    g_Probe.m_Position = mouse.GetPosition();
    g_Probe.m_WheelDelta = COSXMouseWheelEvent(&native).GetWheelDelta();
}

// Builds the class on the first call and hands out the same one afterwards, since an Objective-C
// class name can be registered just once in a process.
Platform::ObjC::Class* GetEventViewClass()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "Vela::GUI::Testing.EventView");
        // One implementation serves all four messages; the selector it receives tells them apart
        // and ends up in the probe's m_Handler.
        for (char const* handler : {"mouseDown:", "keyDown:", "flagsChanged:", "scrollWheel:"})
            Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector(handler), ReceiveEvent);
        // NSView refuses first responder status by default, and key messages go to the first
        // responder, so without this keyDown: would not reach the view.
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("acceptsFirstResponder"), AnswerYes);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// A wheel NSEvent of that delta: the window system's notches are whole lines only.
Object* CreateWheelEvent(double deltaY)
{
    Platform::Cocoa::EventFields fields;
    fields.m_Type = Platform::Cocoa::NSEventTypeScrollWheel;
    fields.m_DeltaY = deltaY;
    return Platform::Cocoa::CreateEvent(fields);
}

// A key window, 200 by 100 at the screen's (100, 300), whose content is one event view, its
// first responder; records go to the window's surface.
class COSXEventsTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        m_View = SendTo<Object*>(Platform::ObjC::CreateInstance(GetEventViewClass()),
                                 "initWithFrame:", MakeRect(0, 0, 200, 100));
        SendTo<void>(m_Window.Get(), "setContentView:", m_View);
        // The window retains its content view, so the test's own reference can go while m_View
        // stays usable as long as the window keeps it.
        SendTo<void>(m_View, "release");
        SendTo<void>(m_Window.Get(), "makeKeyAndOrderFront:", static_cast<Object*>(nullptr));
        SendTo<Platform::ObjC::Bool>(m_Window.Get(), "makeFirstResponder:", m_View);
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
    }

    // Takes the record by value, so stamping the time leaves the caller's copy alone. Times run
    // 1010, 1020 and so on, which gives a release copied from its press a later time than the
    // press.
    void Deliver(InputRecord record)
    {
        m_Time += 10.0;
        record.m_Time = m_Time;
        m_Surface->Deliver(record);
    }

    // Clears the probe first, so that a key press that reaches no handler shows up as an empty
    // handler name and not as the previous key's answers.
    void PressKey(SpecialKey key, char const* text)
    {
        InputRecord record;
        record.m_Kind = InputKind::KeyPress;
        record.m_Key = key;
        record.m_Text = text;
        g_Probe = EventProbe();
        Deliver(record);
    }

    // Cocoa measures y from the bottom of the screen, so this window's top edge is at 600.
    CTestWindow m_Window{MakeRect(100, 500, 200, 100)};
    Object* m_View = nullptr;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    double m_Time = 1000.0;
};

TEST_F(COSXEventsTest, KeysGiveTheFrameworksKeyCodesAndCharacters)
{
    struct Case
    {
        SpecialKey key;
        char const* text;
        int code;
        int character;
    };
    // For the function keys the character is the low byte of Cocoa's code: PageUp is 0xF72C and
    // gives 0x2C, F1 is 0xF704 and gives 4. The key code is a separate answer: Home and F1 have a
    // character but code 0, like a plain letter.
    Case const cases[] = {
        {SpecialKey::None, "a", 0, 'a'},
        {SpecialKey::None, "\xC3\xA9", 0, -23},     // é: 0xE9 as a signed byte
        {SpecialKey::None, "ab", 15, -1},           // a composed input
        {SpecialKey::None, "", 15, -1},             // a dead key
        {SpecialKey::None, "\xEF\x9C\xB6", 15, 54}, // 0xF736, the first of the keys that are none
        {SpecialKey::Up, "", 7, 0},                 // 0xF700's low byte
        {SpecialKey::Down, "", 8, 1},
        {SpecialKey::Left, "", 9, 2},
        {SpecialKey::Right, "", 10, 3},
        {SpecialKey::PageUp, "", 11, 0x2C},
        {SpecialKey::PageDown, "", 12, 0x2D},
        {SpecialKey::Return, "", 1, 13},
        {SpecialKey::Space, "", 2, 32},
        {SpecialKey::Tab, "", 3, 9},
        {SpecialKey::Escape, "", 4, 27},
        {SpecialKey::Backspace, "", 14, 127},
        {SpecialKey::ForwardDelete, "", 13, 0x28},
        {SpecialKey::Menu, "", 6, 0x35},
        {SpecialKey::Home, "", 0, 0x29},
        {SpecialKey::F1, "", 0, 4},
        {SpecialKey::Help, "", 15, 0x46},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << " " << c.text);
        PressKey(c.key, c.text);
        EXPECT_EQ("keyDown:", g_Probe.m_Handler);
        EXPECT_EQ(c.code, g_Probe.m_KeyCode);
        EXPECT_EQ(c.character, g_Probe.m_Character);
    }
}

TEST_F(COSXEventsTest, ModifierKeysAloneGiveShiftOrOption)
{
    struct Case
    {
        ModifierKey key;
        int code;
        // The one index that must read as down; -1 equals none of 0 to 3, so all four must then be
        // up.
        int downIndex;
    };
    Case const cases[] = {
        {ModifierKey::Shift, 5, 1},
        {ModifierKey::Alt, 6, 0},
        {ModifierKey::Control, 15, 2},
        // Command is not reported.
        {ModifierKey::Super, 15, -1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.key));
        InputRecord press;
        press.m_Kind = InputKind::ModifierPress;
        press.m_Modifier = c.key;
        // The record carries the modifiers as they are once the key is down, the pressed key
        // included; the release below carries none.
        press.m_Modifiers = Platform::Cocoa::ToModifierSet(c.key);
        g_Probe = EventProbe();
        Deliver(press);
        EXPECT_EQ("flagsChanged:", g_Probe.m_Handler);
        EXPECT_EQ(c.code, g_Probe.m_KeyCode);
        EXPECT_EQ(-1, g_Probe.m_Character);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(index == c.downIndex, g_Probe.m_Modifiers[index]) << index;
        InputRecord release = press;
        release.m_Kind = InputKind::ModifierRelease;
        release.m_Modifiers = 0;
        Deliver(release);
        // With no modifier left down there is no key to name: Shift gives 5 on the press and 15 on
        // the release.
        EXPECT_EQ(15, g_Probe.m_KeyCode);
    }
}

TEST_F(COSXEventsTest, ClicksArePixelsFromTheViewsTopLeft)
{
    struct Case
    {
        int row;
        int column;
    };
    // The bottom row of the unflipped 100 high view is Cocoa's y = 0.
    Case const cases[] = {{99, 0}, {0, 0}, {42, 199}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.row);
        InputRecord press;
        press.m_Kind = InputKind::PointerPress;
        press.m_Position = {c.column, c.row};
        press.m_Modifiers = Platform::Cocoa::ToModifierSet(ModifierKey::Shift);
        g_Probe = EventProbe();
        Deliver(press);
        InputRecord release = press;
        release.m_Kind = InputKind::PointerRelease;
        // Ends the press before the next case. The view class adds no mouseUp: method, so the
        // probe still holds what mouseDown: reported.
        Deliver(release);
        ASSERT_EQ("mouseDown:", g_Probe.m_Handler);
        // The row survives a flip in each direction: row 42 of 100 lies 57 rows above the bottom
        // one, and the event has to turn that back into 42.
        EXPECT_EQ(Vela::Core::C2DPoint(c.column, c.row), g_Probe.m_Position);
        // Buttons as the widget recorded them, modifiers as the event has them; a mouse
        // event is no key.
        EXPECT_TRUE(g_Probe.m_Buttons[0]);
        EXPECT_FALSE(g_Probe.m_Buttons[1]);
        EXPECT_TRUE(g_Probe.m_Buttons[2]);
        EXPECT_TRUE(g_Probe.m_AnyButton);
        EXPECT_TRUE(g_Probe.m_Modifiers[1]);
        EXPECT_FALSE(g_Probe.m_Modifiers[0]);
        EXPECT_EQ(15, g_Probe.m_KeyCode);
    }
}

TEST_F(COSXEventsTest, WheelDeltasTruncateTowardZero)
{
    InputRecord notch;
    notch.m_Kind = InputKind::Wheel;
    notch.m_Position = {10, 10};
    notch.m_Wheel = Platform::Cocoa::WheelDirection::Down;
    // A real notch takes the whole way through the window; the fractions below cannot, so they are
    // wrapped by hand.
    Deliver(notch);
    EXPECT_EQ("scrollWheel:", g_Probe.m_Handler);
    EXPECT_EQ(-1, g_Probe.m_WheelDelta);
    struct Case
    {
        double deltaY;
        int delta;
    };
    // Each fraction rules out another rounding: 0.6 would round to 1, and -2.9 and -0.99 would
    // floor to -3 and -1.
    Case const cases[] = {{0.6, 0}, {-2.9, -2}, {3.0, 3}, {-0.99, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.deltaY);
        Object* const event = CreateWheelEvent(c.deltaY);
        COSXNativeNSEvent native(m_View, Platform::ObjC::RegisterSelector("scrollWheel:"), event);
        EXPECT_EQ(c.delta, COSXMouseWheelEvent(&native).GetWheelDelta());
        // The test owns the event it created and lets go of it after the last use of the wrapper
        // around it.
        SendTo<void>(event, "release");
    }
}

TEST_F(COSXEventsTest, AnEventPassedOnReachesTheNextResponderWithItsNSEvent)
{
    Object* const child = CreatePlainView(MakeRect(0, 0, 10, 10));
    // Makes the event view the child's next responder, which is where NSView's own scrollWheel:
    // passes an event it does not handle.
    AddSubview(m_View, child);
    Object* const event = CreateWheelEvent(2.0);
    COSXNativeNSEvent native(child, Platform::ObjC::RegisterSelector("scrollWheel:"), event);
    // Runs NSView's implementation on the child. The probe can be filled only if that forwards to
    // the parent, and the delta of 2 shows that the NSEvent came along.
    native.CallSuper(Platform::Cocoa::GetAppKitClass("NSView"));
    EXPECT_EQ("scrollWheel:", g_Probe.m_Handler);
    EXPECT_EQ(2, g_Probe.m_WheelDelta);
    SendTo<void>(event, "release");
}
}
}
}
