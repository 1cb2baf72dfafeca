/*
 * Lets the source side learn from StorePending whether a post is needed, while PublishPending
 * takes whatever is pending when it runs, so several stores may collapse into one publication.
 */
#include "Vela/DataModel/CMTProxyParamValues.h"

namespace Vela::DataModel
{
void CMTProxyParamValues::Reset(double value)
{
    m_Published.store(value);
    m_Pending.store(value);
}

bool CMTProxyParamValues::StorePending(double value)
{
    m_Pending.store(value);
    return Differ(value, m_Published.load());
}

bool CMTProxyParamValues::PublishPending()
{
    return Publish(m_Pending.load());
}

bool CMTProxyParamValues::Publish(double value)
{
    if (!Differ(value, m_Published.load()))
        return false;
    m_Published.store(value);
    return true;
}

double CMTProxyParamValues::GetPublished() const
{
    return m_Published.load();
}

bool CMTProxyParamValues::Differ(double a, double b)
{
    // Published 0.5 against 0.7 gives true; a NaN fails both comparisons.
    return a < b || a > b;
}
}
