#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/Objects/COverTimeSampler.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/Math/CSweptValues.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
// The recent history of a parameter as a read-only curve: every refresh tick samples the
// parameter into a swept-values ring and announces the change. x is seconds from minus the
// duration to 0 (the newest sample), y the parameter's axis. The skin model makes one per
// CURVE_FROM_PARAM_OVER_TIME element and connects the parameter in its link pass.
// Thread: the timer provider's, for every call; the source is read and listeners are
// notified there. No lock.
class CCurveFromParamOverTime : public TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>,
                                public Core::IRefreshTime
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;

    // Samples source every 50 ms over 10 s; the watch is copied, so tests hand in one that
    // reads a clock they drive.
    CCurveFromParamOverTime(CSource& source, System::ITimerProvider& timerProvider,
                            System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    ~CCurveFromParamOverTime() override;

    CCurveFromParamOverTime(CCurveFromParamOverTime const&) = delete;
    CCurveFromParamOverTime& operator=(CCurveFromParamOverTime const&) = delete;

    // Sampling stops and the curve's default becomes 0; the samples stay.
    void Disconnect() override;
    // A period below 1 ms counts as 1 ms. Empties the history.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstCurveInfo const& GetInfo() const override;
    // The swept-values function, valid as long as the object.
    Math::IFunction const& GetValue() const override;
    // Notified on every tick while running with a source, whether or not the sample was taken.
    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Never notified: the curve is never captured.
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

    // The curve's default and y axis come from the source's description; the samples stay.
    void Connect(CSource& source);
    // Empties the history and sets the x range to minus the duration ... 0; notifies nothing.
    void SetDuration(int milliseconds);
    // While paused nothing is sampled; the watch goes on, so the next sample joins the last
    // one with a straight segment.
    void SetPaused(bool paused);
    bool IsPaused() const;

private:
    void Sample();
    void SizeHistory(double seconds);

    CSource* m_Source = nullptr;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    Math::CSweptValues m_History;
    CCurveInfo m_Info;
    Core::TCommand<CCurveFromParamOverTime> m_SampleCommand{&CCurveFromParamOverTime::Sample, this};
    COverTimeSampler m_Sampler;
};
}
