#pragma once

#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::Audio::DSP
{
// A bus grouping two channels of one direction; the host wrapper answers pin queries
// from it (channel k and k + 1 form a stereo pair).
class IBusInfo : public virtual Vela::DataModel::IConstObjectInfo
{
public:
    virtual int GetFirstChannel() const = 0;
    virtual int GetSecondChannel() const = 0;
};
}
