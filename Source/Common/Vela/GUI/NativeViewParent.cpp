/*
 * Gives a native view a new parent, by way of the widgets behind the views where possible.
 */
#include "Vela/GUI/NativeViewParent.h"

#include "Vela/GUI/MacOSX/CWidgetBase.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

namespace Vela::GUI
{
void SetNativeViewParent(Platform::ObjC::Object* view, Platform::ObjC::Object* parent)
{
    CWidgetBase* const widget = OSXGUIUtils::GetWidgetFromView(view);
    CWidgetBase* const parentWidget = OSXGUIUtils::GetWidgetFromView(parent);
    // One view without a widget is enough to take the native path.
    if (widget != nullptr && parentWidget != nullptr)
        widget->SetParent(*parentWidget);
    else
        OSXGUIUtils::SetViewParent(view, parent);
}
}
