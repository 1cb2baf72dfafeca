#include "Vela/Audio/DSP/COutputDataSync.h"

#include "Vela/Core/SaturatedInt.h"

#include <cstdint>
#include <limits>

namespace Vela::Audio::DSP
{
void COutputDataSync::SetRefreshRate(double rate)
{
    m_RefreshRate = rate > 0.0 ? rate : 0.0;
    m_Period = ComputePeriod();
}

void COutputDataSync::SetSampleRate(double rate)
{
    m_SampleRate = rate;
    m_Period = ComputePeriod();
    m_Counter = m_Period;
}

void COutputDataSync::AddSamples(int count)
{
    m_Counter = Vela::Core::SaturateToInt(static_cast<std::int64_t>(m_Counter) + count);
}

int COutputDataSync::ComputePeriod() const
{
    if (m_RefreshRate == 0.0)
        return 0;
    double const period = m_SampleRate / m_RefreshRate;
    // A tiny refresh rate must not overflow the conversion; NaN and negative periods
    // (from an unset or bad sample rate) refresh at every question.
    if (!(period > 0.0))
        return 0;
    if (period >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(period);
}
}
