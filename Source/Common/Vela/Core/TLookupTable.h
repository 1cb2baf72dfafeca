#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TMemoryCopier.h"

#include <type_traits>

namespace Vela::Core
{
// A function of one variable sampled once at evenly spaced points over [min, max] and
// read back by interpolation: a cheap stand-in for a costly function (the chorus reads its
// decibel-to-gain conversion once per sample while a gain ramps). Reads outside the range
// are clamped to it. One entry past the last point repeats the last value, so that a read
// at max finds its neighbour.
// Thread: built on one thread; reading is const, allocates nothing and may run anywhere.
//
// Value:        the sampled values (floating point).
// Interpolator: provides `static Value Interpolate(Value const* entries, double position)`
//               (TLinearInterpolator).
template <typename Value, typename Interpolator>
class TLookupTable : public virtual Vela::Containers::ICount
{
    static_assert(std::is_floating_point_v<Value>, "a lookup table samples a real function");

public:
    using CFunction = Value (*)(double);

    // Samples function at count points from min to max (both included); without a function
    // every entry is 0. A count below 1 gives an empty table that reads 0.
    TLookupTable(int count, CFunction function, double min, double max)
        : m_count(count > 0 ? count : 0), m_values(m_count + 1, CStepGrowthStrategy(1)), m_min(min), m_max(max)
    {
        UpdateScale();
        Value* const entries = m_values.GetData();
        // One point has no step: it samples min.
        double const step = m_count > 1 ? 1.0 / (m_count - 1) : 0.0;
        for (int i = 0; i < m_count; ++i)
            entries[i] = function != nullptr ? function(((max - min) * step) * i + min) : Value(0);
        entries[m_count] = function != nullptr ? function(max) : Value(0);
    }

    TLookupTable(TLookupTable const&) = delete;
    TLookupTable& operator=(TLookupTable const&) = delete;

    int GetCount() const override { return m_count; }

    // Changes the number of points without sampling again: the kept entries keep their
    // values and new ones read 0; only the spacing follows the new count.
    void SetCount(int count) override
    {
        m_count = count > 0 ? count : 0;
        int const oldEntries = m_values.GetCount();
        m_values.SetCount(m_count + 1, true);
        Value* const entries = m_values.GetData();
        for (int i = oldEntries; i < m_count + 1; ++i)
            entries[i] = Value(0);
        UpdateScale();
    }

    // Thread: any (the audio thread reads the gain table). No allocation.
    // The interpolated value at x, clamped into [min, max] first (NaN reads min).
    Value Read(double x) const
    {
        if (m_count < 1)
            return Value(0);
        if (x > m_max)
            x = m_max;
        else if (!(x >= m_min))
            x = m_min;
        return Interpolator::Interpolate(m_values.GetData(), (x - m_min) * m_scale);
    }

    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    // Entry index, from 0 to the count (the guard); not checked.
    Value GetEntry(int index) const { return m_values.GetData()[index]; }

private:
    void UpdateScale() { m_scale = m_max != m_min ? (m_count - 1) / (m_max - m_min) : 0.0; }

    int m_count;
    TDynamicVector<Value, CStepGrowthStrategy, TMemoryCopier> m_values;
    double m_min;
    double m_max;
    double m_scale = 0.0;
};
}
