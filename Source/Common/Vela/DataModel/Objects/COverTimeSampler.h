#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel::Objects
{
// The sampling clock of the curve and the surface over time: their sampling command,
// registered with a timer provider at the refresh period, the pause switch, and the watch that
// stamps the samples, started at construction and never paused. Owned by the object whose
// command it runs.
// Thread: the timer provider's; the command runs there.
class COverTimeSampler
{
public:
    // Registers command (not owned; it must outlive the sampler) every refreshMilliseconds
    // and starts a copy of watch, whose tick source tests may drive by hand.
    COverTimeSampler(System::ITimerProvider& timerProvider, Core::ICommand& command, int refreshMilliseconds,
                     System::CPreciseCPUWatch const& watch);
    // Removes the command from the timer provider.
    ~COverTimeSampler();

    COverTimeSampler(COverTimeSampler const&) = delete;
    COverTimeSampler& operator=(COverTimeSampler const&) = delete;

    // A period below 1 ms counts as 1 ms; the command is registered again with it.
    void SetRefreshTime(int milliseconds);
    int GetRefreshTime() const;
    void SetPaused(bool paused);
    bool IsPaused() const;

    // Seconds since construction in single precision, as the samples are stamped.
    double GetSampleTime() const;
    // The points of a history of that many seconds at the refresh period, saturated to the int
    // range (the history caps its ring below that).
    int GetPointsCount(double durationSeconds) const;
    // The x axis of a history that long: "time" in "s", from minus the duration to 0.
    static CParamInfo MakeTimeAxis(int durationMilliseconds);

private:
    System::ITimerProvider& m_TimerProvider;
    Core::ICommand& m_Command;
    int m_RefreshTime;
    bool m_Running = true;
    System::CPreciseCPUWatch m_Watch;
};
}
