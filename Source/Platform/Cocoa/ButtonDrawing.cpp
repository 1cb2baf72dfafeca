/*
 * Draws the parts that controls are made of, answers questions about focus, mouse position and
 * keys, and supplies the messages shared by control classes. A control's drawRect: makes a
 * CControlPainter, which sets the dimming once, and then calls its drawing methods in
 * back-to-front order. Shapes are built from filled rectangles one or two pixels thick in top-down
 * coordinates, so callers should pass whole-pixel positions for sharp edges. AddControlMethods
 * attaches the font, enabled and responder methods, which work on the CControlState at the base of
 * each control's state.
 */
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Font.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform::Cocoa
{
namespace
{
// Picks one byte out of 0xRRGGBB and scales it to 0 to 1: 0x2970E0 shifted by 16 gives 0x29, which
// is 41, and so about 0.161.
double Channel(std::uint32_t colour, unsigned shift)
{
    return static_cast<double>((colour >> shift) & 0xFFU) / 255.0;
}

// A line of text in a font, for one drawing.
class CTitleLine
{
public:
    CTitleLine(char const* text, Platform::Graphics::CNativeFont* font, std::uint32_t colour)
    {
        // Created only when no font is given, and only this one is released below; a font passed
        // in stays the caller's.
        Platform::Graphics::CNativeFont* const uiFont =
            font == nullptr ? Platform::Graphics::CreateSystemUIFont() : nullptr;
        Platform::Graphics::CTextAttributes attributes;
        attributes.font = font != nullptr ? font : uiFont;
        attributes.red = Channel(colour, 16);
        attributes.green = Channel(colour, 8);
        attributes.blue = Channel(colour, 0);
        m_Line = Platform::Graphics::CreateTextLine(text, attributes);
        // Released after the line is made, since the attributes point to it until then.
        Platform::Graphics::Release(uiFont);
    }
    ~CTitleLine() { Platform::Graphics::Release(m_Line); }
    // A copy would release the same line twice.
    CTitleLine(CTitleLine const&) = delete;
    CTitleLine& operator=(CTitleLine const&) = delete;

    Platform::Graphics::CTextLine const* Get() const { return m_Line; }

private:
    Platform::Graphics::CTextLine* m_Line = nullptr;
};
}

// The origin is zero whatever the view's place in its parent; only the frame's size is used.
TopDownRect GetTopDownBounds(Object* view)
{
    CViewState const* const state = GetViewState(view);
    return state == nullptr ? TopDownRect()
                            : TopDownRect{0.0, 0.0, state->m_Frame.m_Size.m_Width, state->m_Frame.m_Size.m_Height};
}

// A negative amount grows the rectangle, which DrawFocusRing uses. Sizes stop at zero: a width of
// 3 inset by 2 gives 0, not -1, though the origin still moves by 2.
TopDownRect InsetRect(TopDownRect const& rect, double by)
{
    return {rect.m_X + by, rect.m_Y + by, std::max(0.0, rect.m_Width - 2.0 * by),
            std::max(0.0, rect.m_Height - 2.0 * by)};
}

CControlPainter::CControlPainter(Object* view, bool enabled)
    : CViewPainter(view)
{
    // Set once on the context, so it dims all that this painter draws afterwards.
    if (!enabled)
        Platform::Graphics::SetGlobalAlpha(GetContext(), kDisabledControlAlpha);
}

void CControlPainter::FillColour(TopDownRect const& rect, std::uint32_t colour) const
{
    Platform::Graphics::SetFillColor(GetContext(), Channel(colour, 16), Channel(colour, 8), Channel(colour, 0));
    Platform::Graphics::FillRect(GetContext(), {rect.m_X, rect.m_Y, rect.m_Width, rect.m_Height});
}

void CControlPainter::DrawBezel(TopDownRect const& rect, std::uint32_t face, std::uint32_t edge) const
{
    // Below three pixels there is no room for a face between two edges, so nothing is drawn.
    if (rect.m_Width < 3.0 || rect.m_Height < 3.0)
        return;
    double const right = rect.m_X + rect.m_Width;
    double const bottom = rect.m_Y + rect.m_Height;
    // The face leaves out the outermost pixels and each edge strip stops one pixel short of the
    // corners, which stay unpainted. For a bezel at 2, 2 of 96 by 20 the face is at 3, 3 of 94 by
    // 18, and the bottom edge lies at y 21.
    FillColour({rect.m_X + 1.0, rect.m_Y + 1.0, rect.m_Width - 2.0, rect.m_Height - 2.0}, face);
    FillColour({rect.m_X + 1.0, rect.m_Y, rect.m_Width - 2.0, 1.0}, edge);
    FillColour({rect.m_X + 1.0, bottom - 1.0, rect.m_Width - 2.0, 1.0}, edge);
    FillColour({rect.m_X, rect.m_Y + 1.0, 1.0, rect.m_Height - 2.0}, edge);
    FillColour({right - 1.0, rect.m_Y + 1.0, 1.0, rect.m_Height - 2.0}, edge);
}

void CControlPainter::DrawFocusRing(TopDownRect const& inside) const
{
    double const width = kButtonBezelInset;
    // Grows outwards: a bezel at 2, 2 of 96 by 20 gives a ring from 0, 0 of 100 by 24, which just
    // fills the bounds the bezel was inset from. The ring does not cover the bezel.
    TopDownRect const outside = InsetRect(inside, -width);
    double const right = outside.m_X + outside.m_Width;
    double const bottom = outside.m_Y + outside.m_Height;
    FillColour({outside.m_X + 1.0, outside.m_Y, outside.m_Width - 2.0, width}, kFocusRingColour);
    FillColour({outside.m_X + 1.0, bottom - width, outside.m_Width - 2.0, width}, kFocusRingColour);
    FillColour({outside.m_X, outside.m_Y + 1.0, width, outside.m_Height - 2.0}, kFocusRingColour);
    FillColour({right - width, outside.m_Y + 1.0, width, outside.m_Height - 2.0}, kFocusRingColour);
}

void CControlPainter::DrawTitle(Object* text, Object* font, std::uint32_t colour, TopDownRect const& area,
                                bool centred) const
{
    char const* const characters = Send<char const*>(text, RegisterSelector("UTF8String"));
    if (characters == nullptr || *characters == '\0' || area.m_Width <= 0.0)
        return;
    CTitleLine const line(characters, GetWrappedFont(font), colour);
    Platform::Graphics::CTypographicBounds const bounds = Platform::Graphics::GetLineTypographicBounds(line.Get());
    // Only a centred title is rounded here; a title wider than its area gets an x left of the
    // area, which is corrected when the position is set.
    double const x = centred ? area.m_X + std::round((area.m_Width - bounds.width) / 2.0) : area.m_X;
    // Centres the span from ascent to descent, with y growing downwards. For an area at y 2 of
    // height 20, an ascent of 12 and a descent of 4 give 2 + 28 / 2 = 16, so the text spans 4 to
    // 20 around the middle at 12.
    double const baseline = std::round(area.m_Y + (area.m_Height + bounds.ascent - bounds.descent) / 2.0);
    // The clip must not outlast the title, so the state is saved here and restored below.
    Platform::Graphics::SaveContextState(GetContext());
    Platform::Graphics::ClipToRect(GetContext(), {area.m_X, area.m_Y, area.m_Width, area.m_Height});
    // Keeps the start of an overlong title visible: 120 wide in an area of 96 would begin 12 to
    // the left, but begins at the area's edge and is cut at its end.
    Platform::Graphics::SetTextPosition(GetContext(), std::max(x, area.m_X), baseline);
    Platform::Graphics::DrawTextLine(GetContext(), line.Get());
    Platform::Graphics::RestoreContextState(GetContext());
}

void CControlPainter::DrawCheckMark(TopDownRect const& square, std::uint32_t colour) const
{
    Platform::Graphics::SaveContextState(GetContext());
    // Whole pixels keep so small a mark crisp.
    Platform::Graphics::SetAntialiasing(GetContext(), false);
    Platform::Graphics::SetStrokeColor(GetContext(), Channel(colour, 16), Channel(colour, 8), Channel(colour, 0));
    // Two strokes a pixel apart make the mark bold enough to read at this size.
    double const scale = square.m_Width / kCheckBoxSize;
    for (double const offset : {0.0, 1.0})
    {
        // The points are read in pairs, one pair for each segment, so the corner appears twice. In
        // a square at 2, 4 of size 14 the first pass goes from 5, 10.5 to 8, 13.5 and up to 13,
        // 7.5.
        Platform::Graphics::CPoint const points[] = {
            {square.m_X + 3.0 * scale, square.m_Y + 6.5 * scale + offset},
            {square.m_X + 6.0 * scale, square.m_Y + 9.5 * scale + offset},
            {square.m_X + 6.0 * scale, square.m_Y + 9.5 * scale + offset},
            {square.m_X + 11.0 * scale, square.m_Y + 3.5 * scale + offset},
        };
        Platform::Graphics::StrokeLineSegments(GetContext(), points, 4);
    }
    Platform::Graphics::RestoreContextState(GetContext());
}

void CControlPainter::DrawArrow(TopDownRect const& rect, std::uint32_t colour) const
{
    double const centreX = std::floor(rect.m_X + rect.m_Width / 2.0);
    double const top = std::floor(rect.m_Y + rect.m_Height / 2.0) - 2.0;
    for (int row = 0; row < 4; ++row)
    {
        // The rows are 7, 5, 3 and 1 pixels wide, an odd width each time so that the point sits on
        // the centre column. In a rectangle at y 2 of height 20 they take y 10 to 13.
        double const half = 3.0 - row;
        FillColour({centreX - half, top + row, 2.0 * half + 1.0, 1.0}, colour);
    }
}

// A view in no window has no focus, so it gives false.
bool IsFirstResponder(Object* view)
{
    CViewState const* const state = GetViewState(view);
    CWindowState const* const window = state == nullptr ? nullptr : GetWindowState(state->m_Window);
    return window != nullptr && window->m_FirstResponder == view;
}

bool IsEventInside(Object* view, Object* event)
{
    Point const point = GetTopDownEventPoint(view, event);
    return GetTopDownBounds(view).Contains(point.m_X, point.m_Y);
}

// Compares the whole text of the event, so a longer text that merely contains a space does not
// count.
bool IsSpaceKey(Object* event)
{
    char const* const characters =
        Send<char const*>(Send<Object*>(event, RegisterSelector("characters")), RegisterSelector("UTF8String"));
    return characters != nullptr && std::string(characters) == " ";
}

bool IsReturnKey(Object* event)
{
    char const* const characters =
        Send<char const*>(Send<Object*>(event, RegisterSelector("characters")), RegisterSelector("UTF8String"));
    // Return arrives as a carriage return and keypad Enter as character 3, so both must be tested.
    return characters != nullptr && (std::string(characters) == "\r" || std::string(characters) == "\x03");
}

void SendControlAction(Object* target, Selector action, Object* sender)
{
    // The null tests come first, so the target is asked only when there is something to ask. A
    // target that does not answer the action is passed over silently.
    if (target == nullptr || action == nullptr ||
        Send<Bool>(target, GetSelectors().m_RespondsToSelector, action) == kNo)
        return;
    Send<void>(target, action, sender);
}

namespace
{
// Casts without a check: the methods below may be added only to classes whose state derives from
// CControlState.
CControlState& GetControlState(Object* self)
{
    return *static_cast<CControlState*>(Platform::ObjC::GetObjectState(self));
}

void Redraw(Object* self)
{
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

Object* GetFont(Object* self, Selector)
{
    return GetControlState(self).m_Font;
}

void SetFont(Object* self, Selector, Object* font)
{
    // An object that wraps no font is stored as nil, which the drawing takes as the UI font.
    Object* const kept = GetWrappedFont(font) != nullptr ? font : nullptr;
    // Retained before the old font is released, so that setting the current font again cannot
    // destroy it.
    Send<Object*>(kept, GetSelectors().m_Retain);
    Send<void>(GetControlState(self).m_Font, GetSelectors().m_Release);
    GetControlState(self).m_Font = kept;
    Redraw(self);
}

Bool IsEnabled(Object* self, Selector)
{
    return GetControlState(self).m_Enabled ? kYes : kNo;
}

// Leaves the focus where it is: a button disabled while focused draws no ring and refuses clicks
// until it is enabled again.
void SetEnabled(Object* self, Selector, bool enabled)
{
    if (GetControlState(self).m_Enabled == enabled)
        return;
    GetControlState(self).m_Enabled = enabled;
    Redraw(self);
}

Bool AcceptsFirstResponder(Object* self, Selector)
{
    return GetControlState(self).m_Enabled ? kYes : kNo;
}

// The focus ring comes and goes with the keys; a disabled control takes none.
Bool BecomeFirstResponder(Object* self, Selector)
{
    if (!GetControlState(self).m_Enabled)
        return kNo;
    Redraw(self);
    return kYes;
}

// Agrees even when disabled, so that a control disabled while focused can still give the focus up.
Bool ResignFirstResponder(Object* self, Selector)
{
    Redraw(self);
    return kYes;
}
}

// Called between allocating and registering the class, as BuildButtonClasses does.
void AddControlMethods(Class* control)
{
    Platform::ObjC::AddTypedMethods(control, {{"font", GetFont},
                                              {"setFont:", SetFont},
                                              {"isEnabled", IsEnabled},
                                              {"setEnabled:", SetEnabled},
                                              {"acceptsFirstResponder", AcceptsFirstResponder},
                                              {"becomeFirstResponder", BecomeFirstResponder},
                                              {"resignFirstResponder", ResignFirstResponder}});
}
}
