#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

namespace Vela::AppEngine
{
// The wrappers the skin UI builder publishes (CPropertyPublisher) for a setting of an object it
// built: a model parameter that reads the setting through a getter of Target and, when
// writable, writes it through a setter that takes a SetterArgument; both follow the event the
// wrapper is given.
template <class Target, class Value, class SetterArgument = Value>
using TPublishedProperty =
    DataModel::TCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, Value,
                                    SetterArgument, Core::IEventProvider>;
template <class Target, class Value>
using TConstPublishedProperty =
    DataModel::TConstCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
                                         Value, Core::IEventProvider>;
}
