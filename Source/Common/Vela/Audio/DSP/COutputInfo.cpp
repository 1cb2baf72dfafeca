/*
 * Gives output descriptions their starting name and assigns them through CopyInfo.
 */
#include "Vela/Audio/DSP/COutputInfo.h"

namespace Vela::Audio::DSP
{
COutputInfo::COutputInfo()
    : CObjectInfo("Out")
{
}

COutputInfo& COutputInfo::operator=(COutputInfo const& other)
{
    CopyInfo(other);
    return *this;
}
}
