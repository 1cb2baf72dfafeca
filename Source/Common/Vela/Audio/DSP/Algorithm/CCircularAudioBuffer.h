#pragma once

namespace Vela::Audio::DSP::Algorithm
{
// A ring buffer of floats whose size is a power of two, so that positions wrap with a
// mask and never with a division. The chorus's delay line and each oscillator's table.
// The user reads and writes samples directly through GetData, GetMask and the write
// index; nothing checks those indexes.
// Thread: the one thread that runs its filter.
class CCircularAudioBuffer
{
public:
    // Allocates for count samples, rounded up like Allocate, and zeroes them; 0 (or less)
    // gives an empty buffer, and so does a failed allocation.
    explicit CCircularAudioBuffer(int count = 0);
    // Same size, mask, write index and samples; empty when the allocation fails.
    CCircularAudioBuffer(CCircularAudioBuffer const& other);
    CCircularAudioBuffer& operator=(CCircularAudioBuffer const&) = delete;
    virtual ~CCircularAudioBuffer();

    // Thread: host. Grows only: a buffer of at least count samples keeps its size, samples
    // and write index and returns false. Otherwise the buffer is replaced by one of count
    // samples rounded up to a power of two (at least 2), zeroed, with the write index kept.
    // Returns true when the allocation failed; the buffer is then empty (no data, size and
    // mask 0, write index 0), so that a later Allocate tries again.
    bool Allocate(int count);
    // Thread: audio. Every sample becomes 0; the write index stays.
    void Clear();
    // Thread: audio. Writes count zeros at the write index. More zeros than the buffer holds
    // clear it and put the write index at 0; exactly its size clears it and keeps the index.
    void PushSilence(int count);

    float* GetData() { return m_Data; }
    float const* GetData() const { return m_Data; }
    int GetSize() const { return m_Size; }
    int GetMask() const { return m_Mask; }
    int GetWriteIndex() const { return m_WriteIndex; }
    // The user keeps index within 0 to the mask.
    void SetWriteIndex(int index) { m_WriteIndex = index; }

    // The power of two a buffer of count samples gets: count itself when it is one (and at
    // least 2), else the next one above; 2 for 1. 0 for counts that no int size can hold.
    static int RoundSize(int count);

private:
    float* m_Data = nullptr;
    int m_Size = 0;
    int m_Mask = 0;
    int m_WriteIndex = 0;
};
}
