// Keeps outputs alive while the host does not process: the engine's timer on the shared loop
// counts its ticks as audio time and runs the outputs update that a block would run.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CAutoTryLock.h"

#include <climits>
#include <cmath>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr int kIdleTickMilliseconds = 50;
// 1.5 s without a block: hosts that merely pause between buffers come back well within it.
constexpr int kIdleDelayMilliseconds = 1499;

// The samples that one tick stands for; a sample rate that gives no usable count
// (NaN, negative, beyond an int) gives 0 or the largest count rather than an undefined
// conversion.
int SamplesPerTick(double sampleRate)
{
    double const samples = std::trunc(sampleRate * (kIdleTickMilliseconds / 1000.0));
    if (!(samples > 0.0))
        return 0;
    if (samples >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(samples);
}
}

void CAudioPluginInternalsBase::OnIdleTimer()
{
    if (m_OutputsUpdatedCommand.load() == nullptr || !m_Initialized.load() || m_StateLoads.IsRunning())
        return;

    // Read and cleared in one step: a block that sets it in between is not lost.
    if (m_ProcessingSeen.exchange(false))
    {
        m_IdleTickCount = 0;
    }
    else if (m_ProcessingLock.GetValue())
    {
        // The count stops once the delay is over, while the lock stays busy.
        if (m_IdleTickCount * kIdleTickMilliseconds <= kIdleDelayMilliseconds)
            ++m_IdleTickCount;
        if (m_IdleTickCount * kIdleTickMilliseconds > kIdleDelayMilliseconds)
        {
            System::CAutoTryLock const lock(m_ProcessingLock);
            if (lock.IsLocked())
            {
                m_IdleTickCount = 0;
                m_ProcessingLock.SetValue(false);
                m_AudioThread.Release();
            }
        }
    }
    else
    {
        m_IdleTickCount = 0;
    }

    if (m_ProcessingLock.GetValue())
        return;
    System::CAutoTryLock const lock(m_ProcessingLock);
    // A block may have run between the look at the flag and the lock.
    if (!lock.IsLocked() || m_ProcessingLock.GetValue())
        return;
    // Counted only when the filter has no pacing of its own, as after a block.
    m_Outputs.AddProcessedSamples(SamplesPerTick(m_SampleRate.GetValue()));
    UpdateOutputsIfDue();
}

void CAudioPluginInternalsBase::UpdateOutputsIfDue()
{
    bool const due = m_Outputs.TakeDue();
    if (due)
    {
        ApplyInputChanges();
        if (m_Filter != nullptr)
        {
            Core::CAutoLock const lock(GetFilterLock());
            m_Filter->OnSetupDone();
        }
        if (Core::ICommand* const outputsUpdated = m_OutputsUpdatedCommand.load())
            outputsUpdated->Execute();
    }
    m_Outputs.Update(due);
}

void CAudioPluginInternalsBase::DetachIdleTimer()
{
    if (m_WatchdogTimerCommand == nullptr)
        return;
    m_MessageLoop.RemoveTimer(m_WatchdogTimerCommand, true);
    m_WatchdogTimerCommand = nullptr;
}
}
