/*
 * Deep-copies a stream's samples, the copy constructor by assigning onto an empty stream.
 */
#include "Vela/Audio/DSP/CDynamicAudioStream.h"

namespace Vela::Audio::DSP
{
CDynamicAudioStream::CDynamicAudioStream(CDynamicAudioStream const& other)
    : IAudioStream()
{
    *this = other;
}

CDynamicAudioStream& CDynamicAudioStream::operator=(CDynamicAudioStream const& other)
{
    if (this == &other)
        return *this;
    m_Samples.SetCount(other.m_Samples.GetCount(), true);
    // The copy runs only when both sides have storage, so a null pointer never reaches the copier.
    if (m_Samples.GetData() != nullptr && other.m_Samples.GetData() != nullptr)
        Vela::Core::TMemoryCopier<float>::Copy(m_Samples.GetData(), other.m_Samples.GetData(), m_Samples.GetCount());
    return *this;
}
}
