#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Controls::CParamObject& param)
    : TRefHolder(param)
    , CGUIInvisibleActionButton(GetHeld())
    , m_DropDownControl(&GetUserControl(), &GetUserControl(), GetHeld().GetControl())
{
    GetHeld().SetWidget(this);
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList()
{
    GetHeld().SetWidget(nullptr);
}
}
