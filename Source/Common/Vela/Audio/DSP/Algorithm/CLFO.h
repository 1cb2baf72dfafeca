#pragma once

#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

namespace Vela::Audio::DSP::Algorithm
{
// Wave-table oscillator that moves the chorus delay: reads a one-cycle table at a running
// phase counted in table positions. Its table is filled once; the phase is only reduced
// by division once per block (WrapPhase) or per skip (Advance), never per sample.
// Thread: the one thread that runs its filter.
class CLFO
{
public:
    // What SetFrequency is asked for: the rate in Hz and the phase offset as a fraction of
    // a cycle (negative for the left voice of the stereo chorus).
    struct CFrequencyRequest
    {
        double rate;
        float phase;
    };

    // Thread: host. Allocates a zeroed table of count values (rounded up to a power of two).
    explicit CLFO(int count);
    // Not copied: a copied chorus builds fresh oscillators.
    CLFO(CLFO const&) = delete;
    CLFO& operator=(CLFO const&) = delete;
    virtual ~CLFO() = default;

    // One cycle of a sine from minimum to maximum, starting at its middle and rising.
    void FillSine(float minimum, float maximum);
    // One cycle of a triangle from -1 to 1 in phase with the sine: 0, 1 at a quarter, 0 at
    // half, -1 at three quarters.
    void FillTriangle();

    // Thread: audio. Sets the increment and the offset and leaves the running phase, so a new
    // rate or offset continues from where the oscillator stands. A sample rate of 0 is ignored.
    void SetFrequency(CFrequencyRequest const& request, double sampleRate);
    // Thread: audio. Brings the phase back into one table length with a truncating quotient.
    void WrapPhase();
    void ResetPhase() { m_phase = 0.0; }
    // Thread: audio. Moves the phase by count table positions and wraps it.
    void Advance(int count);

    // Thread: audio. The value at the current position, linearly interpolated in single
    // precision; then the phase moves by the increment. Positions past the table (and
    // negative ones, from a negative offset) wrap through the mask: a negative position
    // truncates toward zero and extrapolates from the segment after its index. Reads 0
    // when the table could not be allocated.
    float ReadAndAdvance()
    {
        double const position = static_cast<double>(m_offset) + m_phase;
        int const index = static_cast<int>(position);
        m_phase += m_increment;
        float const* table = m_table.GetData();
        if (table == nullptr)
            return 0.0f;
        int const mask = m_table.GetMask();
        float const y0 = table[index & mask];
        float const y1 = table[(index + 1) & mask];
        return y0 + (y1 - y0) * static_cast<float>(position - index);
    }

    double GetIncrement() const { return m_increment; }
    float GetOffset() const { return m_offset; }
    double GetPhase() const { return m_phase; }
    // The chorus hands the running phase over when it switches oscillators.
    void SetPhase(double phase) { m_phase = phase; }
    CCircularAudioBuffer const& GetTable() const { return m_table; }

private:
    double m_increment = 0.0;
    float m_offset = 0.0f;
    CCircularAudioBuffer m_table;
    double m_phase = 0.0;
};
}
