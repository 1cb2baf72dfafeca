#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/ViewPainter.h"

#include <cstdint>

// What the stand-in's buttons and pop-up buttons share: their drawing in the colours of
// Button.h, and the handling of clicks and actions. Internal to this module.
namespace Platform::Cocoa
{
// The view's bounds, top-down from its own top left.
// Thread: GUI.
TopDownRect GetTopDownBounds(Object* view);
// Thread: any.
TopDownRect InsetRect(TopDownRect const& rect, double by);

// Draws inside the view's drawRect: what its controls look like.
// Thread: GUI.
class CControlPainter : public CViewPainter
{
public:
    // A disabled control is drawn dimmed.
    CControlPainter(Object* view, bool enabled);

    // A colour of 0xRRGGBB.
    void FillColour(TopDownRect const& rect, std::uint32_t colour) const;
    // A face inside a one-pixel edge, its corners cut: a rounded bezel at this size.
    void DrawBezel(TopDownRect const& rect, std::uint32_t face, std::uint32_t edge) const;
    // A ring of the bezel inset's width around the rectangle, its corners cut.
    void DrawFocusRing(TopDownRect const& inside) const;
    // One line of text in the NSFont (the UI font for nil), centred vertically in the area,
    // from its left or centred, clipped to it. Nil or empty text draws nothing.
    void DrawTitle(Object* text, Object* font, std::uint32_t colour, TopDownRect const& area, bool centred) const;
    // A check mark inside the square.
    void DrawCheckMark(TopDownRect const& square, std::uint32_t colour) const;
    // A small triangle pointing down, centred in the rectangle.
    void DrawArrow(TopDownRect const& rect, std::uint32_t colour) const;
};

// What a button and a pop-up button share: their font (an NSFont, retained; nil for the UI
// font) and whether they are enabled.
class CControlState : public CViewState
{
public:
    Object* m_Font = nullptr;
    bool m_Enabled = true;
};

// Adds to a control class whose state is a CControlState: "font", "setFont:" (anything but an
// NSFont gives nil), "isEnabled", "setEnabled:" ("v@:B"), and the responder messages by which
// an enabled control takes the keys and shows it. The class's dealloc releases the font.
// Thread: the thread building the class.
void AddControlMethods(Class* control);

// Whether the view is its window's first responder, so that it shows the keyboard focus.
// Thread: GUI.
bool IsFirstResponder(Object* view);
// Whether the mouse event's point lies inside the view's bounds.
// Thread: GUI.
bool IsEventInside(Object* view, Object* event);
// Whether the key event is Space.
// Thread: GUI.
bool IsSpaceKey(Object* event);
// Whether the key event's characters are Return's or keypad Enter's.
// Thread: GUI.
bool IsReturnKey(Object* event);
// Sends the action to the target with the sender as the argument, when the target answers it;
// nothing without a target or an action.
// Thread: GUI.
void SendControlAction(Object* target, Selector action, Object* sender);

// Builders of the fonts' and the buttons' classes, called once by GetAppKitClasses, in this
// order.
void BuildFontClass(AppKitClasses& classes);
void BuildButtonClasses(AppKitClasses& classes);
void BuildPopUpButtonClass(AppKitClasses& classes);
}
