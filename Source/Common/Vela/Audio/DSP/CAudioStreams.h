#pragma once

#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::DSP
{
// Presents an array of views as a filter's list of channels; the host wrapper keeps one
// per direction over its own arrays. Indexes are not checked.
class CAudioStreams : public Vela::Containers::IVector<IAudioStream>
{
public:
    // A null array gives an empty list. With owned, the array (array new) and its views
    // are destroyed with the list.
    CAudioStreams(int count, CAudioStream* streams, bool owned = false);
    ~CAudioStreams() override;

    CAudioStreams(CAudioStreams const&) = delete;
    CAudioStreams& operator=(CAudioStreams const&) = delete;

    int GetCount() const override { return m_Count; }
    IAudioStream const& GetAt(int index) const override { return m_Streams[index]; }
    IAudioStream& GetAt(int index) override { return m_Streams[index]; }

private:
    CAudioStream* m_Streams;
    bool m_Owned;
    int m_Count;
};
}
