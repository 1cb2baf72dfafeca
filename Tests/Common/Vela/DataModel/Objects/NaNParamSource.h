#pragma once

#include "Vela/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Vela/Math/CConstant.h"

#include <limits>

namespace Vela::Testing
{
// A read-only parameter whose value is NaN, which a CCaptureParam never holds; Touch
// announces a change of it.
class CNaNParamSource : public Vela::DataModel::Objects::CConstantToCaptureParamAdapter
{
public:
    CNaNParamSource()
        : CConstantToCaptureParamAdapter(new Vela::Math::CConstant(std::numeric_limits<double>::quiet_NaN()), true)
    {
    }

    void Touch() { NotifyValueChanged(); }
};
}
