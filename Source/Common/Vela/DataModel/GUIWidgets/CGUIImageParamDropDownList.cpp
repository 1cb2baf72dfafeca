#include "Vela/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::CParamObject& param)
    : TRefHolder(param)
    , CGUIImageActionButton(GetHeld())
    , m_DropDownControl(&GetUserControl(), &GetUserControl(), GetHeld().GetControl())
{
    GetHeld().SetWidget(this);
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList()
{
    GetHeld().SetWidget(nullptr);
}
}
