/*
 * Converts between values and positions through a curve and its inverse, both owned by the mapper.
 * PositionToValue bends the position, scales it to the range and then rounds; ValueToPosition
 * rounds, normalises and then unbends. The two agree only if the functions really undo each other,
 * which is not checked here.
 */
#include "Vela/DataModel/Objects/CFunctionPositionMapper.h"

#include "Vela/DataModel/Objects/CLinearPositionMapper.h"
#include "Vela/DataModel/Objects/ParamValueRounding.h"
#include "Vela/Math/TFunction.h"

namespace Vela::DataModel::Objects
{
namespace
{
Math::IFunction* OrIdentity(Math::IFunction* function)
{
    if (function != nullptr)
        return function;
    // Cloned because the mapper deletes its functions, and the shared instance must outlive it.
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone();
}
}

CFunctionPositionMapper::CFunctionPositionMapper(int type, Math::IFunction* curve, Math::IFunction* inverse, double min,
                                                 double max)
    : CFunctionPositionMapper(type, min, max, CLinearPositionMapper::InverseRange(min, max), curve, inverse)
{
}

CFunctionPositionMapper::CFunctionPositionMapper(int type, double min, double max, double inverseRange,
                                                 Math::IFunction* curve, Math::IFunction* inverse)
    : m_Type(type)
    , m_Min(min)
    , m_Max(max)
    , m_InverseRange(inverseRange)
    , m_Curve(OrIdentity(curve))
    , m_Inverse(OrIdentity(inverse))
{
}

double CFunctionPositionMapper::ValueToPosition(double value) const
{
    double const normalised = (RoundParamValue(m_Type, value, m_Min, m_Max) - m_Min) * m_InverseRange;
    return m_Inverse->Evaluate(normalised);
}

double CFunctionPositionMapper::PositionToValue(double position) const
{
    // With a squaring curve and the range 0 to 10, position 0.5 gives 0.25 * 10 + 0 = 2.5 before
    // rounding.
    double const value = (m_Max - m_Min) * m_Curve->Evaluate(position) + m_Min;
    return RoundParamValue(m_Type, value, m_Min, m_Max);
}

IParamPositionMapper* CFunctionPositionMapper::Clone() const
{
    // Each mapper deletes its own pair, so the copy needs separate function objects.
    Math::IFunction* const curve = m_Curve->Clone();
    Math::IFunction* const inverse = m_Inverse->Clone();
    return new CFunctionPositionMapper(m_Type, m_Min, m_Max, m_InverseRange, curve, inverse);
}
}
