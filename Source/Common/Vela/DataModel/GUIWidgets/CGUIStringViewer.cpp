/*
 * Connects the text drawer once both members exist and disconnects it before they are destroyed.
 */
#include "Vela/DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIStringViewer::CGUIStringViewer(Controls::CConstStringObject& string, bool transparent)
    : m_StringViewer(string)
{
    m_TextDrawer.SetTransparent(transparent);
    ConnectDrawer();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectDrawer();
}
}
