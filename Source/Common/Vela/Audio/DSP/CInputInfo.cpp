/*
 * Gives input descriptions their starting name and assigns them through CopyInfo.
 */
#include "Vela/Audio/DSP/CInputInfo.h"

namespace Vela::Audio::DSP
{
CInputInfo::CInputInfo()
    : CObjectInfo("In")
{
}

CInputInfo& CInputInfo::operator=(CInputInfo const& other)
{
    CopyInfo(other);
    return *this;
}
}
