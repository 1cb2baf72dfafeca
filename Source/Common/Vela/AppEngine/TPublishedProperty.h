#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

namespace Vela::AppEngine
{
// The wrappers that publish a setting of an object as a model parameter (the skin model's own
// ones, and those the skin UI builder's CPropertyPublisher makes): the parameter reads the
// setting through a getter of Target and, when writable, writes it through a setter that takes
// a SetterArgument; both follow the event the wrapper is given.
template <class Target, class Value, class SetterArgument = Value>
using TPublishedProperty =
    DataModel::TCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, Value,
                                    SetterArgument, Core::IEventProvider>;
template <class Target, class Value>
using TConstPublishedProperty =
    DataModel::TConstCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
                                         Value, Core::IEventProvider>;
}
