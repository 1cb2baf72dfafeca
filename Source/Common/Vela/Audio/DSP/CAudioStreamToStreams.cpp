#include "Vela/Audio/DSP/CAudioStreamToStreams.h"

namespace Vela::Audio::DSP
{
CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owned)
    : m_stream(stream), m_owned(owned), m_count(stream != nullptr ? 1 : 0)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_owned)
        delete m_stream;
}
}
