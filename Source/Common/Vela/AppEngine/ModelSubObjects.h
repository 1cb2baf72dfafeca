#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/Runtime/IDynamicObjectsDictionary.h"

namespace Vela::AppEngine
{
// The sub-objects a skin model files next to an object when a skin references them: its
// descriptions (".info"; ".x_info", ".y_info" and ".z_info" for the axes) and a parameter's
// ".default", ".min" and ".max" as parameters of their own. Each is refused, like any object,
// when its identifier is taken.
// Thread: the model's.

// The parameter's description under the identifier followed by ".info".
bool RegisterParamInfo(ModelObjects::CConstParam& object, char const* identifier,
                       Runtime::IDynamicObjectsDictionary& dictionary);
// The axis descriptions, each only once the one before was filed: false at the first refusal.
bool RegisterCurveInfos(ModelObjects::CConstCurve& object, char const* identifier,
                        Runtime::IDynamicObjectsDictionary& dictionary);
bool RegisterSurfaceInfos(ModelObjects::CConstSurface& object, char const* identifier,
                          Runtime::IDynamicObjectsDictionary& dictionary);

// For flags 4, 8 and 16, a read-only parameter showing the description's default, minimum or
// maximum, named after the description ("Gain Default", "Gain Min", "Gain Max"), whose range
// is that single value (the whole range for ".default"); it follows the description's
// changes. Each filed one is owned by the model, a refused one destroyed at once. True when
// every one asked for was filed.
bool RegisterDerivedParams(ISkinModel& model, char const* identifier, ModelObjects::CConstParam& object, int flags);
// The same for a parameter the model's owner edits: the derived parameters take any double
// and write through to the description's default, minimum and maximum.
bool RegisterWritableDerivedParams(ISkinModel& model, char const* identifier, DataModel::Objects::CCaptureParam& object,
                                   int flags);
}
