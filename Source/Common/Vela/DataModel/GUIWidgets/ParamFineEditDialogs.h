#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/IParamFineEditDialog.h"

#include <memory>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::GUI
{
class ILightWidget;
}

// How the widgets' controls make and open the fine-edit dialog of a parameter.
namespace Vela::DataModel::GUIWidgets
{
// Makes a dialog on the control; null when none can be made.
using CParamFineEditDialogFactory = std::unique_ptr<IParamFineEditDialog> (*)(Controls::IParamControl& control);

// Replaces the factory that OpenParamFineEditDialog uses and answers the one it replaced;
// null makes no dialog. The process starts with the native panel, CGUISysParamFineEditDialog.
// Thread: GUI.
CParamFineEditDialogFactory SetParamFineEditDialogFactory(CParamFineEditDialogFactory factory);

// A new dialog on the control, hidden, created in the window that owns the widget, placed at
// the screen point, brought to the front and shown; null when the factory makes none.
// Thread: GUI.
std::unique_ptr<IParamFineEditDialog> OpenParamFineEditDialog(Controls::IParamControl& control,
                                                              GUI::ILightWidget const& widget,
                                                              Core::C2DPoint const& screenPoint);
}
