#pragma once

#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::Audio::DSP
{
// The description of one input channel of a filter: its name and comment.
class IInputInfo : public virtual Vela::DataModel::IConstObjectInfo
{
};
}
