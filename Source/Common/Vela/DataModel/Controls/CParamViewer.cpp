/*
 * Makes the shared position viewer publicly connectable to read-only parameters, adding no state.
 */
#include "Vela/DataModel/Controls/CParamViewer.h"

namespace Vela::DataModel::Controls
{
CParamViewer::CParamViewer(CConstParamObject& param)
    : CBaseParamViewer(param)
{
}

void CParamViewer::Connect(CConstParamObject& param)
{
    ConnectParam(param);
}
}
