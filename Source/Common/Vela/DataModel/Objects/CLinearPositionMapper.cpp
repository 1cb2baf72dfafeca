/*
 * Maps values to positions and back along a straight line, rounding the value for the parameter's
 * type in both directions. The reciprocal of the range is cached in m_InverseRange so that
 * ValueToPosition multiplies instead of dividing. The constructor and the setters of the bounds
 * derive it through InverseRange, while copies take it over as it stands.
 */
#include "Vela/DataModel/Objects/CLinearPositionMapper.h"

#include "Vela/DataModel/Objects/ParamValueRounding.h"

namespace Vela::DataModel::Objects
{
CLinearPositionMapper::CLinearPositionMapper(int type, double min, double max)
    : m_Type(type)
    , m_Min(min)
    , m_Max(max)
    , m_InverseRange(InverseRange(min, max))
{
}

CLinearPositionMapper::CLinearPositionMapper(CLinearPositionMapper const& other)
    : IParamPositionMapper()
    , m_Type(other.m_Type)
    , m_Min(other.m_Min)
    , m_Max(other.m_Max)
    , m_InverseRange(other.m_InverseRange)
{
}

CLinearPositionMapper& CLinearPositionMapper::operator=(CLinearPositionMapper const& other)
{
    m_Type = other.m_Type;
    m_Min = other.m_Min;
    m_Max = other.m_Max;
    m_InverseRange = other.m_InverseRange;
    return *this;
}

void CLinearPositionMapper::SetType(int type)
{
    m_Type = type;
}

void CLinearPositionMapper::SetMin(double min)
{
    m_Min = min;
    // The cached reciprocal must follow each change of a bound, or ValueToPosition would still
    // scale by the old range.
    m_InverseRange = InverseRange(m_Min, m_Max);
}

void CLinearPositionMapper::SetMax(double max)
{
    m_Max = max;
    m_InverseRange = InverseRange(m_Min, m_Max);
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    // For the range 20 to 70 the reciprocal is 0.02, so a rounded value of 45 gives 25 * 0.02 =
    // 0.5.
    return (RoundParamValue(m_Type, value, m_Min, m_Max) - m_Min) * m_InverseRange;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    return RoundParamValue(m_Type, m_Min + (m_Max - m_Min) * position, m_Min, m_Max);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const
{
    return new CLinearPositionMapper(*this);
}

double CLinearPositionMapper::InverseRange(double min, double max)
{
    double const range = max - min;
    // Zero and NaN fail both comparisons and fall through to 1. A reversed range keeps its sign:
    // min 10 and max 0 give -0.1.
    if (range < 0.0 || range > 0.0)
        return 1.0 / range;
    return 1.0;
}
}
