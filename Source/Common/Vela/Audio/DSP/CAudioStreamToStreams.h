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

    int GetCount() const override { return m_count; }
    IAudioStream const& GetAt(int) const override { return *m_stream; }
    IAudioStream& GetAt(int) override { return *m_stream; }

private:
    IAudioStream* m_stream;
    bool m_owned;
    int m_count;
};
}
