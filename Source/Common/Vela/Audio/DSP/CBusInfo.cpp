/*
 * Builds and copies bus descriptions; assignment goes through CopyFrom, which reads its source
 * only through IBusInfo, so another implementation of that interface can serve too.
 */
#include "Vela/Audio/DSP/CBusInfo.h"

namespace Vela::Audio::DSP
{
CBusInfo::CBusInfo(char const* name, int firstChannel, int secondChannel)
    : CObjectInfo(name)
    , m_FirstChannel(firstChannel)
    , m_SecondChannel(secondChannel)
{
}

CBusInfo& CBusInfo::operator=(CBusInfo const& other)
{
    CopyFrom(other);
    return *this;
}

void CBusInfo::CopyFrom(IBusInfo const& other)
{
    CopyInfo(other);
    m_FirstChannel = other.GetFirstChannel();
    m_SecondChannel = other.GetSecondChannel();
}
}
