#pragma once

#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/CObjectInfo.h"
#include "Vela/DataModel/Objects/IActionInfo.h"

namespace Vela::DataModel::Objects
{
// The ready action description; every action holds one.
// Thread: GUI.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    // Null texts stay unset; the icon may be null.
    CActionInfo(char const* name, char const* comment, Graphics::I2DGraphics const* icon, bool owned);

    Graphics::I2DGraphics const* GetGraphics() const override;
    void SetGraphics(Graphics::I2DGraphics const* icon, bool owned) override;

private:
    Core::TOwnership<Graphics::I2DGraphics const> m_Icon;
};
}
