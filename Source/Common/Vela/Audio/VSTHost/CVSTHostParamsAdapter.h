#pragma once

#include "Vela/Audio/VSTHost/CVSTHostParamAdapter.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TNCDynamicVector.h"

namespace Vela::Audio::VSTHost
{
using CVSTHostParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

// Every parameter of a hosted plug-in, in the plug-in's order, built once with the hosted
// processor, which owns it. GetAt checks no index: callers stay below GetCount.
class CVSTHostParamsAdapter
    : public CoreUtilities::TDynamicCollection<CVSTHostParamAdapter, CVSTHostParam, Containers::IVector<CVSTHostParam>,
                                               Core::TNCDynamicVector<CVSTHostParamAdapter, Core::CStepGrowthStrategy>>
{
public:
    // The most parameters adapted, whatever numParams claims.
    static constexpr int kMaxParams = 65536;

    // One adapter per numParams of effect, at most kMaxParams (none for a null effect), texts
    // read at once.
    // Thread: GUI; calls the plug-in's dispatcher.
    CVSTHostParamsAdapter(Platform::VST2::AEffect* effect, Platform::VST2::audioMasterCallback hostCallback);
    CVSTHostParamsAdapter(CVSTHostParamsAdapter const&) = delete;
    CVSTHostParamsAdapter& operator=(CVSTHostParamsAdapter const&) = delete;

    // The adapter for an index the plug-in names, or null when the index is out of range,
    // for the host callback, which must not trust the plug-in.
    // Thread: any.
    CVSTHostParamAdapter* Find(int index);
};
}
