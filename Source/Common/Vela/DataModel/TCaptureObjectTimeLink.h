#pragma once

#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TScopedValue.h"
#include "Vela/DataModel/TBaseCaptureObjectLink.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

#include <algorithm>

namespace Vela::DataModel
{
// A link that moves its target to the source's value over a duration instead of at once: each
// update starts a transition from the target's value, stepped by a command that stays
// registered with a timer provider for the link's whole life. The target's edit gesture ends
// only when the transition has ended. The derived class interpolates.
// Thread: the timer provider's, for every call; the source must notify on it. No lock.
//
// Source, Target: as for TBaseCaptureObjectLink.
template <class Source, class Target>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<Source, Target>, public Core::IRefreshTime
{
public:
    // Removes the step command (kept) from the timer provider.
    ~TCaptureObjectTimeLink() override { m_TimerProvider.RemoveTimer(&m_StepCommand, false); }

    // The step command is registered again only when the period changes.
    void SetRefreshTime(int milliseconds) override
    {
        if (milliseconds == m_RefreshTime)
            return;
        m_RefreshTime = milliseconds;
        m_TimerProvider.RemoveTimer(&m_StepCommand, false);
        m_TimerProvider.AddTimer(m_RefreshTime, &m_StepCommand);
    }

    int GetRefreshTime() const override { return m_RefreshTime; }

    // The length of a transition. Going to 0 or less ends a running transition at once unless
    // the link is paused.
    void SetDuration(int milliseconds)
    {
        double const duration = milliseconds;
        if (duration == m_Duration)
            return;
        double const previous = m_Duration;
        m_Duration = duration;
        if (duration <= 0.0 && previous > 0.0 && !this->IsPaused())
            Step();
    }

    // Moves the target by the time elapsed since the transition started; the last step
    // (progress 1) ends the transition whether or not the target reached the end value, and
    // an end of the target's gesture that waited for it is then passed on.
    void Step()
    {
        if (!m_InTransition)
            return;
        double const elapsed = m_Watch.GetElapsedMilliseconds();
        double progress = m_Duration > 0.0 ? std::min(elapsed / m_Duration, 1.0) : 1.0;
        if (!(progress > 0.0))
            progress = 0.0;
        bool const last = progress == 1.0;
        if (last)
            m_InTransition = false;
        bool goOn = false;
        {
            Core::TScopedValue<bool> const inStep(m_InStep, true);
            goOn = ApplyTransition(progress);
        }
        if (!last && goOn)
            return;
        // The last step's move may have started a transition anew (a target that a listener
        // moves back): that one runs on.
        if (last && m_InTransition)
            return;
        m_InTransition = false;
        if (m_EndCapturePending)
            ReleaseTarget();
    }

    bool IsInTransition() const { return m_InTransition; }
    // True while the target is being moved by a step.
    bool IsInStep() const { return m_InStep; }

protected:
    // The watch is copied; tests hand in one that reads a clock they drive.
    TCaptureObjectTimeLink(System::ITimerProvider& timerProvider, Source* source, Target* target,
                           System::CPreciseCPUWatch const& watch)
        : TBaseCaptureObjectLink<Source, Target>(source, target)
        , m_Watch(watch)
        , m_TimerProvider(timerProvider)
    {
        m_TimerProvider.RemoveTimer(&m_StepCommand, false);
        m_TimerProvider.AddTimer(m_RefreshTime, &m_StepCommand);
    }

    // Records where the transition starts and ends; false when there is nothing to move.
    virtual bool PrepareTransition() = 0;
    // Moves the target to the point of progress (0 ... 1); false once the target holds the end.
    virtual bool ApplyTransition(double progress) = 0;

    void Update() override
    {
        m_Watch.Start();
        m_InTransition = PrepareTransition();
        if (!m_InTransition && m_EndCapturePending)
            ReleaseTarget();
        if (m_Duration <= 0.0)
            Step();
    }

    void OnSourceBeginCapture() override
    {
        if (this->IsTargetCapturedByLink())
            return;
        Target* const target = this->GetTarget();
        if (!this->IsPaused() && this->IsEnabled() && target != nullptr)
        {
            this->SetTargetCapturedByLink(true);
            target->BeginCapture();
        }
        m_EndCapturePending = false;
    }

    void OnSourceEndCapture() override
    {
        if (!this->IsTargetCapturedByLink())
            return;
        if (m_InTransition)
        {
            m_EndCapturePending = true;
            return;
        }
        Target* const target = this->GetTarget();
        if (!this->IsPaused() && this->IsEnabled() && target != nullptr)
        {
            this->SetTargetCapturedByLink(false);
            target->EndCapture();
        }
    }

private:
    void ReleaseTarget()
    {
        m_EndCapturePending = false;
        this->SetTargetCapturedByLink(false);
        if (Target* const target = this->GetTarget())
            target->EndCapture();
    }

    System::CPreciseCPUWatch m_Watch;
    bool m_InTransition = false;
    bool m_InStep = false;
    bool m_EndCapturePending = false;
    System::ITimerProvider& m_TimerProvider;
    double m_Duration = 250.0;
    int m_RefreshTime = 50;
    Core::TCommand<TCaptureObjectTimeLink> m_StepCommand{&TCaptureObjectTimeLink::Step, this};
};
}
