#pragma once

#include "Vela/DataModel/Objects/IConstProductInfo.h"

namespace Vela::Audio::DSP
{
// The product description of a filter or of a whole plug-in, with the category number
// that the host wrapper maps to the host's plug-in category.
class IConstFilterProductInfo : public virtual Vela::DataModel::Objects::IConstProductInfo
{
public:
    virtual int GetCategory() const = 0;
};
}
