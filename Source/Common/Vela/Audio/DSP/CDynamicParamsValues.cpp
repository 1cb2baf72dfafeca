/*
 * Copies parameter values between vectors, sizing the storage before writing elements; only
 * assignment between two vectors of this type asks for spare memory back.
 */
#include "Vela/Audio/DSP/CDynamicParamsValues.h"

namespace Vela::Audio::DSP
{
CDynamicParamsValues::CDynamicParamsValues(int count, double const* values)
    : m_Values(count)
{
    // A source that is given must hold at least count values, since a bare pointer carries no
    // length to check.
    if (values != nullptr)
    {
        for (int i = 0; i < m_Values.GetCount(); ++i)
            m_Values.GetData()[i] = values[i];
    }
}

CDynamicParamsValues::CDynamicParamsValues(CDynamicParamsValues const& other)
    : CDynamicParamsValues(other.GetCount(), other.m_Values.GetData())
{
}

CDynamicParamsValues& CDynamicParamsValues::operator=(CDynamicParamsValues const& other)
{
    if (this != &other)
    {
        m_Values.SetCount(other.GetCount(), true);
        for (int i = 0; i < other.GetCount(); ++i)
            m_Values.GetData()[i] = other.m_Values.GetData()[i];
    }
    return *this;
}

void CDynamicParamsValues::SetCount(int count)
{
    m_Values.SetCount(count, false);
}

void CDynamicParamsValues::CopyFrom(Vela::Containers::IConstValueVector<double> const& other)
{
    // Values come through GetValue, so the source need not be contiguous: a CConstParamsValuesMux
    // works too.
    int const count = other.GetCount();
    m_Values.SetCount(count, false);
    for (int i = 0; i < count; ++i)
        m_Values.GetData()[i] = other.GetValue(i);
}
}
