#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"

namespace Vela::Audio::DSP
{
// A view over float memory that someone else fills: the host wrapper re-points one
// view per channel at the host's buffers for every block, so the audio path never
// allocates. The view frees its buffer only when it was handed over as owned.
class CAudioStream : public IAudioStream
{
public:
    CAudioStream() = default;
    // size counts the floats the stream spans from sample 0, offset those before it.
    CAudioStream(float* buffer, int size, int stride = 1, int offset = 0, bool owned = false);
    ~CAudioStream() override;

    // A copied view would free an owned buffer twice.
    CAudioStream(CAudioStream const&) = delete;
    CAudioStream& operator=(CAudioStream const&) = delete;

    // Null while no buffer is set, whatever the offset.
    float const* GetData() const override { return m_Buffer != nullptr ? m_Buffer + m_Offset : nullptr; }
    float* GetData() override { return m_Buffer != nullptr ? m_Buffer + m_Offset : nullptr; }
    // size / stride, or size itself for a stride of 0 (every sample is one float).
    int GetLength() const override { return m_Stride != 0 ? m_Size / m_Stride : m_Size; }
    int GetStride() const override { return m_Stride; }

    // Thread: audio for views that own nothing (the host wrapper's): no allocation, no free.
    // A view that owned its old buffer frees it here unless it is the new one.
    void SetBuffer(float* buffer, bool owned = false);
    void SetSize(int size) { m_Size = size; }
    void SetStride(int stride) { m_Stride = stride; }
    void SetOffset(int offset) { m_Offset = offset; }

private:
    float* m_Buffer = nullptr;
    int m_Offset = 0;
    int m_Size = 0;
    int m_Stride = 1;
    bool m_Owned = false;
};
}
