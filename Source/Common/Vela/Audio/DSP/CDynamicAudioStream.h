#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TMemoryCopier.h"

namespace Vela::Audio::DSP
{
// A stream that owns its samples, for block buffers and histories that live between
// blocks (the bypass manager, the host wrapper's accumulating outputs). Its storage only
// reallocates when it must grow, and growing keeps the samples already there.
class CDynamicAudioStream : public IAudioStream
{
public:
    using CSamples = Vela::Core::TDynamicVector<float, Vela::Core::CStepGrowthStrategy, Vela::Core::TMemoryCopier>;

    CDynamicAudioStream() = default;
    CDynamicAudioStream(CDynamicAudioStream const& other);
    // Takes the other's length and samples; storage follows the step rule of SetLength
    // with memory given back.
    CDynamicAudioStream& operator=(CDynamicAudioStream const& other);

    float const* GetData() const override { return m_Samples.GetData(); }
    float* GetData() override { return m_Samples.GetData(); }
    int GetLength() const override { return m_Samples.GetCount(); }
    int GetStride() const override { return 1; }

    // Thread: host, or audio only for a length the storage already holds (no reallocation).
    // Grows to at least capacity + 1; shrinks the storage only with freeMemory. A negative
    // length is taken as 0.
    void SetLength(int length, bool freeMemory = false) { m_Samples.SetCount(length > 0 ? length : 0, freeMemory); }
    int GetCapacity() const { return m_Samples.GetCapacity(); }

private:
    CSamples m_Samples;
};
}
