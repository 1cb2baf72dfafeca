#include "Vela/Audio/Plugin/ParamNormalization.h"

#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Math/IFunction.h"

#include <cmath>

namespace Vela::Audio::Plugin
{
namespace
{
// What both directions need: the curve pair, the mapper and the positions of min and max.
// The setting is read once, so that a concurrent edit cannot mix two curves in one call.
struct CMapping
{
    Vela::Math::IFunction* curve;
    Vela::Math::IFunction* inverse;
    Vela::DataModel::Objects::IParamPositionMapper const* mapper;
    double minPosition;
    double maxPosition;
};

CMapping GetMapping(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting)
{
    CMapping mapping;
    Vela::DataModel::Objects::GetParamValueCurveFunctions(setting.GetCurve(), mapping.curve, mapping.inverse);
    mapping.mapper = info.GetPositionMapper();
    mapping.minPosition = mapping.mapper->ValueToPosition(setting.GetMin());
    mapping.maxPosition = mapping.mapper->ValueToPosition(setting.GetMax());
    return mapping;
}
}

double ParamValueToNormalized(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double value)
{
    CMapping const mapping = GetMapping(info, setting);
    double const offset = mapping.mapper->ValueToPosition(value) - mapping.minPosition;
    double const range = mapping.maxPosition - mapping.minPosition;
    // An unordered comparison counts as equal: no division then.
    bool const distinct = mapping.minPosition < mapping.maxPosition || mapping.minPosition > mapping.maxPosition;
    double normalized = distinct ? offset / range : offset;
    if (normalized > 1.0 || std::isnan(normalized))
        normalized = 1.0;
    if (normalized < 0.0)
        normalized = 0.0;
    return mapping.inverse->Evaluate(normalized);
}

double NormalizedToParamValue(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double normalized)
{
    CMapping const mapping = GetMapping(info, setting);
    double const bent = mapping.curve->Evaluate(normalized);
    return mapping.mapper->PositionToValue(mapping.minPosition + (mapping.maxPosition - mapping.minPosition) * bent);
}
}
