/*
 * Presents two value vectors end to end by comparing each index with the first one's current
 * count.
 */
#include "Vela/Audio/DSP/CConstParamsValuesMux.h"

namespace Vela::Audio::DSP
{
CConstParamsValuesMux::CConstParamsValuesMux(Vela::Containers::IConstValueVector<double> const* first,
                                             Vela::Containers::IConstValueVector<double> const* second)
    : m_First(first)
    , m_Second(second)
{
}

void CConstParamsValuesMux::SetSources(Vela::Containers::IConstValueVector<double> const* first,
                                       Vela::Containers::IConstValueVector<double> const* second)
{
    m_First = first;
    m_Second = second;
}

int CConstParamsValuesMux::GetCount() const
{
    return m_First->GetCount() + m_Second->GetCount();
}

double CConstParamsValuesMux::GetValue(int index) const
{
    // With 3 values in the first source, index 2 reads its last value and index 3 becomes index 0
    // of the second.
    int const firstCount = m_First->GetCount();
    return index < firstCount ? m_First->GetValue(index) : m_Second->GetValue(index - firstCount);
}
}
