#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"

namespace Vela::Audio::DSP
{
// Silence of a given length: every sample reads one zero float (stride 0), and the stream
// cannot be written. Lives inside CEmptyStreams, which shares it between all channels.
class CEmptyStream : public IAudioStream
{
public:
    explicit CEmptyStream(int length = 0)
        : m_Length(length)
    {
    }

    float const* GetData() const override { return &m_Zero; }
    float* GetData() override { return nullptr; }
    int GetLength() const override { return m_Length; }
    int GetStride() const override { return 0; }

private:
    float m_Zero = 0.0f;
    int m_Length;
};
}
