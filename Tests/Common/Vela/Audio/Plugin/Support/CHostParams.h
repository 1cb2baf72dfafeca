#pragma once

#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"

namespace Vela::Testing
{
// The host wrapper's parameter objects, one per entry of an engine's parameter list.
using CHostParams = Vela::CoreUtilities::TDynamicCollection<
    Vela::DataModel::Objects::CMTCaptureParam,
    Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
    Vela::Containers::IVector<Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>>;

// One object per entry of the list, holding a copy of the entry and its default, as the
// host wrapper's adapters do.
void FillHostParams(CHostParams& params, Vela::Audio::Plugin::CAudioPluginInternalsBase::CParamInfoList const& infos);
}
