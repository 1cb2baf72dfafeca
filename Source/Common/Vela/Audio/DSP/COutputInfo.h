#pragma once

#include "Vela/Audio/DSP/IOutputInfo.h"
#include "Vela/DataModel/CObjectInfo.h"

namespace Vela::Audio::DSP
{
// An output channel's description, named "Out" until its owner renames it.
class COutputInfo : public Vela::DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    COutputInfo();
    COutputInfo(COutputInfo const& other) = default;
    // Takes name and comment, with one notification.
    COutputInfo& operator=(COutputInfo const& other);
};
}
