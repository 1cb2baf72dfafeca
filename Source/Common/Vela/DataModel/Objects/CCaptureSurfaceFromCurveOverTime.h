#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/COverTimeSampler.h"
#include "Vela/DataModel/Objects/CSurfaceInfo.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/Math/CSweptCurvesFunction.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
// The recent history of a curve as a read-only surface: every refresh tick records a copy of
// the curve's function in a swept-curves ring and announces the change. x is seconds from
// minus the duration to 0, y the curve's x, z the curve's value. The skin model makes one per
// SURFACE_FROM_CURVE_OVER_TIME element and connects the curve in its link pass.
// Thread: the timer provider's, for every call; the source is read and listeners are
// notified there. No lock.
class CCaptureSurfaceFromCurveOverTime
    : public TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>,
      public Core::IRefreshTime
{
public:
    using CSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;

    // Records source every 100 ms over 10 s; the watch is copied, so tests hand in one that
    // reads a clock they drive.
    CCaptureSurfaceFromCurveOverTime(CSource& source, System::ITimerProvider& timerProvider,
                                     System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    // Disconnects, which notifies value changed.
    ~CCaptureSurfaceFromCurveOverTime() override;

    CCaptureSurfaceFromCurveOverTime(CCaptureSurfaceFromCurveOverTime const&) = delete;
    CCaptureSurfaceFromCurveOverTime& operator=(CCaptureSurfaceFromCurveOverTime const&) = delete;

    // Recording stops and the default curve becomes a constant 0; notifies value changed.
    void Disconnect() override;
    // A period below 1 ms counts as 1 ms. Empties the history.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstSurfaceInfo const& GetInfo() const override;
    // The swept-curves function, valid as long as the object.
    Math::IBinaryFunction const& GetValue() const override;
    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Never notified: the surface is never captured.
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // Disconnects, then takes the default curve (a constant at the source's y default) and
    // the y and z axes from the source's description; the recorded curves stay.
    void Connect(CSource& source);
    // Empties the history, sets the x range to minus the duration ... 0 and notifies.
    void SetDuration(int milliseconds);
    // While paused nothing is recorded; the watch goes on.
    void SetPaused(bool paused);
    bool IsPaused() const;

private:
    void Sample();
    void SizeHistory(double seconds);

    CSource* m_Source = nullptr;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    Math::CSweptCurvesFunction m_History;
    CSurfaceInfo m_Info;
    Core::TCommand<CCaptureSurfaceFromCurveOverTime> m_SampleCommand{&CCaptureSurfaceFromCurveOverTime::Sample, this};
    COverTimeSampler m_Sampler;
};
}
