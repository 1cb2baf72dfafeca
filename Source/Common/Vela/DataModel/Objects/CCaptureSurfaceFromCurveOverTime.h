#pragma once

#include "Vela/DataModel/Objects/CSurfaceInfo.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/TOverTimeCapture.h"
#include "Vela/Math/CSweptCurvesFunction.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
extern template class TOverTimeCapture<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo,
                                       Math::CSweptCurvesFunction,
                                       TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>>;

// The recent history of a curve as a read-only surface: every refresh tick records a copy of
// the curve's function in a swept-curves ring and announces the change. x is seconds from
// minus the duration to 0, y the curve's x, z the curve's value. The skin model makes one per
// SURFACE_FROM_CURVE_OVER_TIME element and connects the curve in its link pass.
// Thread: the timer provider's, for every call; the source is read and listeners are
// notified there. No lock.
class CCaptureSurfaceFromCurveOverTime
    : public TOverTimeCapture<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo, Math::CSweptCurvesFunction,
                              TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
    using CSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;

    // Records source every 100 ms over 10 s; the watch is copied, so tests hand in one that
    // reads a clock they drive.
    CCaptureSurfaceFromCurveOverTime(CSource& source, System::ITimerProvider& timerProvider,
                                     System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    // Disconnects, which notifies value changed.
    ~CCaptureSurfaceFromCurveOverTime() override;

    // Recording stops and the default curve becomes a constant 0; notifies value changed.
    void Disconnect() override;
    // Disconnects, then takes the default curve (a constant at the source's y default) and
    // the y and z axes from the source's description; the recorded curves stay.
    void Connect(CSource& source);
    // Empties the history, sets the x range to minus the duration ... 0 and notifies.
    void SetDuration(int milliseconds);
};
}
