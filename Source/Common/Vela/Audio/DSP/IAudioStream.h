#pragma once

namespace Vela::Audio::DSP
{
// One channel of 32-bit float samples: sample i is the float at GetData() + i x GetStride(),
// for i from 0 to GetLength() - 1. A stride of 0 makes every index read the same float.
// Thread: one thread at a time; the audio thread owns a block's streams while it runs.
class IAudioStream
{
public:
    virtual float const* GetData() const = 0;
    // Null when the stream cannot be written.
    virtual float* GetData() = 0;
    virtual int GetLength() const = 0;
    virtual int GetStride() const = 0;
    virtual ~IAudioStream() = default;
};
}
