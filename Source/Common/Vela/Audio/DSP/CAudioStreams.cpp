/*
 * Wraps an array of views as a channel list; a null array or a negative count gives 0 channels.
 */
#include "Vela/Audio/DSP/CAudioStreams.h"

namespace Vela::Audio::DSP
{
CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool owned)
    : m_Streams(streams)
    , m_Owned(owned)
    , m_Count(streams != nullptr && count > 0 ? count : 0)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_Owned)
        delete[] m_Streams;
}
}
