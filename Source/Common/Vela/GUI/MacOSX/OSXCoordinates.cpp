/*
 * Converts points and rectangles between the framework's top-left integers and Cocoa's bottom-left
 * doubles. The screen forms flip against the height they are given; the view forms ask
 * GetViewFlipHeight for one and fall back to a plain number conversion when it answers false.
 * Doubles that become integers pass through TruncateToInt, directly or by way of RoundSize.
 */
#include "Vela/GUI/MacOSX/OSXCoordinates.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

#include <cmath>
#include <limits>

namespace Vela::GUI::OSXGUIUtils
{
namespace
{
using Platform::ObjC::Object;

// The height a view converts against; nothing to flip for no view and for a flipped view.
bool GetViewFlipHeight(Object* view, double& height)
{
    // CastToView gives nil for a handle that is not a view, so such a handle converts without a
    // flip, as nil does.
    Object* const cocoaView = CastToView(view);
    if (cocoaView == nullptr ||
        Platform::ObjC::Send<Platform::ObjC::Bool>(cocoaView, OSXGUIUtils::GetSelector(Selectors::kIsFlipped)) != 0)
        return false;
    height = Platform::ObjC::Send<Platform::ObjC::Rect>(cocoaView, OSXGUIUtils::GetSelector(Selectors::kFrame))
                 .m_Size.m_Height;
    return true;
}

Platform::ObjC::Point ToDoubles(Vela::Core::C2DPoint const& point)
{
    return {double(point.GetX()), double(point.GetY())};
}

Vela::Core::C2DPoint ToIntegers(Platform::ObjC::Point const& point)
{
    return {TruncateToInt(point.m_X), TruncateToInt(point.m_Y)};
}

Platform::ObjC::Rect ToDoubles(Vela::Core::C2DRectangle const& rect)
{
    return {ToDoubles(rect.GetPosition()), {double(rect.GetWidth()), double(rect.GetHeight())}};
}

Vela::Core::C2DRectangle ToIntegers(Platform::ObjC::Rect const& rect)
{
    return {ToIntegers(rect.m_Origin),
            Vela::Core::C2DSize(RoundSize(rect.m_Size.m_Width), RoundSize(rect.m_Size.m_Height))};
}
}

double GetReferenceTop(double height)
{
    return height - 1.0 > 0.0 ? height - 1.0 : 0.0;
}

int TruncateToInt(double value)
{
    // Tested first because fmax and fmin return their other operand for NaN, which would turn it
    // into the smallest int.
    if (std::isnan(value))
        return 0;
    // Limited while still a double, as casting a value outside the int range is undefined; 1e12
    // gives 2147483647.
    double const limited = std::fmin(std::fmax(std::trunc(value), double(std::numeric_limits<int>::min())),
                                     double(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

int RoundSize(double value)
{
    // 19.5 gives 20 and 19.4 gives 19.
    return TruncateToInt(value + 0.5);
}

Platform::ObjC::Point ToCocoaScreenPoint(Vela::Core::C2DPoint const& point, double height)
{
    return {double(point.GetX()), double(TruncateToInt(GetReferenceTop(height) - point.GetY()))};
}

Vela::Core::C2DPoint FromCocoaScreenPoint(Platform::ObjC::Point const& point, double height)
{
    // The difference is truncated, not the Cocoa row: with height 800, row 789.5 gives 799 - 789.5
    // = 9.5, so 9.
    return {TruncateToInt(point.m_X), TruncateToInt(GetReferenceTop(height) - point.m_Y)};
}

Platform::ObjC::Rect ToCocoaScreenRect(Vela::Core::C2DRectangle const& rect, double height)
{
    // Cocoa places a rectangle by its bottom edge, so the rectangle's own top is taken off too:
    // with height 800, y 10 and a rectangle height of 20, 799 - 10 = 789, less 19, gives 770.
    double const y = TruncateToInt(GetReferenceTop(height) - rect.GetY()) - GetReferenceTop(rect.GetHeight());
    return {{double(rect.GetX()), y}, {double(rect.GetWidth()), double(rect.GetHeight())}};
}

Vela::Core::C2DRectangle FromCocoaRect(Platform::ObjC::Rect const& rect, double height)
{
    // Undoes ToCocoaScreenRect: 799 - 770 - 19 gives 10 again.
    int const y = TruncateToInt(GetReferenceTop(height) - rect.m_Origin.m_Y - GetReferenceTop(rect.m_Size.m_Height));
    return {TruncateToInt(rect.m_Origin.m_X), y, RoundSize(rect.m_Size.m_Width), RoundSize(rect.m_Size.m_Height)};
}

Platform::ObjC::Point ToCocoaViewPoint(Vela::Core::C2DPoint const& point, Object* view)
{
    double height = 0.0;
    return GetViewFlipHeight(view, height) ? ToCocoaScreenPoint(point, height) : ToDoubles(point);
}

Vela::Core::C2DPoint FromCocoaViewPoint(Platform::ObjC::Point const& point, Object* view)
{
    double height = 0.0;
    return GetViewFlipHeight(view, height) ? FromCocoaScreenPoint(point, height) : ToIntegers(point);
}

Platform::ObjC::Rect ToCocoaViewRect(Vela::Core::C2DRectangle const& rect, Object* view)
{
    double height = 0.0;
    return GetViewFlipHeight(view, height) ? ToCocoaScreenRect(rect, height) : ToDoubles(rect);
}

Vela::Core::C2DRectangle FromCocoaViewRect(Platform::ObjC::Rect const& rect, Object* view)
{
    double height = 0.0;
    return GetViewFlipHeight(view, height) ? FromCocoaRect(rect, height) : ToIntegers(rect);
}

Vela::Core::C2DPoint GetRectanglePosition(Vela::Core::C2DRectangle const& rect)
{
    return rect.GetPosition();
}
}
