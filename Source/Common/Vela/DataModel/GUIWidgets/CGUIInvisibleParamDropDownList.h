#pragma once

#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Vela/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Vela::DataModel::GUIWidgets
{
// The image menu button's behaviour over an area that draws nothing, for a menu button
// painted in the skin's background: a click or Return pops up a menu of the parameter's steps,
// a right click or "d" resets it. The parameter must outlive it or be replaced through the
// action's control first.
// Thread: GUI.
class CGUIInvisibleParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>,
                                       public CGUIInvisibleActionButton
{
public:
    explicit CGUIInvisibleParamDropDownList(Controls::CParamObject& param);
    ~CGUIInvisibleParamDropDownList() override;

    GUI::IMouseTarget& GetMouseTarget() override { return m_DropDownControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_DropDownControl; }

    CDropDownListButtonAction& GetAction() { return GetHeld(); }
    CSkinParamDropDownUserControl& GetDropDownControl() { return m_DropDownControl; }

private:
    CSkinParamDropDownUserControl m_DropDownControl;
};
}
