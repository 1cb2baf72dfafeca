#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"

namespace Vela::GUI
{
class CWidgetBase;
class IWidget;

// Whether the NSWindow that holds the widget's view is the key window.
// Thread: GUI.
bool IsWidgetInKeyWindow(IWidget const& widget);
// A point of the widget to screen coordinates, in place; unchanged without a view.
// Thread: GUI.
void ConvertWidgetPointToScreen(IWidget const& widget, Vela::Core::C2DPoint& point);
}

// The back pointers from a view to the framework widget behind it.
namespace Vela::GUI::OSXGUIUtils
{
// Writes the view's "m_GUIWidgetBaseMember"; null clears it. Nothing for nil or a view whose
// class lacks the variable.
// Thread: GUI.
void SetViewWidget(Platform::ObjC::Object* view, CWidgetBase* widget);
// The widget in the view's "m_GUIWidgetBaseMember", else the adapter that has taken the view
// over, else null.
// Thread: GUI. Takes the view-to-adapter table's lock.
CWidgetBase* GetWidgetFromView(Platform::ObjC::Object* view);
}
