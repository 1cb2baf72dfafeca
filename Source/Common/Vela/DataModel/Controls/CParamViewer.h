#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseParamViewer.h"

namespace Vela::DataModel::Controls
{
// The parameter viewer of meters and image displays; their widget owns it.
// Thread: GUI.
class CParamViewer : public CBaseParamViewer, public Core::TIConnect<CConstParamObject>
{
public:
    explicit CParamViewer(CConstParamObject& param);

    void Connect(CConstParamObject& param) override;
};
}
