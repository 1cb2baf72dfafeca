/*
 * Allocates, grows, copies and silences a power-of-two ring of floats. Each allocating path takes
 * its length from RoundSize or from an existing buffer and sets size and mask only once the array
 * exists, so null data goes with size 0. Allocation does not throw: a failure shows as an empty
 * buffer and, from Allocate, as true.
 */
#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <algorithm>
#include <new>

namespace Vela::Audio::DSP::Algorithm
{
namespace
{
// The largest power of two a 32-bit int holds; doubling it would overflow.
int const g_largestSize = 1 << 30;
}

int CCircularAudioBuffer::RoundSize(int count)
{
    if (count < 1 || count > g_largestSize)
        return 0;
    int size = 2;
    // For 5 the size goes 2, 4, 8; for 4 it stops at 4.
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
    m_Data = new (std::nothrow) float[size]();
    if (m_Data == nullptr)
        return;
    m_Size = size;
    m_Mask = size - 1;
}

CCircularAudioBuffer::CCircularAudioBuffer(CCircularAudioBuffer const& other)
{
    if (other.m_Data == nullptr)
        return;
    m_Data = new (std::nothrow) float[other.m_Size];
    if (m_Data == nullptr)
        return;
    std::copy(other.m_Data, other.m_Data + other.m_Size, m_Data);
    m_Size = other.m_Size;
    m_Mask = other.m_Mask;
    m_WriteIndex = other.m_WriteIndex;
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
    delete[] m_Data;
}

bool CCircularAudioBuffer::Allocate(int count)
{
    if (m_Size >= count)
        return false;
    delete[] m_Data;
    m_Data = nullptr;
    // Size and mask are only set once the array exists: a buffer whose allocation failed
    // must not look big enough to the next Allocate.
    m_Size = 0;
    m_Mask = 0;
    int const size = RoundSize(count);
    if (size != 0)
        m_Data = new (std::nothrow) float[size]();
    if (m_Data == nullptr)
    {
        m_WriteIndex = 0;
        return true;
    }
    // The new size is larger than the old one, so a write index within the old mask is also within
    // the new one.
    m_Size = size;
    m_Mask = size - 1;
    return false;
}

void CCircularAudioBuffer::Clear()
{
    if (m_Data != nullptr)
        std::fill(m_Data, m_Data + m_Size, 0.0f);
}

void CCircularAudioBuffer::PushSilence(int count)
{
    if (m_Size < count)
    {
        Clear();
        m_WriteIndex = 0;
        return;
    }
    if (m_Data == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        m_Data[m_WriteIndex] = 0.0f;
        // With mask 7, index 7 moves to 8 & 7 = 0.
        m_WriteIndex = (m_WriteIndex + 1) & m_Mask;
    }
}
}
