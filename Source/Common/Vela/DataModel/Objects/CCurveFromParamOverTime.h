#pragma once

#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/Objects/TOverTimeCapture.h"
#include "Vela/Math/CSweptValues.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
extern template class TOverTimeCapture<Math::IFunction, IConstCurveInfo, CCurveInfo, Math::CSweptValues,
                                       TIConstCaptureObject<double, IConstParamInfo>>;

// The recent history of a parameter as a read-only curve: every refresh tick samples the
// parameter into a swept-values ring and announces the change. x is seconds from minus the
// duration to 0 (the newest sample), y the parameter's axis. The skin model makes one per
// CURVE_FROM_PARAM_OVER_TIME element and connects the parameter in its link pass.
// Thread: the timer provider's, for every call; the source is read and listeners are
// notified there. No lock.
class CCurveFromParamOverTime
    : public TOverTimeCapture<Math::IFunction, IConstCurveInfo, CCurveInfo, Math::CSweptValues,
                              TIConstCaptureObject<double, IConstParamInfo>>
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;

    // Samples source every 50 ms over 10 s; the watch is copied, so tests hand in one that
    // reads a clock they drive.
    CCurveFromParamOverTime(CSource& source, System::ITimerProvider& timerProvider,
                            System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    ~CCurveFromParamOverTime() override;

    // Sampling stops and the curve's default becomes 0; the samples stay.
    void Disconnect() override;
    // The curve's default and y axis come from the source's description; the samples stay.
    void Connect(CSource& source);
    // Empties the history and sets the x range to minus the duration ... 0; notifies nothing.
    void SetDuration(int milliseconds);
};
}
