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
    float const* GetData() const override { return m_buffer != nullptr ? m_buffer + m_offset : nullptr; }
    float* GetData() override { return m_buffer != nullptr ? m_buffer + m_offset : nullptr; }
    // size / stride, or size itself for a stride of 0 (every sample is one float).
    int GetLength() const override { return m_stride != 0 ? m_size / m_stride : m_size; }
    int GetStride() const override { return m_stride; }

    // Thread: audio for views that own nothing (the host wrapper's): no allocation, no free.
    // A view that owned its old buffer frees it here unless it is the new one.
    void SetBuffer(float* buffer, bool owned = false);
    void SetSize(int size) { m_size = size; }
    void SetStride(int stride) { m_stride = stride; }
    void SetOffset(int offset) { m_offset = offset; }

private:
    float* m_buffer = nullptr;
    int m_offset = 0;
    int m_size = 0;
    int m_stride = 1;
    bool m_owned = false;
};
}
