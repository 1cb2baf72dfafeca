/*
 * Plays a prepared list of steps to alerts in place of a user and records how each alert began and
 * ended. BeginAlert adds a record and an open entry, then takes steps from the front of the script
 * while the alert stays open and running; Perform carries out one step, and EndAlert completes the
 * record. An open entry ties the address of a run to the index of its record, so both lists are
 * cleared together. The clock is shared by the whole process, and scripted waits move it forward.
 */
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace Platform::Cocoa
{
namespace
{
// A scripted wait steps the clock this far before each pass: fine enough for the timers that
// tests arm (tens of milliseconds), few enough passes for waits of seconds.
constexpr std::uint64_t kWaitStepNanoseconds = 10000000U;

// Nanoseconds, starting at one second. ResetAlerts does not rewind it.
std::atomic<std::uint64_t> s_AlertClock{1000000000U};
}

AlertScriptEntry PressAlertButton(int index)
{
    AlertScriptEntry entry;
    entry.m_Kind = AlertScriptEntry::Kind::PressButton;
    entry.m_Button = index;
    return entry;
}

AlertScriptEntry CloseAlert()
{
    AlertScriptEntry entry;
    entry.m_Kind = AlertScriptEntry::Kind::Close;
    return entry;
}

AlertScriptEntry WaitInAlert(double seconds)
{
    AlertScriptEntry entry;
    entry.m_Kind = AlertScriptEntry::Kind::Wait;
    entry.m_Seconds = seconds;
    return entry;
}

AlertScriptEntry ActInAlert(std::function<void(CMemorySurface& panel, AlertContent const& content)> action)
{
    AlertScriptEntry entry;
    entry.m_Kind = AlertScriptEntry::Kind::Act;
    entry.m_Action = std::move(action);
    return entry;
}

std::uint64_t CMemoryWindowSystem::ReadAlertClock()
{
    return s_AlertClock.load();
}

void CMemoryWindowSystem::ScriptAlerts(std::vector<AlertScriptEntry> entries)
{
    // Appended behind the steps still waiting, so several calls build one script in call order.
    for (AlertScriptEntry& entry : entries)
        m_AlertScript.push_back(std::move(entry));
}

void CMemoryWindowSystem::ResetAlerts()
{
    m_AlertScript.clear();
    m_Alerts.clear();
    m_OpenAlerts.clear();
}

void CMemoryWindowSystem::BeginAlert(IAlertRun& run)
{
    AlertRecord began;
    began.m_Content = run.GetContent();
    // This window system made every surface there is.
    if (auto const* const surface = static_cast<CMemorySurface*>(run.GetSurface()))
        began.m_WindowTitle = surface->GetTopLevelStyle().m_Title;
    m_Alerts.push_back(std::move(began));
    // Holds an index, not a reference: a later alert may grow m_Alerts and move its records.
    m_OpenAlerts.push_back({&run, m_Alerts.size() - 1, GetAbsoluteTime()});
    std::size_t const record = m_Alerts.size() - 1;
    // An asynchronous alert that the program closes during a step is freed with its end.
    while (IsAlertOpen(run) && run.IsRunning())
    {
        if (m_AlertScript.empty())
        {
            // With no step left, button 0 answers the alert and the record is marked, so the loop
            // cannot wait for an answer that nobody gives.
            m_Alerts[record].m_Unscripted = true;
            run.PressButton(0);
            return;
        }
        // Taken off the script before it is performed: a step may open another alert, which then
        // goes on with the steps behind this one.
        AlertScriptEntry const entry = std::move(m_AlertScript.front());
        m_AlertScript.erase(m_AlertScript.begin());
        Perform(entry, run);
    }
}

void CMemoryWindowSystem::Perform(AlertScriptEntry const& entry, IAlertRun& run)
{
    switch (entry.m_Kind)
    {
    case AlertScriptEntry::Kind::PressButton:
        run.PressButton(entry.m_Button);
        break;
    case AlertScriptEntry::Kind::Close:
        // This window system made every surface there is.
        if (auto* const surface = static_cast<CMemorySurface*>(run.GetSurface()))
            surface->RequestClose();
        break;
    case AlertScriptEntry::Kind::Wait:
    {
        // Rounded up to whole steps of 10 ms: 0.025 s gives 2.5, so three steps and 30 ms on the
        // clock.
        auto const steps = static_cast<std::uint64_t>(std::ceil(entry.m_Seconds * 1e9 / double(kWaitStepNanoseconds)));
        for (std::uint64_t step = 0; step < steps && IsAlertOpen(run) && run.IsRunning(); ++step)
        {
            s_AlertClock += kWaitStepNanoseconds;
            RunOnce(NSModalPanelRunLoopMode);
        }
        break;
    }
    case AlertScriptEntry::Kind::Act:
        if (auto* const surface = static_cast<CMemorySurface*>(run.GetSurface()); surface != nullptr && entry.m_Action)
            entry.m_Action(*surface, run.GetContent());
        break;
    }
}

// Compares addresses and does not read through the run, so BeginAlert can ask it about a run that
// has been freed, before it calls IsRunning.
bool CMemoryWindowSystem::IsAlertOpen(IAlertRun const& run) const
{
    return std::any_of(m_OpenAlerts.begin(), m_OpenAlerts.end(),
                       [&run](OpenAlert const& open) { return open.m_Run == &run; });
}

// A run without an open entry changes nothing, so a second end leaves the first answer in place.
void CMemoryWindowSystem::EndAlert(IAlertRun const& run, std::int64_t answer)
{
    for (auto open = m_OpenAlerts.begin(); open != m_OpenAlerts.end(); ++open)
    {
        if (open->m_Run != &run)
            continue;
        AlertRecord& record = m_Alerts[open->m_Record];
        record.m_Answer = answer;
        record.m_Ended = true;
        record.m_Duration = GetAbsoluteTime() - open->m_Start;
        m_OpenAlerts.erase(open);
        return;
    }
}
}
