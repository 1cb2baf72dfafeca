/*
 * Binds the generic over-time sampler to a single parameter and a curve. The constructor connects
 * the source and then sets the duration; at 50 ms per refresh, 10000 ms spans 200 refresh
 * intervals.
 */
#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"

namespace Vela::DataModel::Objects
{
// The one instantiation that the header's extern template declaration refers to; without it, users
// of the header would fail to link.
template class TOverTimeCapture<Math::IFunction, IConstCurveInfo, CCurveInfo, Math::CSweptValues,
                                TIConstCaptureObject<double, IConstParamInfo>>;

namespace
{
int const kCurveRefreshTime = 50;
int const kCurveDuration = 10000;
}

CCurveFromParamOverTime::CCurveFromParamOverTime(CSource& source, System::ITimerProvider& timerProvider,
                                                 System::CPreciseCPUWatch const& watch)
    : TOverTimeCapture(timerProvider, kCurveRefreshTime, watch)
{
    Connect(source);
    SetDuration(kCurveDuration);
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
}

void CCurveFromParamOverTime::Disconnect()
{
    SetSource(nullptr);
    GetHistory().SetDefaultValue(0.0);
}

// Disconnecting first detaches the old source; its default of 0 is then overwritten by the new
// source's.
void CCurveFromParamOverTime::Connect(CSource& source)
{
    Disconnect();
    SetSource(&source);
    GetHistory().SetDefaultValue(source.GetInfo().GetDefault());
    GetWritableInfo().SetYAxisInfo(source.GetInfo());
}

void CCurveFromParamOverTime::SetDuration(int milliseconds)
{
    ApplyDuration(milliseconds);
}
}
