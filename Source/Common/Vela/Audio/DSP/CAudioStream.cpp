/*
 * Sets up, re-points and destroys a view of float memory, deleting the buffer only under
 * ownership.
 */
#include "Vela/Audio/DSP/CAudioStream.h"

namespace Vela::Audio::DSP
{
CAudioStream::CAudioStream(float* buffer, int size, int stride, int offset, bool owned)
    : m_Buffer(buffer)
    , m_Offset(offset)
    , m_Size(size)
    , m_Stride(stride)
    , m_Owned(owned)
{
}

CAudioStream::~CAudioStream()
{
    if (m_Owned)
        delete[] m_Buffer;
}

void CAudioStream::SetBuffer(float* buffer, bool owned)
{
    // Passing the buffer already held changes only the ownership flag.
    if (m_Owned && m_Buffer != buffer)
        delete[] m_Buffer;
    m_Buffer = buffer;
    m_Owned = owned;
}
}
