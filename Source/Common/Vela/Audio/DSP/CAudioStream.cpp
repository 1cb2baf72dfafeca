#include "Vela/Audio/DSP/CAudioStream.h"

namespace Vela::Audio::DSP
{
CAudioStream::CAudioStream(float* buffer, int size, int stride, int offset, bool owned)
    : m_buffer(buffer), m_offset(offset), m_size(size), m_stride(stride), m_owned(owned)
{
}

CAudioStream::~CAudioStream()
{
    if (m_owned)
        delete[] m_buffer;
}

void CAudioStream::SetBuffer(float* buffer, bool owned)
{
    if (m_owned && m_buffer != buffer)
        delete[] m_buffer;
    m_buffer = buffer;
    m_owned = owned;
}
}
