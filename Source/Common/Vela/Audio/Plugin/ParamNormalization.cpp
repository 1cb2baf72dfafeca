/*
 * Converts between a parameter's value and a normalised position. The constructor turns the
 * setting's min and max into mapper positions and fetches a pair of curve functions; the two
 * conversions then use only these stored members and the mapper, running the same steps in
 * opposite order. The free functions build such an object for a single conversion.
 */
#include "Vela/Audio/Plugin/ParamNormalization.h"

#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Math/IFunction.h"

#include <cmath>

namespace Vela::Audio::Plugin
{
// The setting is read once, so that a concurrent edit cannot mix two curves in one mapping.
CParamNormalization::CParamNormalization(Vela::DataModel::Objects::IConstParamInfo const& info,
                                         IMIDICCSetting const& setting)
    : m_Curve(nullptr)
    , m_Inverse(nullptr)
    , m_Mapper(info.GetPositionMapper())
    , m_MinPosition(m_Mapper->ValueToPosition(setting.GetMin()))
    , m_MaxPosition(m_Mapper->ValueToPosition(setting.GetMax()))
{
    Vela::DataModel::Objects::GetParamValueCurveFunctions(setting.GetCurve(), m_Curve, m_Inverse);
}

double CParamNormalization::ToNormalized(double value) const
{
    double const offset = m_Mapper->ValueToPosition(value) - m_MinPosition;
    double const range = m_MaxPosition - m_MinPosition;
    // An unordered comparison counts as equal: no division then.
    bool const distinct = m_MinPosition < m_MaxPosition || m_MinPosition > m_MaxPosition;
    // Offset and range share their sign when min lies above max: positions 100 to 0 and a value at
    // 25 give -75 / -100 = 0.75.
    double normalized = distinct ? offset / range : offset;
    if (normalized > 1.0 || std::isnan(normalized))
        normalized = 1.0;
    if (normalized < 0.0)
        normalized = 0.0;
    // The clamp comes before the curve, so the inverse function only sees inputs from 0 to 1.
    return m_Inverse->Evaluate(normalized);
}

double CParamNormalization::ToValue(double normalized) const
{
    double const bent = m_Curve->Evaluate(normalized);
    return m_Mapper->PositionToValue(m_MinPosition + (m_MaxPosition - m_MinPosition) * bent);
}

double ParamValueToNormalized(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double value)
{
    return CParamNormalization(info, setting).ToNormalized(value);
}

double NormalizedToParamValue(Vela::DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                              double normalized)
{
    return CParamNormalization(info, setting).ToValue(normalized);
}
}
