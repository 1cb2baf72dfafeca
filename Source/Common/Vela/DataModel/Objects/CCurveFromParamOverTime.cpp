#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"

namespace Vela::DataModel::Objects
{
template class TOverTimeCapture<Math::IFunction, IConstCurveInfo, CCurveInfo, Math::CSweptValues,
                                TIConstCaptureObject<double, IConstParamInfo>>;

namespace
{
int const kRefreshTime = 50;
int const kDuration = 10000;
}

CCurveFromParamOverTime::CCurveFromParamOverTime(CSource& source, System::ITimerProvider& timerProvider,
                                                 System::CPreciseCPUWatch const& watch)
    : TOverTimeCapture(timerProvider, kRefreshTime, watch)
{
    Connect(source);
    SetDuration(kDuration);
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
