#pragma once

#include "Vela/Audio/DSP/CEmptyStream.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::DSP
{
// Any number of silent channels without allocating: the filter base feeds silent input
// through it, often from the stack on the audio thread. Every index gives the same
// embedded stream; indexes are not checked.
class CEmptyStreams : public Vela::Containers::IVector<IAudioStream>
{
public:
    CEmptyStreams(int count, int length)
        : m_Count(count)
        , m_Stream(length)
    {
    }

    int GetCount() const override { return m_Count; }
    IAudioStream const& GetAt(int) const override { return m_Stream; }
    IAudioStream& GetAt(int) override { return m_Stream; }

private:
    int m_Count;
    CEmptyStream m_Stream;
};
}
