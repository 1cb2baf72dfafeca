#pragma once

#include <cstdint>

namespace Vela::System
{
// Stopwatch over the host's monotonic tick counter; the message loop's timers and the
// time-based data-model links measure with it. Ticks × numerator / denominator are
// nanoseconds (1/1 on Linux, where the ticks already are nanoseconds).
// Thread: one thread at a time; its owner guards it.
class CPreciseCPUWatch
{
public:
    using TickSource = std::uint64_t (*)();

    // Reads the platform's monotonic clock.
    CPreciseCPUWatch();
    // Reads the given clock instead: tests drive time by hand. A zero numerator or denominator
    // counts as 1.
    CPreciseCPUWatch(TickSource source, std::uint32_t numerator, std::uint32_t denominator);
    virtual ~CPreciseCPUWatch() = default;

    // Counts from now on.
    void Start();
    // Stops at zero elapsed time.
    void Reset();

    // Now minus the start while running, the stop minus the start otherwise.
    std::uint64_t GetElapsedTicks() const;
    double GetElapsedMilliseconds() const;

    // A period in ticks of this watch's time base, computed once so that the loop compares
    // integers. Negative periods count as 0; periods beyond the tick range saturate.
    std::uint64_t MillisecondsToTicks(int milliseconds) const;
    // A tick count in whole milliseconds, truncated toward zero and saturated to the int range.
    int TicksToMilliseconds(std::int64_t ticks) const;

    // The platform's monotonic clock in nanoseconds.
    static std::uint64_t ReadHostTicks();

private:
    std::uint64_t m_Start;
    std::uint64_t m_Stop;
    bool m_Running;
    std::uint32_t m_Numerator;
    std::uint32_t m_Denominator;
    TickSource m_Source;
};
}
