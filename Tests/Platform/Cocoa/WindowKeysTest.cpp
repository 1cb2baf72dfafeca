/*
 * Drives windows through key-window changes, Tab and Shift-Tab travel and default button clicks,
 * then checks where the keys ended up. Most input is delivered as records to the window's surface,
 * so it takes the window system's path to the window; one test also sends keyDown: straight to the
 * panel. Results are read from the window's firstResponder, from the log that window probes write
 * and from a global click count. The Tab tests make the panel key first, since that is what gives
 * it its first responder.
 */
#include "WindowProbes.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Global because the method that counts is a plain function with no state of its own; the fixture
// sets it back to zero before each test.
int g_Clicks = 0;

void CountClick(Object*, Selector, Object*)
{
    ++g_Clicks;
}

// What a push button's cell is to the window: an object that answers performClick:.
Object* CreateClickCounter()
{
    // Built on the first call and kept for the whole run, so the class name is registered with the
    // runtime once however many counters are made.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.ClickCounter");
        Platform::ObjC::AddTypedMethods(built, {{"performClick:", CountClick}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

// The window's surface; fails the test without one.
Platform::Cocoa::CMemorySurface& GetSurface(Object* window)
{
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
    {
        // A record can be there without a surface, so the window matching is not enough to
        // dereference it.
        if (record.m_Window == window && record.m_Surface != nullptr)
            return *record.m_Surface;
    }
    ADD_FAILURE() << "no surface";
    // ADD_FAILURE records the failure but does not leave the function, so some surface has to be
    // returned; this needs at least one top-level surface to exist.
    return *GetTestWindowSystem().GetTopLevelSurfaces().back();
}

// Goes in at the window's surface rather than by keyDown:, so the press also tests the way from
// the window system to the first responder. Modifiers default to none.
void PressKey(Object* window, Platform::Cocoa::SpecialKey key, Platform::Cocoa::ModifierSet modifiers = 0)
{
    Platform::Cocoa::InputRecord record;
    record.m_Kind = Platform::Cocoa::InputKind::KeyPress;
    record.m_Key = key;
    record.m_Modifiers = modifiers;
    GetSurface(window).Deliver(record);
}

Bool RefuseKeys(Object*, Selector)
{
    return kNo;
}

// A view that stays in the key-view loop but refuses the keys, as a disabled control of the
// framework does: it answers canBecomeKeyView YES and acceptsFirstResponder NO.
Object* AddRefusingKeyView(Object* superview, Rect const& frame)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(GetKeyViewClass(), "Platform::Cocoa::Testing.RefusingKeyView");
        // The two answers must differ: YES to canBecomeKeyView puts the view in the loop, NO to
        // acceptsFirstResponder makes Tab meet it there and go past.
        Platform::ObjC::AddTypedMethods(built,
                                        {{"acceptsFirstResponder", RefuseKeys}, {"canBecomeKeyView", KeyViewAccepts}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const view = Send<Object*>(Platform::ObjC::CreateInstance(s_Class), Sel("initWithFrame:"), frame);
    Send<void>(superview, Sel("addSubview:"), view);
    // Gives up the creator's reference. The pointer returned is borrowed from the superview and is
    // good while the view stays in it.
    ReleaseObject(view);
    return view;
}

class WindowKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called for its effect: the test window system is in place before any window is made.
        GetTestWindowSystem();
        g_Clicks = 0;
    }

    // A closable panel, 300 by 200, its loop recalculated on each Tab.
    static Object* CreateKeyPanel(WindowProbe& probe)
    {
        Object* const panel = CreateProbeWindow(probe, "NSPanel", MakeRect(100, 100, 300, 200), 19);
        Send<void>(panel, Sel("setAutorecalculatesKeyViewLoop:"), kYes);
        return panel;
    }

    // Sends the nil sender with its type spelled out, as the message's argument types are taken
    // from the call.
    static void MakeKey(Object* window)
    {
        Send<void>(window, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    }
};

TEST_F(WindowKeysTest, KeyWindowChangesReachTheWindowsThroughTheRuntime)
{
    std::vector<std::string> log;
    WindowProbe first;
    first.m_Name = 'a';
    first.m_Log = &log;
    WindowProbe second;
    second.m_Name = 'b';
    second.m_Log = &log;
    // Both probes write to one log, so the order of messages between the two windows is checked as
    // well as each window's own.
    Object* const a = CreateProbeWindow(first, "NSWindow", MakeRect(0, 0, 50, 50), 3);
    Object* const b = CreateProbeWindow(second, "NSPanel", MakeRect(60, 0, 50, 50), 19);
    Send<void>(a, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    // Ordering front does not make a window key, so this adds nothing to the log.
    Send<void>(b, Sel("orderFront:"), static_cast<Object*>(nullptr));
    // The window system's focus moves the key window as makeKeyWindow does.
    Platform::Cocoa::InputRecord focus;
    focus.m_Kind = Platform::Cocoa::InputKind::FocusIn;
    GetSurface(b).Deliver(focus);
    EXPECT_EQ(b, Send<Object*>(Platform::Cocoa::GetApplication(), Sel("keyWindow")));
    focus.m_Kind = Platform::Cocoa::InputKind::FocusOut;
    GetSurface(b).Deliver(focus);
    EXPECT_EQ(nullptr, Send<Object*>(Platform::Cocoa::GetApplication(), Sel("keyWindow")));
    // The first two entries come from showing a. FocusIn then asks b, lets a resign and tells b,
    // in that order: the old key window is not disturbed before the new one has agreed. FocusOut
    // makes b resign and leaves no key window; a does not get the keys back.
    std::vector<std::string> const expected{"a:canBecomeKey", "a:becomeKey", "b:canBecomeKey",
                                            "a:resignKey",    "b:becomeKey", "b:resignKey"};
    EXPECT_EQ(expected, log);

    // A window that refuses does not become key, nor asks for the keyboard.
    log.clear();
    second.m_CanBecomeKey = kNo;
    // Read beforehand because showing the windows may already have asked for focus; what matters
    // is that the number does not change.
    int const requests = GetSurface(b).GetFocusRequestCount();
    Send<void>(b, Sel("makeKeyWindow"));
    EXPECT_EQ(kNo, Send<Bool>(b, Sel("isKeyWindow")));
    EXPECT_EQ(requests, GetSurface(b).GetFocusRequestCount());
    // The question is logged but no becomeKey follows it.
    EXPECT_EQ(std::vector<std::string>{"b:canBecomeKey"}, log);
    Send<void>(a, Sel("close"));
    Send<void>(b, Sel("close"));
}

TEST_F(WindowKeysTest, TabGoesAlongTheShownKeyViewsInReadingOrderAndShiftTabBack)
{
    WindowProbe probe;
    Object* const panel = CreateKeyPanel(probe);
    Object* const content = Send<Object*>(panel, Sel("contentView"));
    // Added out of reading order: the loop reads the window from the top left (the content
    // view is unflipped: larger y is higher up).
    Object* const third = AddKeyView(content, MakeRect(10, 20, 100, 20));
    Object* const second = AddKeyView(content, MakeRect(150, 160, 100, 20));
    Object* const first = AddKeyView(content, MakeRect(10, 160, 100, 20));
    // Hidden at y 100, between the two rows: if the loop took it in, the second Tab would stop
    // here instead of on third.
    Send<void>(AddKeyView(content, MakeRect(10, 100, 100, 20)), Sel("setHidden:"), kYes);
    // A view that takes no keys is no key view.
    Object* const plain = CreatePlainView(MakeRect(10, 180, 10, 10));
    // It lies higher than the key views, so it would come first in reading order if it counted.
    Send<void>(content, Sel("addSubview:"), plain);
    ReleaseObject(plain);
    MakeKey(panel);

    struct Step
    {
        Platform::Cocoa::ModifierSet m_Modifiers;
        Object* m_FirstResponder;
    };
    Platform::Cocoa::ModifierSet const shift = Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Shift);
    // The panel's first key view took the keys as the panel first became key.
    EXPECT_EQ(first, Send<Object*>(panel, Sel("firstResponder")));
    // Tab runs from first to second and third, then wraps to first. Shift-Tab from there wraps the
    // other way to third and goes back to second. Each step starts where the one before it ended,
    // so their order matters.
    Step const steps[] = {{0, second}, {0, third}, {0, first}, {shift, third}, {shift, second}};
    for (Step const& step : steps)
    {
        PressKey(panel, Platform::Cocoa::SpecialKey::Tab, step.m_Modifiers);
        EXPECT_EQ(step.m_FirstResponder, Send<Object*>(panel, Sel("firstResponder")));
    }
    Send<void>(panel, Sel("close"));
}

TEST_F(WindowKeysTest, TabPassesOverViewsThatRefuseTheKeysAndReadsARowOfUnequalHeightsLeftToRight)
{
    WindowProbe probe;
    Object* const panel = CreateKeyPanel(probe);
    Object* const content = Send<Object*>(panel, Sel("contentView"));
    // A field and a taller button beside it, whose top is higher: one row, the field first.
    Object* const button = AddKeyView(content, MakeRect(120, 157, 80, 25));
    // The button's top is at 157 + 25 = 182 and the field's at 160 + 20 = 180, so sorting by top
    // edge alone would put the button first. Taken as one row, x decides: 10 comes before 120.
    Object* const field = AddKeyView(content, MakeRect(10, 160, 100, 20));
    AddRefusingKeyView(content, MakeRect(10, 100, 100, 20));
    Object* const bottom = AddKeyView(content, MakeRect(10, 20, 100, 20));
    // One refusing view lies between the rows and this one ends the loop, so Tab has to pass over
    // a view both in mid-loop and while wrapping round.
    AddRefusingKeyView(content, MakeRect(150, 20, 100, 20));
    MakeKey(panel);
    EXPECT_EQ(field, Send<Object*>(panel, Sel("firstResponder")));

    Platform::Cocoa::ModifierSet const shift = Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Shift);
    struct Step
    {
        Platform::Cocoa::ModifierSet m_Modifiers;
        Object* m_FirstResponder;
    };
    // Forward, the step from button to bottom passes the middle refusing view and the step from
    // bottom to field passes the last one. The three Shift-Tab steps cross the same two views
    // backwards.
    Step const steps[] = {{0, button}, {0, bottom}, {0, field}, {shift, bottom}, {shift, button}, {shift, field}};
    for (Step const& step : steps)
    {
        PressKey(panel, Platform::Cocoa::SpecialKey::Tab, step.m_Modifiers);
        EXPECT_EQ(step.m_FirstResponder, Send<Object*>(panel, Sel("firstResponder")));
    }
    Send<void>(panel, Sel("close"));
}

TEST_F(WindowKeysTest, TabKeepsTheKeysWhereTheyAreWhenEveryOtherViewRefusesThem)
{
    WindowProbe probe;
    Object* const panel = CreateKeyPanel(probe);
    Object* const content = Send<Object*>(panel, Sel("contentView"));
    Object* const only = AddKeyView(content, MakeRect(10, 160, 100, 20));
    AddRefusingKeyView(content, MakeRect(10, 100, 100, 20));
    AddRefusingKeyView(content, MakeRect(10, 20, 100, 20));
    MakeKey(panel);
    // Each press goes past both refusing views and comes round to where it began. Repeating it
    // shows that the search ends and that a fruitless one leaves nothing behind that changes the
    // next.
    for (int press = 0; press < 3; ++press)
    {
        PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
        EXPECT_EQ(only, Send<Object*>(panel, Sel("firstResponder")));
    }
    Send<void>(panel, Sel("close"));
}

TEST_F(WindowKeysTest, LoopNotRecalculatedKeepsTheViewsFoundLastThatAreStillThere)
{
    WindowProbe probe;
    // Made without CreateKeyPanel, which would turn on the recalculation at each Tab that this
    // test must do without.
    Object* const panel = CreateProbeWindow(probe, "NSPanel", MakeRect(100, 100, 300, 200), 19);
    Object* const content = Send<Object*>(panel, Sel("contentView"));
    Object* const top = AddKeyView(content, MakeRect(10, 160, 100, 20));
    Object* const middle = AddKeyView(content, MakeRect(10, 100, 100, 20));
    // Fixes the loop as top, middle. The view added next is in the window but not in this loop.
    Send<void>(panel, Sel("recalculateKeyViewLoop"));
    Object* const bottom = AddKeyView(content, MakeRect(10, 20, 100, 20));
    Send<void>(panel, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    EXPECT_EQ(top, Send<Object*>(panel, Sel("firstResponder")));
    PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
    EXPECT_EQ(middle, Send<Object*>(panel, Sel("firstResponder")));
    // From middle the loop wraps to top, although bottom is already shown below it.
    PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
    EXPECT_EQ(top, Send<Object*>(panel, Sel("firstResponder")));
    // A view of the loop that left the window is passed over, one added since is not there yet.
    Send<void>(middle, Sel("removeFromSuperview"));
    // With middle gone, top is the one view left in the old loop, so the keys stay on it.
    PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
    EXPECT_EQ(top, Send<Object*>(panel, Sel("firstResponder")));
    // The new loop is top, bottom, so the next Tab reaches the view added late.
    Send<void>(panel, Sel("recalculateKeyViewLoop"));
    PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
    EXPECT_EQ(bottom, Send<Object*>(panel, Sel("firstResponder")));
    Send<void>(panel, Sel("close"));
}

TEST_F(WindowKeysTest, ReturnAndEnterPressTheDefaultButtonCellOnceOtherKeysGoNowhere)
{
    WindowProbe probe;
    Object* const panel = CreateKeyPanel(probe);
    MakeKey(panel);
    Object* const cell = CreateClickCounter();
    Send<void>(panel, Sel("setDefaultButtonCell:"), cell);
    // The panel has to hold the cell itself from here, as the clicks below arrive after this
    // release.
    ReleaseObject(cell);
    // An object that cannot be clicked leaves the cell as it was.
    Object* const notACell = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSObject"));
    Send<void>(panel, Sel("setDefaultButtonCell:"), notACell);
    ReleaseObject(notACell);
    EXPECT_EQ(cell, Send<Object*>(panel, Sel("defaultButtonCell")));

    struct Case
    {
        char const* m_Characters;
        int m_Clicks;
    };
    // Carriage return is what Return types and \x03 what Enter types; a letter and Escape (\x1B)
    // must not click.
    Case const cases[] = {{"\r", 1}, {"\x03", 1}, {"a", 0}, {"\x1B", 0}};
    for (Case const& c : cases)
    {
        // Traced as a number because most of these characters do not print.
        SCOPED_TRACE(int(c.m_Characters[0]));
        g_Clicks = 0;
        Platform::Cocoa::EventFields fields;
        fields.m_Type = Platform::Cocoa::NSEventTypeKeyDown;
        fields.m_Window = panel;
        fields.m_Characters = c.m_Characters;
        Object* const event = Platform::Cocoa::CreateEvent(fields);
        // Sent to the panel directly, so this part does not depend on who the first responder is.
        Send<void>(panel, Sel("keyDown:"), event);
        ReleaseObject(event);
        EXPECT_EQ(c.m_Clicks, g_Clicks);
    }
    // Through the window system, from the first responder up the chain.
    g_Clicks = 0;
    PressKey(panel, Platform::Cocoa::SpecialKey::Return);
    EXPECT_EQ(1, g_Clicks);
    Send<void>(panel, Sel("setDefaultButtonCell:"), static_cast<Object*>(nullptr));
    PressKey(panel, Platform::Cocoa::SpecialKey::Return);
    // The count was not reset, so staying at 1 means the second Return clicked nothing once the
    // cell was taken away.
    EXPECT_EQ(1, g_Clicks);
    Send<void>(panel, Sel("close"));
}

TEST_F(WindowKeysTest, RunTimeKeyDownOverrideDecidesWhetherTheWindowMovesTheFocus)
{
    // The same Tab runs against both kinds of override: one that passes the event to the
    // superclass and one that keeps it.
    for (bool const takesKeys : {false, true})
    {
        SCOPED_TRACE(takesKeys);
        std::vector<std::string> log;
        WindowProbe probe;
        probe.m_Log = &log;
        probe.m_TakesKeys = takesKeys;
        Object* const panel = CreateKeyPanel(probe);
        Object* const content = Send<Object*>(panel, Sel("contentView"));
        Object* const first = AddKeyView(content, MakeRect(10, 160, 100, 20));
        Object* const second = AddKeyView(content, MakeRect(10, 100, 100, 20));
        MakeKey(panel);
        EXPECT_EQ(first, Send<Object*>(panel, Sel("firstResponder")));
        // Making the panel key has already logged its own messages.
        log.clear();
        PressKey(panel, Platform::Cocoa::SpecialKey::Tab);
        // The probe logs before it decides, so both runs show one keyDown.
        EXPECT_EQ(std::vector<std::string>{"w:keyDown"}, log);
        // Moving the focus is the superclass's work: a probe that keeps the event leaves the keys
        // on first, one that passes it on lets them go to second.
        EXPECT_EQ(takesKeys ? first : second, Send<Object*>(panel, Sel("firstResponder")));
        // The window points at this round's probe and log, so it is closed before they go out of
        // scope.
        Send<void>(panel, Sel("close"));
    }
}
}
}
}
