#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/COverTimeSampler.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/Math/CSweptCurvesFunction.h"
#include "Vela/Math/CSweptValues.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
// A sample into a history: a parameter's value or a copy of a curve.
inline void AppendSample(Math::CSweptValues& history, double time, double value)
{
    history.AddValue(time, value);
}

inline void AppendSample(Math::CSweptCurvesFunction& history, double time, Math::IFunction const& curve)
{
    history.AddCurve(curve, time);
}

// What the curve and the surface over time share: a read-only capture object (never captured)
// whose value is a history of its source, sampled on every refresh tick while running and
// announced after each tick, sized from the duration and the refresh period.
// Thread: the timer provider's, for every call; the source is read and listeners are
// notified there. No lock.
//
// Function, Info: the published value (Math::IFunction, Math::IBinaryFunction) and description
//                 interface; Description: the description kept (CCurveInfo, CSurfaceInfo), with
//                 SetXAxisInfo; History: the swept function, a Function, with AppendSample;
//                 Source: the sampled capture object.
template <class Function, class Info, class Description, class History, class Source>
class TOverTimeCapture : public TIConstCaptureObjectWrapper<Function const&, Info>, public Core::IRefreshTime
{
public:
    TOverTimeCapture(TOverTimeCapture const&) = delete;
    TOverTimeCapture& operator=(TOverTimeCapture const&) = delete;

    // A period below 1 ms counts as 1 ms. Empties the history.
    void SetRefreshTime(int milliseconds) override
    {
        m_Sampler.SetRefreshTime(milliseconds);
        SizeHistory(m_History.GetHistory().GetDuration());
    }

    int GetRefreshTime() const override { return m_Sampler.GetRefreshTime(); }

    IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }

    Info const& GetInfo() const override { return m_Info; }

    // The history, valid as long as the object.
    Function const& GetValue() const override { return m_History; }

    // Notified on every tick while running with a source, whether or not the sample was taken.
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }

    // Never notified: the object is never captured.
    Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_BeginCapture; }

    Core::IEventProvider& GetEndCaptureEventProvider() override { return m_EndCapture; }

    bool IsCaptured() const override { return false; }

    // While paused nothing is sampled; the watch goes on, so the next sample joins the last
    // one with a straight segment.
    void SetPaused(bool paused) { m_Sampler.SetPaused(paused); }

    bool IsPaused() const { return m_Sampler.IsPaused(); }

    // Whether the duration at the refresh period asks for more points than a history holds,
    // so that the history keeps the most recent part only.
    bool IsHistoryCapped() const
    {
        return m_Sampler.GetPointsCount(m_History.GetHistory().GetDuration()) > Math::CSweptHistory::kMaxSlotCount;
    }

    // The description, which the model factory names and comments.
    Description& GetWritableInfo() { return m_Info; }

protected:
    // Registers the sampling every refreshMilliseconds; the watch is copied, so tests hand in
    // one that reads a clock they drive.
    TOverTimeCapture(System::ITimerProvider& timerProvider, int refreshMilliseconds,
                     System::CPreciseCPUWatch const& watch)
        : m_Sampler(timerProvider, m_SampleCommand, refreshMilliseconds, watch)
    {
    }

    ~TOverTimeCapture() override = default;

    // Empties the history, sized for that long, and sets the x axis to minus the duration ... 0.
    void ApplyDuration(int milliseconds)
    {
        float const seconds = static_cast<float>(milliseconds) * 0.001f;
        m_History.SetDuration(seconds);
        SizeHistory(seconds);
        m_Info.SetXAxisInfo(COverTimeSampler::MakeTimeAxis(milliseconds));
    }

    void SetSource(Source* source) { m_Source = source; }
    History& GetHistory() { return m_History; }
    void NotifyValueChanged() { m_ValueChanged.Notify(); }

private:
    void Sample()
    {
        if (m_Sampler.IsPaused() || m_Source == nullptr)
            return;
        // A sample stamped no later than the newest is refused; listeners hear of the tick anyway.
        AppendSample(m_History, m_Sampler.GetSampleTime(), m_Source->GetValue());
        m_ValueChanged.Notify();
    }

    void SizeHistory(double seconds) { m_History.SetMaxPointsCount(m_Sampler.GetPointsCount(seconds)); }

    Source* m_Source = nullptr;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    History m_History;
    Description m_Info;
    Core::TCommand<TOverTimeCapture> m_SampleCommand{&TOverTimeCapture::Sample, this};
    // Last, so that the sampling stops before anything it uses goes.
    COverTimeSampler m_Sampler;
};
}
