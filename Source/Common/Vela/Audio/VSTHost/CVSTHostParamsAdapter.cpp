#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"

namespace Vela::Audio::VSTHost
{
CVSTHostParamsAdapter::CVSTHostParamsAdapter(Platform::VST2::AEffect* effect,
                                             Platform::VST2::audioMasterCallback hostCallback)
    : TDynamicCollection(effect != nullptr && effect->numParams > 0 ? effect->numParams : 0)
{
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
