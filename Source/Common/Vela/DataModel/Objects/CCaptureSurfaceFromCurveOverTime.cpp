#include "Vela/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include "Vela/Math/CConstantFunction.h"

namespace Vela::DataModel::Objects
{
namespace
{
int const kRefreshTime = 100;
int const kDuration = 10000;
}

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(CSource& source,
                                                                   System::ITimerProvider& timerProvider,
                                                                   System::CPreciseCPUWatch const& watch)
    : m_Sampler(timerProvider, m_SampleCommand, kRefreshTime, watch)
{
    Connect(source);
    SetDuration(kDuration);
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_Source = nullptr;
    m_History.SetDefaultCurve(Math::CConstantFunction(0.0));
    m_ValueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int milliseconds)
{
    m_Sampler.SetRefreshTime(milliseconds);
    SizeHistory(m_History.GetHistory().GetDuration());
}

int CCaptureSurfaceFromCurveOverTime::GetRefreshTime() const
{
    return m_Sampler.GetRefreshTime();
}

IConstObjectInfo const& CCaptureSurfaceFromCurveOverTime::GetObjectInfo() const
{
    return m_Info;
}

IConstSurfaceInfo const& CCaptureSurfaceFromCurveOverTime::GetInfo() const
{
    return m_Info;
}

Math::IBinaryFunction const& CCaptureSurfaceFromCurveOverTime::GetValue() const
{
    return m_History;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCaptureSurfaceFromCurveOverTime::IsCaptured() const
{
    return false;
}

void CCaptureSurfaceFromCurveOverTime::Connect(CSource& source)
{
    Disconnect();
    m_Source = &source;
    IConstCurveInfo const& info = source.GetInfo();
    m_History.SetDefaultCurve(Math::CConstantFunction(info.GetYAxisInfo().GetDefault()));
    m_Info.SetYAxisInfo(info.GetXAxisInfo());
    m_Info.SetZAxisInfo(info.GetYAxisInfo());
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds)
{
    float const seconds = static_cast<float>(milliseconds) * 0.001f;
    m_History.SetDuration(seconds);
    SizeHistory(seconds);
    m_Info.SetXAxisInfo(COverTimeSampler::MakeTimeAxis(milliseconds));
    m_ValueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetPaused(bool paused)
{
    m_Sampler.SetPaused(paused);
}

bool CCaptureSurfaceFromCurveOverTime::IsPaused() const
{
    return m_Sampler.IsPaused();
}

void CCaptureSurfaceFromCurveOverTime::Sample()
{
    if (m_Sampler.IsPaused() || m_Source == nullptr)
        return;
    m_History.AddCurve(m_Source->GetValue(), m_Sampler.GetSampleTime());
    m_ValueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SizeHistory(double seconds)
{
    m_History.SetMaxPointsCount(m_Sampler.GetPointsCount(seconds));
}
}
