/*
 * Links widgets and NSViews in both directions: questions about a widget are passed on to the view
 * and window functions with its native handles, and a view leads back to its widget through a
 * pointer kept in the view or through the adapter table.
 */
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/CViewAdapterTable.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

namespace Vela::GUI
{
namespace
{
// IsFrameworkOrAdaptedView in OSXViewUtils.cpp spells out the same name, so the two must change
// together.
char const* const kGUIWidgetMember = "m_GUIWidgetBaseMember";
}

bool IsWidgetInKeyWindow(IWidget const& widget)
{
    return OSXGUIUtils::IsKeyWindow(widget.GetOwningWindow());
}

void ConvertWidgetPointToScreen(IWidget const& widget, Vela::Core::C2DPoint& point)
{
    OSXGUIUtils::ConvertViewPointToScreen(widget.GetNativeView(), point);
}

void OSXGUIUtils::SetViewWidget(Platform::ObjC::Object* view, CWidgetBase* widget)
{
    if (view != nullptr)
        Platform::ObjC::SetInstanceVariable(view, kGUIWidgetMember, widget);
}

CWidgetBase* OSXGUIUtils::GetWidgetFromView(Platform::ObjC::Object* view)
{
    if (view == nullptr)
        return nullptr;
    void* widget = nullptr;
    Platform::ObjC::GetInstanceVariable(view, kGUIWidgetMember, widget);
    // The cast from void* holds because SetViewWidget stores the pointer as a CWidgetBase*;
    // another writer must store that same type.
    if (widget != nullptr)
        return static_cast<CWidgetBase*>(widget);
    return CViewAdapterTable::GetInstance().Find(view);
}
}
