/*
 * Connects the box drawer on construction and disconnects it before its destruction.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageGroupBox.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectDrawer();
    SetBehaviorFlag(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectDrawer();
}
}
