#pragma once

#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::DataModel::Objects
{
// What the filter, the plug-in engine and the about window tell each other about a piece
// of software. GetName is the product's name, GetComment a free comment. Texts may be null
// where an implementation says so; readers treat null as the empty text.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    virtual char const* GetVendor() const = 0;
    // The short name, or the name while the short name is empty.
    virtual char const* GetShortName() const = 0;
    virtual char const* GetVersion() const = 0;
    virtual char const* GetRightsNotice() const = 0;
};
}
