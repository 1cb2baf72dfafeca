/*
 * The collection takes the list's length before the loop, because index i pairs each object with
 * the list entry at the same place.
 */
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"

namespace Vela::Testing
{
void FillHostParams(CHostParams& params, Vela::Audio::Plugin::CAudioPluginInternalsBase::CParamInfoList const& infos)
{
    params.SetCount(infos.GetCount(), false);
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        params.GetItem(i).GetWritableInfo() = infos.GetAt(i);
        params.GetItem(i).SetValue(infos.GetAt(i).GetDefault());
    }
}
}
