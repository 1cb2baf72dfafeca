/*
 * Connects a picture drawer to the action button base, whose pushable state exists before the
 * drawer takes it.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageActionButton.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction& action)
    : CGUIActionButtonBase(action)
    , m_Graphics(GetPushableState())
{
    ConnectDrawer();
    FollowAction();
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectDrawer();
}
}
