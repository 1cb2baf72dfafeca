/*
 * Builds one parameter adapter per plug-in parameter, each bound to the index equal to its
 * position, and looks them up with a bounds check.
 */
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"

#include <algorithm>

namespace Vela::Audio::VSTHost
{
CVSTHostParamsAdapter::CVSTHostParamsAdapter(Platform::VST2::AEffect* effect,
                                             Platform::VST2::audioMasterCallback hostCallback)
    : TDynamicCollection(effect != nullptr ? std::clamp(effect->numParams, 0, kMaxParams) : 0)
{
    // A negative numParams was clamped to 0, so nothing is bound then.
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i).Attach(effect, hostCallback, i);
}

CVSTHostParamAdapter* CVSTHostParamsAdapter::Find(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &GetItem(index);
}
}
