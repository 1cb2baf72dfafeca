#include "Vela/Audio/Plugin/CStateLoadTracker.h"

namespace Vela::Audio::Plugin
{
CStateLoadTracker::CScope::CScope(CStateLoadTracker& tracker)
    : m_Tracker(tracker)
{
    m_Tracker.m_Running.fetch_add(1);
}

CStateLoadTracker::CScope::~CScope()
{
    // Ended before the count falls: a block that sees no load running sees this one's end.
    m_Tracker.m_Ended.store(true);
    m_Tracker.m_Running.fetch_sub(1);
}

bool CStateLoadTracker::TakeEnded()
{
    return m_Ended.exchange(false);
}

bool CStateLoadTracker::IsRunningOrEndedUntaken() const
{
    return m_Running.load() > 0 || m_Ended.load();
}

bool CStateLoadTracker::IsRunning() const
{
    return m_Running.load() > 0;
}
}
