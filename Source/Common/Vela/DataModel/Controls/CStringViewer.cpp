/*
 * Binds a read-only string to the shared viewer base, at construction and on reconnecting.
 */
#include "Vela/DataModel/Controls/CStringViewer.h"

namespace Vela::DataModel::Controls
{
CStringViewer::CStringViewer(CConstStringObject& string)
    : CBaseStringViewer(string)
{
}

void CStringViewer::Connect(CConstStringObject& string)
{
    ConnectString(string);
}
}
