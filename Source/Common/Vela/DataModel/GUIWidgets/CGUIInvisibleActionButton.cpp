/*
 * Connects the empty drawer, then starts following the action through the base class; the
 * destructor undoes the drawer's connection.
 */
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction& action)
    : CGUIActionButtonBase(action)
{
    ConnectDrawer();
    FollowAction();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectDrawer();
}
}
