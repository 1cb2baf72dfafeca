/*
 * Makes the shared parameter text publicly connectable to read-only parameters, adding no state.
 */
#include "Vela/DataModel/Controls/CParamTextViewer.h"

namespace Vela::DataModel::Controls
{
CParamTextViewer::CParamTextViewer(CConstParamObject& param)
    : CBaseParamTextViewer(param)
{
}

void CParamTextViewer::Connect(CConstParamObject& param)
{
    ConnectParam(param);
}
}
