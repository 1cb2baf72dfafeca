/*
 * Builds the NSButtonCell and NSButton classes for the runtime and implements their messages as
 * free functions over a C++ state object attached to each instance. Mouse, key and cell input all
 * end in the performClick: message, where PerformClick alone decides whether the click counts,
 * flips a toggling type and sends the action. Setters and tracking change the state and ask for a
 * redraw, and DrawButton later turns that state into a picture. The button owns its cell and the
 * cell points back without owning, so the two must be linked in InitButton and unlinked in
 * DeallocButton.
 */
#include "Platform/Cocoa/Button.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Menu.h"

#include <cmath>

namespace Platform::Cocoa
{
using Platform::ObjC::SendSuper;

namespace
{
// An NSButtonCell's state: the button it belongs to, not retained; the button forgets it as it
// goes, while a window may still hold the cell as its default button cell.
class CButtonCellState : public Platform::ObjC::IObjectState
{
public:
    Object* m_ControlView = nullptr;
};

// An NSButton's state: its cell, title and font retained, its target not.
class CButtonState : public CControlState
{
public:
    // Made in InitButton and held until dealloc; a window compares and messages this cell rather
    // than the button.
    Object* m_Cell = nullptr;
    Object* m_Title = nullptr;
    // The click messages whatever pointer is here, so whoever sets a target must clear it before
    // the target goes.
    Object* m_Target = nullptr;
    Selector m_Action = nullptr;
    std::int64_t m_Type = NSButtonTypeMomentaryLight;
    std::int64_t m_BezelStyle = NSBezelStyleRounded;
    // Holds off or on and nothing else, since SetStateValue folds other values into on and
    // PerformClick flips between the two.
    std::int64_t m_State = NSControlStateValueOff;
    // Pressed by the left button, which has not been released yet.
    bool m_Tracking = false;
    // Follows the pointer while m_Tracking is set: true inside the bounds, false once dragged out,
    // true again on return.
    bool m_Highlighted = false;
};

// Installed as the cell class's state maker, which is what makes the unchecked cast in
// GetCellState valid.
std::unique_ptr<Platform::ObjC::IObjectState> MakeCellState()
{
    return std::make_unique<CButtonCellState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeButtonState()
{
    return std::make_unique<CButtonState>();
}

// The cast is unchecked, so self must be an instance whose state came from MakeButtonState. The
// reference dies with the object.
CButtonState& GetState(Object* self)
{
    return *static_cast<CButtonState*>(Platform::ObjC::GetObjectState(self));
}

CButtonCellState& GetCellState(Object* cell)
{
    return *static_cast<CButtonCellState*>(Platform::ObjC::GetObjectState(cell));
}

void Redraw(Object* self)
{
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

// Skips the redraw when nothing changes, as a drag calls this for each movement of the mouse.
void SetHighlighted(Object* self, bool highlighted)
{
    CButtonState& state = GetState(self);
    if (state.m_Highlighted == highlighted)
        return;
    state.m_Highlighted = highlighted;
    Redraw(self);
}

bool IsToggle(std::int64_t type)
{
    return type == NSButtonTypePushOnPushOff || type == NSButtonTypeSwitch;
}

// NSButtonCell

Object* GetControlView(Object* self, Selector)
{
    return GetCellState(self).m_ControlView;
}

// Forwards the same selector to the button, so the button's own checks and toggling apply. The
// view is null once the button has gone, and the message then goes to nil.
void PerformCellClick(Object* self, Selector selector, Object* sender)
{
    Send<void>(GetCellState(self).m_ControlView, selector, sender);
}

// NSButton

Object* InitButton(Object* self, Selector selector, Rect frame)
{
    SendSuper<Object*>(self, GetAppKitClasses().m_View, selector, frame);
    Object* const cell = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSButtonCell"));
    // The back pointer is what lets the cell's performClick: reach this button; DeallocButton
    // clears it again.
    GetCellState(cell).m_ControlView = self;
    GetState(self).m_Cell = cell;
    // The title starts as an owned empty string, not null, so SetTitle and DeallocButton have one
    // to release in each case.
    GetState(self).m_Title = CreateString("");
    return self;
}

void DeallocButton(Object* self, Selector selector)
{
    CButtonState& state = GetState(self);
    // Cleared before the release below, because that release may destroy the cell, and if a window
    // keeps the cell alive it must not point at a dead button.
    GetCellState(state.m_Cell).m_ControlView = nullptr;
    for (Object* held : {state.m_Cell, state.m_Title, state.m_Font})
        Send<void>(held, GetSelectors().m_Release);
    // The superclass comes last: it ends the object, and the state reference above must not be
    // used after it.
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

Object* GetCell(Object* self, Selector)
{
    return GetState(self).m_Cell;
}

// An unsupported type leaves the old one in place. The on or off state is kept through a change of
// type, so a button that was on is still on as a check box.
void SetButtonType(Object* self, Selector, std::int64_t type)
{
    if (type != NSButtonTypeMomentaryLight && type != NSButtonTypePushOnPushOff && type != NSButtonTypeSwitch)
        return;
    GetState(self).m_Type = type;
    Redraw(self);
}

std::int64_t GetBezelStyle(Object* self, Selector)
{
    return GetState(self).m_BezelStyle;
}

// Kept only for the getter: the drawing does not read it, so no redraw is asked for.
void SetBezelStyle(Object* self, Selector, std::int64_t style)
{
    GetState(self).m_BezelStyle = style;
}

Bool GetAllowsMixedState(Object*, Selector)
{
    return kNo;
}

// Two states only: what it is told changes nothing.
void SetAllowsMixedState(Object*, Selector, Bool) {}

// The string stays the button's: a caller that needs it beyond the next setTitle: or the button's
// end must retain it.
Object* GetTitle(Object* self, Selector)
{
    return GetState(self).m_Title;
}

void SetTitle(Object* self, Selector, Object* title)
{
    // The new title is retained before the old one is released. If the same object is set again
    // and the button holds its last reference, the other order would destroy it in between.
    Object* const text = title != nullptr ? Send<Object*>(title, GetSelectors().m_Retain) : CreateString("");
    Send<void>(GetState(self).m_Title, GetSelectors().m_Release);
    GetState(self).m_Title = text;
    Redraw(self);
}

Object* GetTarget(Object* self, Selector)
{
    return GetState(self).m_Target;
}

void SetTarget(Object* self, Selector, Object* target)
{
    GetState(self).m_Target = target;
}

Selector GetAction(Object* self, Selector)
{
    return GetState(self).m_Action;
}

// Stored without a check; SendControlAction asks at click time whether the target answers it.
void SetAction(Object* self, Selector, Selector action)
{
    GetState(self).m_Action = action;
}

std::int64_t GetStateValue(Object* self, Selector)
{
    return GetState(self).m_State;
}

void SetStateValue(Object* self, Selector, std::int64_t value)
{
    // Folds every value but off into on, so setting a second non-off value on a button that is on
    // changes nothing and draws nothing. Setting the state sends no action; only a click does.
    std::int64_t const state = value == NSControlStateValueOff ? NSControlStateValueOff : NSControlStateValueOn;
    if (GetState(self).m_State == state)
        return;
    GetState(self).m_State = state;
    Redraw(self);
}

// What a click does, from the mouse, Space, the default button cell or code: the toggling
// types change their state first, so that the action reads the new one.
void PerformClick(Object* self, Selector, Object*)
{
    CButtonState& state = GetState(self);
    if (!state.m_Enabled)
        return;
    // The action may release the last other reference to the button. Holding one until the end of
    // this function keeps self and the state reference valid throughout the call.
    CRetainScope const keep(self);
    // The state is written directly, as the redraw below is asked for whether or not the type
    // toggles.
    if (IsToggle(state.m_Type))
        state.m_State = state.m_State == NSControlStateValueOff ? NSControlStateValueOn : NSControlStateValueOff;
    Redraw(self);
    SendControlAction(state.m_Target, state.m_Action, self);
}

void MouseDown(Object* self, Selector, Object*)
{
    CButtonState& state = GetState(self);
    if (!state.m_Enabled)
        return;
    state.m_Tracking = true;
    SetHighlighted(self, true);
}

void MouseDragged(Object* self, Selector, Object* event)
{
    // Without a press that began on this button, a drag leaves the highlight alone.
    if (GetState(self).m_Tracking)
        SetHighlighted(self, IsEventInside(self, event));
}

void MouseUp(Object* self, Selector, Object* event)
{
    CButtonState& state = GetState(self);
    if (!state.m_Tracking)
        return;
    // The press is ended before the click is sent, so the action finds a button that is neither
    // tracked nor highlighted. Nothing touches self after the click, since the action may have let
    // it go.
    state.m_Tracking = false;
    SetHighlighted(self, false);
    if (IsEventInside(self, event))
        Send<void>(self, RegisterSelector("performClick:"), self);
}

// Whether Return and keypad Enter press the button while it has the focus, as on Linux
// desktops, so that Return with "Cancel" focused cancels: all but a check box, where they go
// on to the window and its default button.
bool TakesReturn(CButtonState const& state)
{
    return state.m_Type != NSButtonTypeSwitch;
}

// Space presses the focused button, and so do Return and keypad Enter where it takes them.
void KeyDown(Object* self, Selector selector, Object* event)
{
    // No check for enabled is needed here: a button disabled while it has the focus still gets the
    // key, and PerformClick refuses it.
    if (IsSpaceKey(event) || (IsReturnKey(event) && TakesReturn(GetState(self))))
        Send<void>(self, RegisterSelector("performClick:"), self);
    else
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
}

// Whether the button is drawn as the default: the one that Return presses, as GTK shows it. A
// focused push button has the look, and the window's default button loses it meanwhile; a
// focused push on/off button takes Return too but keeps the face of its state, so that none
// has the look then. The window redraws its default button as the focus moves.
bool IsDefaultButton(Object* self)
{
    CButtonState const& state = GetState(self);
    CWindowState const* const window = GetWindowState(state.m_Window);
    if (window == nullptr)
        return false;
    // The first responder may be any kind of object, so its state is tested with dynamic_cast; one
    // that is not a button gives null and falls through to the default cell.
    auto const* const focused =
        dynamic_cast<CButtonState const*>(Platform::ObjC::GetObjectState(window->m_FirstResponder));
    // With OK as the default and Cancel focused, Cancel passes this test and OK fails it, so one
    // button is marked. With a check box focused, the line below decides and OK is marked.
    if (focused != nullptr && TakesReturn(*focused))
        return window->m_FirstResponder == self && state.m_Type == NSButtonTypeMomentaryLight;
    return window->m_DefaultButtonCell == state.m_Cell;
}

void DrawCheckBox(CControlPainter const& painter, CButtonState const& state, TopDownRect const& bounds, bool focused)
{
    // Rounding down keeps the square on whole pixels: in a height of 22 it starts at 4, in 21 at 3
    // rather than 3.5.
    TopDownRect const square = {kButtonBezelInset, std::floor((bounds.m_Height - kCheckBoxSize) / 2.0), kCheckBoxSize,
                                kCheckBoxSize};
    if (state.m_State == NSControlStateValueOn)
    {
        painter.DrawBezel(square, state.m_Highlighted ? kButtonAccentPressedColour : kButtonAccentColour,
                          kButtonAccentPressedColour);
        painter.DrawCheckMark(square, kButtonAccentTitleColour);
    }
    else
    {
        painter.DrawBezel(square, state.m_Highlighted ? kButtonPressedColour : kButtonFaceColour, kButtonEdgeColour);
    }
    if (focused)
        painter.DrawFocusRing(square);
    // The square starts at 2 and is 14 wide, so with the gap of 4 the title starts at 20 and gets
    // the remaining width.
    double const left = square.m_X + square.m_Width + kCheckBoxTitleGap;
    painter.DrawTitle(state.m_Title, state.m_Font, 0x000000, {left, 0.0, bounds.m_Width - left, bounds.m_Height},
                      false);
}

void DrawButton(Object* self, Selector, Rect)
{
    CButtonState const& state = GetState(self);
    CControlPainter const painter(self, state.m_Enabled);
    if (painter.GetContext() == nullptr)
        return;
    TopDownRect const bounds = GetTopDownBounds(self);
    bool const focused = state.m_Enabled && IsFirstResponder(self);
    if (state.m_Type == NSButtonTypeSwitch)
    {
        DrawCheckBox(painter, state, bounds, focused);
        return;
    }
    // The inset leaves room for the focus ring: bounds of 100 by 24 give a bezel at 2, 2 of 96 by
    // 20.
    TopDownRect const bezel = InsetRect(bounds, kButtonBezelInset);
    // A push on/off button that is on looks the same as one held down, so pressing it then shows
    // no further change.
    bool const pressed =
        state.m_Highlighted || (state.m_Type == NSButtonTypePushOnPushOff && state.m_State == NSControlStateValueOn);
    bool const marked = IsDefaultButton(self);
    std::uint32_t const face = marked ? (pressed ? kButtonAccentPressedColour : kButtonAccentColour)
                                      : (pressed ? kButtonPressedColour : kButtonFaceColour);
    painter.DrawBezel(bezel, face, marked ? kButtonAccentPressedColour : kButtonEdgeColour);
    if (focused)
        painter.DrawFocusRing(bezel);
    painter.DrawTitle(state.m_Title, state.m_Font, marked ? kButtonAccentTitleColour : 0x000000, bezel, true);
}
}

void BuildButtonClasses(AppKitClasses& classes)
{
    // Each class gets its state maker and methods between allocation and registration. InitButton
    // looks the cell class up by name, so it must be registered before the first button is made.
    Class* const object = Platform::ObjC::FindClass("NSObject");
    Class* const cell = Platform::ObjC::AllocateClass(object, "NSButtonCell");
    Platform::ObjC::SetInstanceStateMaker(cell, MakeCellState);
    Platform::ObjC::AddTypedMethods(cell, {{"controlView", GetControlView}, {"performClick:", PerformCellClick}});
    Platform::ObjC::RegisterClass(cell);

    Class* const button = Platform::ObjC::AllocateClass(classes.m_View, "NSButton");
    Platform::ObjC::SetInstanceStateMaker(button, MakeButtonState);
    Platform::ObjC::AddTypedMethods(button, {{"initWithFrame:", InitButton},
                                             {"dealloc", DeallocButton},
                                             {"cell", GetCell},
                                             {"setButtonType:", SetButtonType},
                                             {"bezelStyle", GetBezelStyle},
                                             {"setBezelStyle:", SetBezelStyle},
                                             {"allowsMixedState", GetAllowsMixedState},
                                             {"setAllowsMixedState:", SetAllowsMixedState},
                                             {"title", GetTitle},
                                             {"setTitle:", SetTitle},
                                             {"target", GetTarget},
                                             {"setTarget:", SetTarget},
                                             {"action", GetAction},
                                             {"setAction:", SetAction},
                                             {"state", GetStateValue},
                                             {"setState:", SetStateValue},
                                             {"performClick:", PerformClick}});
    // Valid because CButtonState derives from CControlState, to which these shared methods cast
    // the state.
    AddControlMethods(button);
    Platform::ObjC::AddTypedMethods(button, {{"mouseDown:", MouseDown},
                                             {"mouseDragged:", MouseDragged},
                                             {"mouseUp:", MouseUp},
                                             {"keyDown:", KeyDown},
                                             {"drawRect:", DrawButton}});
    Platform::ObjC::RegisterClass(button);
}
}
