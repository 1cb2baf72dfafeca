#pragma once

#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::Audio::DSP
{
// The description of one output channel of a filter: its name and comment.
class IOutputInfo : public virtual Vela::DataModel::IConstObjectInfo
{
};
}
