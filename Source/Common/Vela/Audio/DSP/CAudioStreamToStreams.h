#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::DSP
{
// One stream seen as a list of one channel: the stereo wrapper hands each mono voice its
// channel this way. Every index gives the stream; indexes are not checked.
class CAudioStreamToStreams : public Vela::Containers::IVector<IAudioStream>
{
public:
    // A null stream gives an empty list. With owned, the stream is deleted with the list.
    explicit CAudioStreamToStreams(IAudioStream* stream, bool owned = false);
    ~CAudioStreamToStreams() override;

    CAudioStreamToStreams(CAudioStreamToStreams const&) = delete;
    CAudioStreamToStreams& operator=(CAudioStreamToStreams const&) = delete;

    int GetCount() const override { return m_Count; }
    IAudioStream const& GetAt(int) const override { return *m_Stream; }
    IAudioStream& GetAt(int) override { return *m_Stream; }

private:
    IAudioStream* m_Stream;
    bool m_Owned;
    int m_Count;
};
}
