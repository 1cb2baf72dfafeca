#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"

#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
CParamFineEditDialogFactory s_Factory = nullptr;
}

CParamFineEditDialogFactory SetParamFineEditDialogFactory(CParamFineEditDialogFactory factory)
{
    CParamFineEditDialogFactory const previous = s_Factory;
    s_Factory = factory;
    return previous;
}

std::unique_ptr<IParamFineEditDialog> OpenParamFineEditDialog(Controls::IParamControl& control,
                                                              GUI::ILightWidget const& widget,
                                                              Core::C2DPoint const& screenPoint)
{
    std::unique_ptr<IParamFineEditDialog> dialog = s_Factory != nullptr ? s_Factory(control) : nullptr;
    if (dialog == nullptr)
        return nullptr;
    dialog->Show(false);
    dialog->CreateInNativeParent(widget.GetOwningWindow());
    dialog->SetPosition(screenPoint);
    dialog->BringToFront();
    dialog->Show(true);
    return dialog;
}
}
