#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"

namespace Vela::DataModel::GUIWidgets
{
// The small window in which a widget's parameter value is typed; deleting it closes it. The
// widget's mouse or keyboard control that opened it owns it.
// Thread: GUI.
class IParamFineEditDialog
{
public:
    virtual void Show(bool show) = 0;
    // As a child of the native window; false when the window could not be made.
    virtual bool CreateInNativeParent(Platform::ObjC::Object* window) = 0;
    // The top-left corner, in screen coordinates.
    virtual bool SetPosition(Core::C2DPoint const& position) = 0;
    virtual void BringToFront() = 0;
    virtual ~IParamFineEditDialog() = default;
};
}
