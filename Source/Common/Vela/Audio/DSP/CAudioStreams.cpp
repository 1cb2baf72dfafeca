#include "Vela/Audio/DSP/CAudioStreams.h"

namespace Vela::Audio::DSP
{
CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool owned)
    : m_streams(streams), m_owned(owned), m_count(streams != nullptr && count > 0 ? count : 0)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_owned)
        delete[] m_streams;
}
}
