/*
 * Keeps a command registered with the timer provider from construction to destruction, and turns
 * the watch's reading and the refresh period into sample times and point counts. Pausing only
 * flips a flag: the timer and the watch run on, so the command itself has to ask IsPaused.
 */
#include "Vela/DataModel/Objects/COverTimeSampler.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <algorithm>

namespace Vela::DataModel::Objects
{
COverTimeSampler::COverTimeSampler(System::ITimerProvider& timerProvider, Core::ICommand& command,
                                   int refreshMilliseconds, System::CPreciseCPUWatch const& watch)
    : m_TimerProvider(timerProvider)
    , m_Command(command)
    , m_RefreshTime(std::max(refreshMilliseconds, 1))
    , m_Watch(watch)
{
    m_TimerProvider.AddTimer(m_RefreshTime, &m_Command);
    m_Watch.Start();
}

COverTimeSampler::~COverTimeSampler()
{
    m_TimerProvider.RemoveTimer(&m_Command, false);
}

void COverTimeSampler::SetRefreshTime(int milliseconds)
{
    m_RefreshTime = std::max(milliseconds, 1);
    // The period is handed over at registration, so a new one needs the old registration removed
    // first.
    m_TimerProvider.RemoveTimer(&m_Command, false);
    m_TimerProvider.AddTimer(m_RefreshTime, &m_Command);
}

int COverTimeSampler::GetRefreshTime() const
{
    return m_RefreshTime;
}

void COverTimeSampler::SetPaused(bool paused)
{
    m_Running = !paused;
}

bool COverTimeSampler::IsPaused() const
{
    return !m_Running;
}

double COverTimeSampler::GetSampleTime() const
{
    return static_cast<float>(m_Watch.GetElapsedMilliseconds() * 0.001);
}

int COverTimeSampler::GetPointsCount(double durationSeconds) const
{
    // The period is at least 1, so the division is defined; 1 s at 30 ms gives 33.3, cut to 33
    // points.
    return Core::TruncateToInt(durationSeconds * 1000.0 / m_RefreshTime);
}

CParamInfo COverTimeSampler::MakeTimeAxis(int durationMilliseconds)
{
    return CParamInfo(kParamTypeReal, "time", "s", nullptr, nullptr, nullptr, durationMilliseconds * -0.001, 0.0, 0.0);
}
}
