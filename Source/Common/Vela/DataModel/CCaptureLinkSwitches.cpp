/*
 * Records pauses and, by default, restarts an enabled link on resume.
 */
#include "Vela/DataModel/CCaptureLinkSwitches.h"

namespace Vela::DataModel
{
void CCaptureLinkSwitches::Pause(bool paused)
{
    if (paused == m_Paused)
        return;
    // Stored first, so OnResume already sees the link unpaused.
    m_Paused = paused;
    if (!paused && m_Enabled)
        OnResume();
}

void CCaptureLinkSwitches::OnResume()
{
    SetEnabled(false);
    SetEnabled(true);
}
}
