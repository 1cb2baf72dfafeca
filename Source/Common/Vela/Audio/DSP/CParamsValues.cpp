/*
 * Keeps the values in one array, allocated at construction and freed by the destructor; both
 * copying constructors delegate to the first, so each object owns its own array.
 */
#include "Vela/Audio/DSP/CParamsValues.h"

namespace Vela::Audio::DSP
{
// m_Count must stay declared before m_Values, whose allocation uses the clamped count. The
// trailing () zeroes the array for callers without a source.
CParamsValues::CParamsValues(int count, double const* values)
    : m_Count(count > 0 ? count : 0)
    , m_Values(m_Count > 0 ? new double[m_Count]() : nullptr)
{
    if (values != nullptr)
    {
        for (int i = 0; i < m_Count; ++i)
            m_Values[i] = values[i];
    }
}

CParamsValues::CParamsValues(Vela::Containers::IConstValueVector<double> const& source)
    : CParamsValues(source.GetCount())
{
    for (int i = 0; i < m_Count; ++i)
        m_Values[i] = source.GetValue(i);
}

CParamsValues::CParamsValues(CParamsValues const& other)
    : CParamsValues(other.m_Count, other.m_Values)
{
}

CParamsValues::~CParamsValues()
{
    delete[] m_Values;
}

double CParamsValues::GetValue(int index) const
{
    return index >= 0 && index < m_Count ? m_Values[index] : 0.0;
}

void CParamsValues::SetValue(int index, double value)
{
    if (index >= 0 && index < m_Count)
        m_Values[index] = value;
}
}
