#pragma once

#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Vela/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's menu button on a parameter: a click or Return pops up a menu of the parameter's
// steps and moves it to the one chosen; a right click or "d" resets it to its default. It is
// an action button whose action is the menu, held ahead of the button so that it outlives the
// button's control. The parameter must outlive it or be replaced through the action's control
// first. Button: an action button made on an IConstAction, with GetUserControl.
// Thread: GUI.
template <class Button>
class TGUIParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public Button
{
public:
    explicit TGUIParamDropDownList(Controls::CParamObject& param)
        : TRefHolder(param)
        , Button(GetHeld())
        , m_DropDownControl(&this->GetUserControl(), &this->GetUserControl(), GetHeld().GetControl())
    {
        GetHeld().SetWidget(this);
    }
    ~TGUIParamDropDownList() override { GetHeld().SetWidget(nullptr); }

    GUI::IMouseTarget& GetMouseTarget() override { return m_DropDownControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_DropDownControl; }

    CDropDownListButtonAction& GetAction() { return GetHeld(); }
    CSkinParamDropDownUserControl& GetDropDownControl() { return m_DropDownControl; }

private:
    CSkinParamDropDownUserControl m_DropDownControl;
};
}
