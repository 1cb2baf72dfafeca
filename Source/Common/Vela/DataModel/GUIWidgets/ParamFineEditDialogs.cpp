/*
 * Makes fine-edit dialogs through one replaceable factory shared by the whole process, then places
 * and shows them. The caller owns the dialog it gets back.
 */
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"

#include "Vela/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Vela/GUI/ILightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
std::unique_ptr<IParamFineEditDialog> MakeSysParamFineEditDialog(Controls::IParamControl& control)
{
    return std::make_unique<CGUISysParamFineEditDialog>(control);
}

// A plain pointer without a lock, which is why it is read and replaced on the GUI thread only.
CParamFineEditDialogFactory s_Factory = &MakeSysParamFineEditDialog;
}

CParamFineEditDialogFactory SetParamFineEditDialogFactory(CParamFineEditDialogFactory factory)
{
    // Handed back so that a caller can put the earlier factory in place again later.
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
    // Hidden until it is placed, so that it does not appear elsewhere first and then jump to the
    // screen point.
    dialog->Show(false);
    dialog->CreateInNativeParent(widget.GetOwningWindow());
    dialog->SetPosition(screenPoint);
    dialog->BringToFront();
    dialog->Show(true);
    return dialog;
}
}
