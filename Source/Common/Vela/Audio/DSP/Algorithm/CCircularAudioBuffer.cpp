#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <algorithm>
#include <new>

namespace Vela::Audio::DSP::Algorithm
{
namespace
{
int const g_largestSize = 1 << 30;
}

int CCircularAudioBuffer::RoundSize(int count)
{
    if (count < 1 || count > g_largestSize)
        return 0;
    int size = 2;
    while (size < count)
        size <<= 1;
    return size;
}

CCircularAudioBuffer::CCircularAudioBuffer(int count)
{
    int const size = RoundSize(count);
    if (size == 0)
        return;
    // Value-initialised: the samples start at 0.
    m_data = new (std::nothrow) float[size]();
    if (m_data == nullptr)
        return;
    m_size = size;
    m_mask = size - 1;
}

CCircularAudioBuffer::CCircularAudioBuffer(CCircularAudioBuffer const& other)
{
    if (other.m_data == nullptr)
        return;
    m_data = new (std::nothrow) float[other.m_size];
    if (m_data == nullptr)
        return;
    std::copy(other.m_data, other.m_data + other.m_size, m_data);
    m_size = other.m_size;
    m_mask = other.m_mask;
    m_writeIndex = other.m_writeIndex;
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
    delete[] m_data;
}

bool CCircularAudioBuffer::Allocate(int count)
{
    if (m_size >= count)
        return false;
    delete[] m_data;
    m_data = nullptr;
    // Size and mask are only set once the array exists: a buffer whose allocation failed
    // must not look big enough to the next Allocate.
    m_size = 0;
    m_mask = 0;
    int const size = RoundSize(count);
    if (size != 0)
        m_data = new (std::nothrow) float[size]();
    if (m_data == nullptr)
    {
        m_writeIndex = 0;
        return true;
    }
    m_size = size;
    m_mask = size - 1;
    return false;
}

void CCircularAudioBuffer::Clear()
{
    if (m_data != nullptr)
        std::fill(m_data, m_data + m_size, 0.0f);
}

void CCircularAudioBuffer::PushSilence(int count)
{
    if (m_size < count)
    {
        Clear();
        m_writeIndex = 0;
        return;
    }
    if (m_data == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        m_data[m_writeIndex] = 0.0f;
        m_writeIndex = (m_writeIndex + 1) & m_mask;
    }
}
}
