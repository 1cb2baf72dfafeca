#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseStringViewer.h"

namespace Vela::DataModel::Controls
{
// The string of text views and tooltips; their widget owns it.
// Thread: GUI.
class CStringViewer : public CBaseStringViewer, public Core::TIConnect<CConstStringObject>
{
public:
    explicit CStringViewer(CConstStringObject& string);

    void Connect(CConstStringObject& string) override;
};
}
