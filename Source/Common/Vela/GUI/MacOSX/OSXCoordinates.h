#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"

// Between the framework's integer coordinates (origin at the top left, y downwards, screens
// measured from the first screen's top left) and Cocoa's doubles (origin at the bottom left,
// y upwards, except in views that answer isFlipped YES). Against a reference height H a row y
// is the Cocoa row top(H) - y, top(H) being H - 1 when that is above 0, else 0: row 0 of the
// framework is Cocoa's row H - 1. Doubles become integers by truncation toward zero; sizes
// coming back are rounded (0.5 added, then truncated). A nil reference, or a flipped view,
// converts without a flip.
// Thread: GUI for the view forms (they ask the view); any for the others.
namespace Vela::GUI::OSXGUIUtils
{
double GetReferenceTop(double height);
// Truncation toward zero, saturated at the ends of the int range; NaN gives 0.
int TruncateToInt(double value);
// Rounding of sizes: value + 0.5, truncated.
int RoundSize(double value);

// Against a reference height: a screen's or a window frame's.
Platform::ObjC::Point ToCocoaScreenPoint(Vela::Core::C2DPoint const& point, double height);
Vela::Core::C2DPoint FromCocoaScreenPoint(Platform::ObjC::Point const& point, double height);
Platform::ObjC::Rect ToCocoaScreenRect(Vela::Core::C2DRectangle const& rect, double height);
Vela::Core::C2DRectangle FromCocoaRect(Platform::ObjC::Rect const& rect, double height);

// Against a view's frame height, in the view's own coordinates; no flip for nil or a view that
// answers isFlipped YES.
Platform::ObjC::Point ToCocoaViewPoint(Vela::Core::C2DPoint const& point, Platform::ObjC::Object* view);
Vela::Core::C2DPoint FromCocoaViewPoint(Platform::ObjC::Point const& point, Platform::ObjC::Object* view);
Platform::ObjC::Rect ToCocoaViewRect(Vela::Core::C2DRectangle const& rect, Platform::ObjC::Object* view);
Vela::Core::C2DRectangle FromCocoaViewRect(Platform::ObjC::Rect const& rect, Platform::ObjC::Object* view);

// The rectangle's top-left point, unchanged.
Vela::Core::C2DPoint GetRectanglePosition(Vela::Core::C2DRectangle const& rect);
}
