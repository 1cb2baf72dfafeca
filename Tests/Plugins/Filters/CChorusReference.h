/*
 * Computes the expected chorus output one sample at a time, for exact comparison with the filter.
 * Values in user units are converted to rows, and the rows to the floats and the phase increment
 * that the sample loop reads. A ramp steps the rows after each sample and derives those again. The
 * delay line, write position and phase carry over between blocks, so blocks must come in the order
 * the filter gets them. Changing the order or precision of an operation can break bit equality.
 */
#pragma once

#include "Plugins/Filters/CChorus.h"

#include <cmath>
#include <vector>

// The chorus written out again, straight from its formulas, as the yardstick the filter must
// meet sample by sample: parameter rows in double, the per-sample path in float. Only the
// gain table is shared (it has tests of its own).
class CChorusReference
{
public:
    // lineSize must be a power of two, because positions wrap with a mask of lineSize - 1.
    CChorusReference(double sampleRate, std::vector<double> const& values, int lineSize)
        : m_SampleRate(sampleRate)
        , m_Line(lineSize, 0.0f)
        , m_Sine(4096)
        , m_Triangle(4096)
    {
        double const step = 6.283185307179586476925286766559 / 4096;
        // The sum is rounded to float before 1 is taken away, so the low bits can differ from a
        // directly rounded sine.
        for (int i = 0; i < 4096; ++i)
            m_Sine[i] = static_cast<float>((std::sin(i * step) + 1.0) * 0.5 * 2.0) + -1.0f;
        // The outer quarters rise from 0 and from -1; the middle half falls from 1 at entry 1024
        // to -1023/1024 at entry 3071.
        for (int i = 0; i < 1024; ++i)
        {
            m_Triangle[i] = static_cast<float>(i * (1.0 / 1024));
            m_Triangle[3072 + i] = static_cast<float>(i * (1.0 / 1024) - 1.0);
        }
        for (int j = 0; j < 2048; ++j)
            m_Triangle[1024 + j] = static_cast<float>(1.0 - j * (1.0 / 1024));
        m_Values = values;
        Convert(values, m_Rows[0]);
        Derive();
    }

    // One block that ramps from the current values to end (a block without changes when
    // end is null), with the end values exact afterwards.
    void Block(float const* input, float* output, int sampleCount, std::vector<double> const* end)
    {
        double step[8] = {};
        if (end != nullptr)
        {
            double const inverse = sampleCount != 0 ? 1.0 / sampleCount : 0.0;
            // The engine's per-sample increment of each changed value, then converted.
            std::vector<double> deltas(8);
            // Convert only scales, so it serves increments too: 20 to 4.25 ms over 300 samples is
            // -0.0525 ms, or about -2.315 samples at 44.1 kHz.
            for (int i = 0; i < 8; ++i)
                deltas[i] = ((*end)[i] - m_Values[i]) * inverse;
            Convert(deltas, step);
        }
        int const mask = static_cast<int>(m_Line.size()) - 1;
        for (int n = 0; n < sampleCount; ++n)
        {
            float const x = input[n];
            double const position = static_cast<double>(m_Offset) + m_Phase;
            int const index = static_cast<int>(position);
            m_Phase += m_Increment;
            std::vector<float> const& table = m_TriangleCurrent ? m_Triangle : m_Sine;
            float const y0 = table[index & 4095];
            float const y1 = table[(index + 1) & 4095];
            float const lfo = y0 + (y1 - y0) * static_cast<float>(position - index);
            // A delay of 960 samples at depth 0.5 swings between 480 and 1440.
            float const d = (lfo * m_Depth + 1.0f) * m_Delay;
            int const di = static_cast<int>(d);
            // Written before the reads, so that a delay of 0 finds the current sample.
            m_Line[m_Write] = x;
            float y = x * m_Dry;
            float const a = m_Line[(m_Write - di) & mask];
            float const b = m_Line[(m_Write - di - 1) & mask];
            y += (a + (b - a) * (d - di)) * m_Wet;
            output[n] = y;
            m_Write = (m_Write + 1) & mask;
            if (end != nullptr)
            {
                // Stepping after the output means that the block's first sample still uses the
                // starting values.
                for (int i = 0; i < 8; ++i)
                    m_Rows[0][i] += step[i];
                Derive();
            }
        }
        m_Phase -= std::trunc(m_Phase / 4096) * 4096;
        if (end != nullptr)
        {
            // Replaces the summed steps, whose rounding errors would otherwise carry into the next
            // block.
            m_Values = *end;
            Convert(*end, m_Rows[0]);
            Derive();
        }
    }

private:
    void Convert(std::vector<double> const& values, double* row) const
    {
        row[0] = values[0];
        row[1] = values[1] * 0.01;
        row[2] = values[2] * 0.01;
        row[3] = values[3] * m_SampleRate * 0.001;
        row[4] = values[4] * 0.01;
        row[5] = values[5];
        row[6] = values[6] * 0.01;
        row[7] = values[7];
    }

    void Derive()
    {
        double const* r = m_Rows[0];
        double const g = PluginsFilters::CChorus::GetGainTable().Read(r[0]);
        m_Dry = static_cast<float>(g * r[1]);
        m_Wet = static_cast<float>(g * r[2]);
        m_Delay = static_cast<float>(r[3]);
        m_Depth = static_cast<float>(r[4]);
        // Values other than exactly 0 or 1 keep the current shape, so a ramping shape does not
        // switch midway.
        if (r[7] == 0.0)
            m_TriangleCurrent = false;
        else if (r[7] == 1.0)
            m_TriangleCurrent = true;
        m_Increment = 4096.0 * r[5] / m_SampleRate;
        m_Offset = 4096.0f * static_cast<float>(r[6]);
    }

    double m_SampleRate;
    std::vector<double> m_Values;
    double m_Rows[1][8] = {};
    float m_Dry = 0.0f;
    float m_Wet = 0.0f;
    float m_Delay = 0.0f;
    float m_Depth = 0.0f;
    bool m_TriangleCurrent = false;
    double m_Phase = 0.0;
    double m_Increment = 0.0;
    float m_Offset = 0.0f;
    std::vector<float> m_Line;
    int m_Write = 0;
    std::vector<float> m_Sine;
    std::vector<float> m_Triangle;
};
