#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"

namespace Vela::DataModel::Objects
{
namespace
{
int const kRefreshTime = 50;
int const kDuration = 10000;
}

CCurveFromParamOverTime::CCurveFromParamOverTime(CSource& source, System::ITimerProvider& timerProvider,
                                                 System::CPreciseCPUWatch const& watch)
    : m_Sampler(timerProvider, m_SampleCommand, kRefreshTime, watch)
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
    m_Source = nullptr;
    m_History.SetDefaultValue(0.0);
}

void CCurveFromParamOverTime::SetRefreshTime(int milliseconds)
{
    m_Sampler.SetRefreshTime(milliseconds);
    SizeHistory(m_History.GetHistory().GetDuration());
}

int CCurveFromParamOverTime::GetRefreshTime() const
{
    return m_Sampler.GetRefreshTime();
}

IConstObjectInfo const& CCurveFromParamOverTime::GetObjectInfo() const
{
    return m_Info;
}

IConstCurveInfo const& CCurveFromParamOverTime::GetInfo() const
{
    return m_Info;
}

Math::IFunction const& CCurveFromParamOverTime::GetValue() const
{
    return m_History;
}

Core::IEventProvider& CCurveFromParamOverTime::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCurveFromParamOverTime::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCurveFromParamOverTime::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCurveFromParamOverTime::IsCaptured() const
{
    return false;
}

void CCurveFromParamOverTime::Connect(CSource& source)
{
    Disconnect();
    m_Source = &source;
    m_History.SetDefaultValue(source.GetInfo().GetDefault());
    m_Info.SetYAxisInfo(source.GetInfo());
}

void CCurveFromParamOverTime::SetDuration(int milliseconds)
{
    float const seconds = static_cast<float>(milliseconds) * 0.001f;
    m_History.SetDuration(seconds);
    SizeHistory(seconds);
    m_Info.SetXAxisInfo(COverTimeSampler::MakeTimeAxis(milliseconds));
}

void CCurveFromParamOverTime::SetPaused(bool paused)
{
    m_Sampler.SetPaused(paused);
}

bool CCurveFromParamOverTime::IsPaused() const
{
    return m_Sampler.IsPaused();
}

void CCurveFromParamOverTime::Sample()
{
    if (m_Sampler.IsPaused() || m_Source == nullptr)
        return;
    // A sample stamped no later than the newest is refused; listeners hear of the tick anyway.
    m_History.AddValue(m_Sampler.GetSampleTime(), m_Source->GetValue());
    m_ValueChanged.Notify();
}

void CCurveFromParamOverTime::SizeHistory(double seconds)
{
    m_History.SetMaxPointsCount(m_Sampler.GetPointsCount(seconds));
}
}
