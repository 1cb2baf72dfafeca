#pragma once

#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <memory>

namespace Vela::Audio::DSP::Algorithm
{
// Wave-table oscillator that moves the chorus delay: reads a one-cycle table at a running
// phase counted in table positions. Its table is filled once in the process and shared by
// every oscillator of the same size and shape; the phase is only reduced by division once per
// block (WrapPhase) or per skip (Advance), never per sample.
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

    // The oscillator's running state beside its table, as a block's loop keeps it in locals:
    // taken with GetCursor, advanced sample by sample, handed back with Resume. Nothing it
    // stores can alias the samples the loop writes.
    struct CCursor
    {
        float const* table = nullptr;
        int mask = 0;
        int size = 0;
        double increment = 0.0;
        float offset = 0.0f;
        double phase = 0.0;

        // The value at the current position, linearly interpolated in single precision; then
        // the phase moves by the increment. Positions past the table (and negative ones, from
        // a negative offset) wrap through the mask: a negative position truncates toward zero
        // and extrapolates from the segment after its index. Reads 0 without a table.
        float ReadAndAdvance()
        {
            double const position = static_cast<double>(offset) + phase;
            int const index = static_cast<int>(position);
            phase += increment;
            if (table == nullptr)
                return 0.0f;
            float const y0 = table[index & mask];
            float const y1 = table[(index + 1) & mask];
            return y0 + (y1 - y0) * static_cast<float>(position - index);
        }
        // Sets the increment and the offset and leaves the running phase, so a new rate or
        // offset continues from where the oscillator stands. A sample rate of 0 is ignored.
        void SetFrequency(CFrequencyRequest const& request, double sampleRate)
        {
            if (sampleRate == 0.0)
                return;
            increment = static_cast<double>(size) * request.rate / sampleRate;
            offset = static_cast<float>(size) * request.phase;
        }
    };

    // Thread: host. A table of count zeros (rounded up to a power of two); allocates it the
    // first time a size is asked for.
    explicit CLFO(int count);
    // Thread: host. Shares the table, standing still at phase 0 until SetFrequency: a copied
    // filter starts its oscillator afresh.
    CLFO(CLFO const& other);
    CLFO& operator=(CLFO const&) = delete;
    virtual ~CLFO() = default;

    // One cycle of a sine from minimum to maximum, starting at its middle and rising, in
    // place of the table of the same size.
    // Thread: host. Allocates and fills the table the first time a size and range are asked for.
    void FillSine(float minimum, float maximum);
    // One cycle of a triangle from -1 to 1 in phase with the sine: 0, 1 at a quarter, 0 at
    // half, -1 at three quarters.
    // Thread: host. Allocates and fills the table the first time a size is asked for.
    void FillTriangle();

    // Thread: audio. As CCursor::SetFrequency.
    void SetFrequency(CFrequencyRequest const& request, double sampleRate)
    {
        m_Cursor.SetFrequency(request, sampleRate);
    }
    // Thread: audio. Brings the phase back into one table length with a truncating quotient.
    void WrapPhase();
    void ResetPhase() { m_Cursor.phase = 0.0; }
    // Thread: audio. Moves the phase by count table positions and wraps it.
    void Advance(int count);

    // Thread: audio. As CCursor::ReadAndAdvance.
    float ReadAndAdvance() { return m_Cursor.ReadAndAdvance(); }

    // Thread: audio. The running state with this oscillator's table.
    CCursor const& GetCursor() const { return m_Cursor; }
    // Thread: audio. Takes over the phase, increment and offset of a cursor (whichever
    // table it read).
    void Resume(CCursor const& cursor)
    {
        m_Cursor.increment = cursor.increment;
        m_Cursor.offset = cursor.offset;
        m_Cursor.phase = cursor.phase;
    }

    double GetIncrement() const { return m_Cursor.increment; }
    float GetOffset() const { return m_Cursor.offset; }
    double GetPhase() const { return m_Cursor.phase; }
    void SetPhase(double phase) { m_Cursor.phase = phase; }
    CCircularAudioBuffer const& GetTable() const { return *m_Table; }

private:
    void PointCursorAtTable();

    // Never null; never written once shared.
    std::shared_ptr<CCircularAudioBuffer const> m_Table;
    CCursor m_Cursor;
};
}
