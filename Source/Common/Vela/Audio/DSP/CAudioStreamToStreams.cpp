/*
 * Wraps one stream pointer as a list of count 1, or 0 for null, deleting it only when owned.
 */
#include "Vela/Audio/DSP/CAudioStreamToStreams.h"

namespace Vela::Audio::DSP
{
CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owned)
    : m_Stream(stream)
    , m_Owned(owned)
    , m_Count(stream != nullptr ? 1 : 0)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_Owned)
        delete m_Stream;
}
}
