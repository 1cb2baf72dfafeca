/*
 * Measures elapsed time as the difference between two readings of a tick source, and converts
 * between ticks and milliseconds by a numerator/denominator ratio. Start and Reset take the
 * reference reading, and GetElapsedTicks reads the source again only while the watch runs.
 * Conversions go through double, with range checks before the cast back to an integer.
 */
#include "Vela/System/CPreciseCPUWatch.h"

#include "Platform/System/MonotonicClock.h"

#include <climits>

namespace Vela::System
{
CPreciseCPUWatch::CPreciseCPUWatch()
    : CPreciseCPUWatch(&CPreciseCPUWatch::ReadHostTicks, 1, 1)
{
}

CPreciseCPUWatch::CPreciseCPUWatch(TickSource source, std::uint32_t numerator, std::uint32_t denominator)
    : m_Start(0)
    , m_Stop(0)
    , m_Running(false)
    , m_Numerator(numerator == 0 ? 1 : numerator)
    , m_Denominator(denominator == 0 ? 1 : denominator)
    , m_Source(source == nullptr ? &CPreciseCPUWatch::ReadHostTicks : source)
{
}

void CPreciseCPUWatch::Start()
{
    m_Running = true;
    m_Start = m_Source();
}

void CPreciseCPUWatch::Reset()
{
    m_Start = m_Source();
    m_Stop = m_Start;
    m_Running = false;
}

std::uint64_t CPreciseCPUWatch::GetElapsedTicks() const
{
    return (m_Running ? m_Source() : m_Stop) - m_Start;
}

double CPreciseCPUWatch::GetElapsedMilliseconds() const
{
    return static_cast<double>(GetElapsedTicks()) * m_Numerator / (static_cast<double>(m_Denominator) * 1000000.0);
}

std::uint64_t CPreciseCPUWatch::MillisecondsToTicks(int milliseconds) const
{
    if (milliseconds <= 0)
        return 0;
    // With a ratio of 125/3, 1 ms gives 3 / 125 * 1000000 = 24000 ticks.
    double const ticks = static_cast<double>(m_Denominator) / m_Numerator * 1000000.0 * milliseconds;
    // 2^64 itself is not representable: converting it or more would be undefined.
    if (ticks >= 18446744073709551616.0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(ticks);
}

int CPreciseCPUWatch::TicksToMilliseconds(std::int64_t ticks) const
{
    double const milliseconds =
        static_cast<double>(ticks) * m_Numerator / (static_cast<double>(m_Denominator) * 1000000.0);
    // Clamped before the cast, since converting a double outside the int range is undefined.
    if (milliseconds >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (milliseconds <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(milliseconds);
}

std::uint64_t CPreciseCPUWatch::ReadHostTicks()
{
    Platform::System::MonotonicTime const now = Platform::System::ReadMonotonicClock();
    // Widened before multiplying so that the product is 64-bit: 2 s and 5 ns give 2000000005.
    return static_cast<std::uint64_t>(now.seconds) * 1000000000u + static_cast<std::uint64_t>(now.nanoseconds);
}
}
