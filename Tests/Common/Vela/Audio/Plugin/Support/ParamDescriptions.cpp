/*
 * Each index widens the range by one at both ends: parameter 0 spans [0, 10], parameter 3 [-3,
 * 13].
 */
#include "Common/Vela/Audio/Plugin/Support/ParamDescriptions.h"

namespace Vela::Testing
{
CParamDescriptions MakeRangedParams(int count)
{
    CParamDescriptions params;
    params.SetCount(count, true);
    for (int i = 0; i < count; ++i)
    {
        params.GetItem(i).SetMin(-i);
        params.GetItem(i).SetMax(10 + i);
    }
    return params;
}
}
