#pragma once

#include "Vela/Audio/DSP/IOutputDataSync.h"

namespace Vela::Audio::DSP
{
// Counts processed samples against a period of sample rate / refresh rate samples. A
// refresh rate of 0 means "refresh after every block": the period is 0 and the sync is
// due at every question. The engine owns one for filters that bring no sync of their own.
// Thread: the engine's processing path or its idle update, under the engine's locking.
// No allocation, no lock.
class COutputDataSync : public IOutputDataSync
{
public:
    bool IsDue() const override { return m_Counter >= m_Period; }
    void Reset() override { m_Counter = 0; }
    // Changes only the period, so the new rate counts the samples already seen. The rate
    // comes from the user's settings file: NaN or a rate of 0 or below is taken as 0.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override { return m_RefreshRate; }

    // A refresh is due at once after a change of rate (unless the refresh rate is 0).
    void SetSampleRate(double rate);
    // Saturates at the ends of the int range.
    void AddSamples(int count);

    int GetPeriod() const { return m_Period; }

private:
    int ComputePeriod() const;

    int m_Counter = 0;
    int m_Period = 0;
    double m_RefreshRate = 0.0;
    double m_SampleRate = 0.0;
};
}
