#pragma once

#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

namespace Vela::Testing
{
// The parameter descriptions an engine hands to its configuration and settings when it
// initialises.
using CParamDescriptions =
    Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CParamInfo,
                                            Vela::DataModel::Objects::IConstParamInfo,
                                            Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>>;

// count descriptions whose ranges tell them apart: parameter i spans [-i, 10 + i].
CParamDescriptions MakeRangedParams(int count);
}
