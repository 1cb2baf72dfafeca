#pragma once

#include "Vela/Audio/DSP/IInputInfo.h"
#include "Vela/DataModel/CObjectInfo.h"

namespace Vela::Audio::DSP
{
// An input channel's description, named "In" until its owner renames it.
class CInputInfo : public Vela::DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    CInputInfo();
    CInputInfo(CInputInfo const& other) = default;
    // Takes name and comment, with one notification.
    CInputInfo& operator=(CInputInfo const& other);
};
}
