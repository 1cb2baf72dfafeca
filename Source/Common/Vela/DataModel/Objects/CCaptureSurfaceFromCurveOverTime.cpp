/*
 * Presents a curve's recent past as a surface, with the recording left to the base. Connect and
 * Disconnect swap the source together with the default curve, and SetDuration resets the time
 * range.
 */
#include "Vela/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include "Vela/Math/CConstantFunction.h"

namespace Vela::DataModel::Objects
{
template class TOverTimeCapture<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo, Math::CSweptCurvesFunction,
                                TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>>;

namespace
{
int const kRefreshTime = 100;
int const kDuration = 10000;
}

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(CSource& source,
                                                                   System::ITimerProvider& timerProvider,
                                                                   System::CPreciseCPUWatch const& watch)
    : TOverTimeCapture(timerProvider, kRefreshTime, watch)
{
    Connect(source);
    // Comes after Connect, so its notification goes out with the source's axes already set.
    SetDuration(kDuration);
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    // Within the destructor this resolves to this class's own version, while the history it
    // changes still exists.
    Disconnect();
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    SetSource(nullptr);
    GetHistory().SetDefaultCurve(Math::CConstantFunction(0.0));
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::Connect(CSource& source)
{
    Disconnect();
    SetSource(&source);
    IConstCurveInfo const& info = source.GetInfo();
    GetHistory().SetDefaultCurve(Math::CConstantFunction(info.GetYAxisInfo().GetDefault()));
    // The axes shift by one because the surface's x is time: the curve's x becomes y, its y
    // becomes z.
    GetWritableInfo().SetYAxisInfo(info.GetXAxisInfo());
    GetWritableInfo().SetZAxisInfo(info.GetYAxisInfo());
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds)
{
    ApplyDuration(milliseconds);
    NotifyValueChanged();
}
}
