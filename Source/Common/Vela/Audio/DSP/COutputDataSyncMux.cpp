/*
 * Presents two filters' syncs as one by forwarding calls at the moment they are made, so a filter
 * may gain, lose or replace its sync in between. The filter pointers are used unchecked and must
 * not be null; only the syncs they return may be.
 */
#include "Vela/Audio/DSP/COutputDataSyncMux.h"

#include "Vela/Audio/DSP/IFilter.h"

#include <algorithm>
#include <initializer_list>

namespace Vela::Audio::DSP
{
COutputDataSyncMux::COutputDataSyncMux(IFilter* first, IFilter* second)
    : m_First(first)
    , m_Second(second)
{
}

bool COutputDataSyncMux::IsDue() const
{
    IOutputDataSync const* const first = m_First->GetOutputDataSync();
    IOutputDataSync const* const second = m_Second->GetOutputDataSync();
    // Stored separately because calling IsDue inside the || would skip the second sync whenever
    // the first is due.
    bool const firstDue = first != nullptr && first->IsDue();
    bool const secondDue = second != nullptr && second->IsDue();
    return firstDue || secondDue;
}

void COutputDataSyncMux::Reset()
{
    for (IFilter* filter : {m_First, m_Second})
    {
        if (IOutputDataSync* const sync = filter->GetOutputDataSync())
            sync->Reset();
    }
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    for (IFilter* filter : {m_First, m_Second})
    {
        if (IOutputDataSync* const sync = filter->GetOutputDataSync())
            sync->SetRefreshRate(rate);
    }
}

double COutputDataSyncMux::GetRefreshRate() const
{
    double rate = 0.0;
    for (IFilter* filter : {m_First, m_Second})
    {
        if (IOutputDataSync const* const sync = filter->GetOutputDataSync())
            rate = std::max(rate, sync->GetRefreshRate());
    }
    return rate;
}

IOutputDataSync* COutputDataSyncMux::GetOutputDataSync()
{
    // Null has the meaning it has for a single filter: the engine paces the outputs itself.
    bool const hasSync = m_First->GetOutputDataSync() != nullptr || m_Second->GetOutputDataSync() != nullptr;
    return hasSync ? this : nullptr;
}
}
