#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseParamTextViewer.h"

namespace Vela::DataModel::Controls
{
// The parameter text of tooltips and labels; their widget owns it.
// Thread: GUI.
class CParamTextViewer : public CBaseParamTextViewer, public Core::TIConnect<CConstParamObject>
{
public:
    explicit CParamTextViewer(CConstParamObject& param);

    // Keeps the number format chosen at construction.
    void Connect(CConstParamObject& param) override;
};
}
