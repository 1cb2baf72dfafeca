#include "Vela/Audio/DSP/CDynamicAudioStream.h"

namespace Vela::Audio::DSP
{
CDynamicAudioStream::CDynamicAudioStream(CDynamicAudioStream const& other) : IAudioStream()
{
    *this = other;
}

CDynamicAudioStream& CDynamicAudioStream::operator=(CDynamicAudioStream const& other)
{
    if (this == &other)
        return *this;
    m_samples.SetCount(other.m_samples.GetCount(), true);
    if (m_samples.GetData() != nullptr && other.m_samples.GetData() != nullptr)
        Vela::Core::TMemoryCopier<float>::Copy(m_samples.GetData(), other.m_samples.GetData(), m_samples.GetCount());
    return *this;
}
}
