#pragma once

#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/GUIWidgets/IParamFineEditDialog.h"

#include <string>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
// The panel in which the value of a knob's or a pad's parameter is typed: titled with the
// parameter's name, it edits the parameter of the widget's control, and follows the control
// to another parameter while it is open. The control is borrowed and must outlive the dialog;
// the widget's mouse or keyboard control that opened the dialog owns it.
// Thread: GUI.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialogBase, public IParamFineEditDialog
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    // Closes an open window, which ends the gesture.
    ~CGUISysParamFineEditDialog() override;

    void Show(bool show) override { CGUISysFineEditDialogBase::Show(show); }
    bool CreateInNativeParent(Platform::ObjC::Object* window) override
    {
        return CGUISysFineEditDialogBase::CreateInNativeParent(window);
    }
    bool SetPosition(Core::C2DPoint const& position) override
    {
        return CGUISysFineEditDialogBase::SetPosition(position);
    }
    void BringToFront() override { CGUISysFineEditDialogBase::BringToFront(); }

    CGUISysParamTextEditBox& GetParamEditBox() { return m_EditBox; }

protected:
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return m_EditBox; }
    Core::IEventProvider& GetEditBoxReturnEvent() override { return m_EditBox.GetReturnKeyEvent(); }
    Core::ICapture& GetEditedCapture() override;
    char const* GetEditedName() override;
    // Only a text that reads whole as a value of the parameter; an empty text is asked to be
    // typed, any other to be one of the parameter's named values when it has names, else a
    // number in the form the values are read.
    char const* GetRefusal(char const* text) override;

private:
    // The box edits the control's present parameter.
    void ReconnectParam();

    CGUISysParamTextEditBox m_EditBox;
    Core::TCommand<CGUISysParamFineEditDialog> m_ReconnectCommand{&CGUISysParamFineEditDialog::ReconnectParam, this};
    Core::CSubscription m_ReconnectSubscription;
    Controls::IParamControl& m_Control;
    // The last refusal that names the parameter's values.
    std::string m_Refusal;
};
}
