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
//               and `static void InterpolateEach(Value const* entries, Positions const&
//               positions, Value* values, int count)` for an array or a view of positions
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
        : m_Count(count > 0 ? count : 0)
        , m_Values(m_Count + 1, CStepGrowthStrategy(1))
        , m_Min(min)
        , m_Max(max)
    {
        UpdateScale();
        Value* const entries = m_Values.GetData();
        // One point has no step: it samples min.
        double const step = m_Count > 1 ? 1.0 / (m_Count - 1) : 0.0;
        for (int i = 0; i < m_Count; ++i)
            entries[i] = function != nullptr ? function(((max - min) * step) * i + min) : Value(0);
        entries[m_Count] = function != nullptr ? function(max) : Value(0);
    }

    TLookupTable(TLookupTable const&) = delete;
    TLookupTable& operator=(TLookupTable const&) = delete;

    int GetCount() const override { return m_Count; }

    // Changes the number of points without sampling again: the kept entries keep their
    // values and new ones read 0; only the spacing follows the new count.
    void SetCount(int count) override
    {
        m_Count = count > 0 ? count : 0;
        int const oldEntries = m_Values.GetCount();
        m_Values.SetCount(m_Count + 1, true);
        Value* const entries = m_Values.GetData();
        for (int i = oldEntries; i < m_Count + 1; ++i)
            entries[i] = Value(0);
        UpdateScale();
    }

    // Thread: any (the audio thread reads the gain table). No allocation.
    // The interpolated value at x, clamped into [min, max] first (NaN reads min).
    Value Read(double x) const
    {
        if (m_Count < 1)
            return Value(0);
        if (x > m_Max)
            x = m_Max;
        else if (!(x >= m_Min))
            x = m_Min;
        return Interpolator::Interpolate(m_Values.GetData(), (x - m_Min) * m_Scale);
    }

    // Thread: any. No allocation.
    // The values at count places xs, each as Read gives it, in passes over chunks: the clamped
    // table positions, then the interpolator's reads.
    void ReadEach(double const* xs, Value* values, int count) const
    {
        if (ReadZeros(values, count))
            return;
        double const min = m_Min;
        double const max = m_Max;
        double const scale = m_Scale;
        double positions[kReadChunk];
        for (int done = 0; done < count; done += kReadChunk)
        {
            int const chunk = count - done < kReadChunk ? count - done : kReadChunk;
            for (int n = 0; n < chunk; ++n)
            {
                double x = xs[done + n];
                if (x > max)
                    x = max;
                else if (!(x >= min))
                    x = min;
                positions[n] = (x - min) * scale;
            }
            Interpolator::InterpolateEach(m_Values.GetData(), positions, values + done, chunk);
        }
    }

    // Thread: any. No allocation.
    // As ReadEach, for places the caller knows to lie inside [min, max] (no NaN): they need no
    // clamp, and each table position is computed in the interpolator's first pass. A place
    // outside would read past the table.
    void ReadEachWithin(double const* xs, Value* values, int count) const
    {
        if (!ReadZeros(values, count))
            Interpolator::InterpolateEach(m_Values.GetData(), CPlacesWithin{xs, m_Min, m_Scale}, values, count);
    }

    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }
    // Entry index, from 0 to the count (the guard); not checked.
    Value GetEntry(int index) const { return m_Values.GetData()[index]; }

private:
    static constexpr int kReadChunk = 64;

    // The table positions of places inside [min, max], each computed where it is read.
    struct CPlacesWithin
    {
        double const* xs;
        double min;
        double scale;
        double operator[](int n) const { return (xs[n] - min) * scale; }
    };

    // An empty table reads 0 everywhere: true when it filled values so.
    bool ReadZeros(Value* values, int count) const
    {
        if (m_Count >= 1)
            return false;
        for (int n = 0; n < count; ++n)
            values[n] = Value(0);
        return true;
    }

    void UpdateScale() { m_Scale = m_Max != m_Min ? (m_Count - 1) / (m_Max - m_Min) : 0.0; }

    int m_Count;
    TDynamicVector<Value, CStepGrowthStrategy, TMemoryCopier> m_Values;
    double m_Min;
    double m_Max;
    double m_Scale = 0.0;
};
}
