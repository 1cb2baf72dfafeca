#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/Graphics/I2DGraphics.h"

namespace Vela::DataModel::Objects
{
// The description of an action: the name menus show, a comment and an optional icon.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    // Null when the action has no icon.
    virtual Graphics::I2DGraphics const* GetGraphics() const = 0;
};

// The writable description.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    // With owned the description deletes the icon when it is replaced or destroyed. Setting
    // the icon already held keeps it. Not announced by the info-changed event.
    virtual void SetGraphics(Graphics::I2DGraphics const* icon, bool owned) = 0;
};
}
