/*
 * Shows a hosted plug-in's editor in an X11 window and keeps it running. Open asks the plug-in for
 * its size, makes the window and hands its id over; Idle then calls IdleOnce at a steady pace, and
 * Close ends the editor. Resize requests arrive through the host's call log, which IdleOnce
 * compares with the count it has already handled.
 */
#include "VSTTestHost/CEditorWindow.h"

#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <chrono>
#include <thread>

namespace VSTTestHost
{
CEditorWindow::CEditorWindow(CHostedPlugin& plugin)
    : m_Plugin(plugin)
{
}

CEditorWindow::~CEditorWindow()
{
    // Members are destroyed after this body, so the editor closes while its window still exists.
    Close();
}

bool CEditorWindow::Open(std::string& error)
{
    if (m_Open)
        return true;
    int width = 0;
    int height = 0;
    if (!m_Plugin.EditGetRect(width, height) || width <= 0 || height <= 0)
    {
        error = "the plug-in gives no editor rectangle";
        return false;
    }
    // Counted before the editor opens: a request made inside effEditOpen is followed by the first
    // IdleOnce, older ones are not.
    m_SizeRequestsSeen = m_Plugin.Host().GetCalls(Platform::VST2::audioMasterSizeWindow).size();
    m_Window = std::make_unique<Platform::HostWindow::CHostWindow>(width, height, m_Plugin.GetEffectName());
    if (!m_Window->IsOpen())
    {
        error = "no X display for the editor (is DISPLAY set?)";
        return false;
    }
    if (!m_Plugin.EditOpen(m_Window->GetHandle()))
    {
        error = "the plug-in refused to open its editor";
        return false;
    }
    m_Open = true;
    return true;
}

void CEditorWindow::IdleOnce()
{
    if (!m_Open)
        return;
    m_Plugin.EditIdle();
    auto const requests = m_Plugin.Host().GetCalls(Platform::VST2::audioMasterSizeWindow);
    if (requests.size() > m_SizeRequestsSeen)
    {
        m_SizeRequestsSeen = requests.size();
        // The log is in call order, so the last request wins; index carries the width and value
        // the height.
        m_Window->Resize(requests.back().index, static_cast<int>(requests.back().value));
    }
    m_Window->Flush();
}

bool CEditorWindow::Idle(int milliseconds, std::function<bool()> const& until)
{
    auto const interval = std::chrono::microseconds(1000000 / kIdleRate);
    auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto next = std::chrono::steady_clock::now();
    for (;;)
    {
        IdleOnce();
        if (until && until())
            return true;
        // Steps from the previous deadline, not from now, so the time a call takes does not add
        // up. At 100 per second and 25 ms, calls fall at 0, 10 and 20 ms; 30 is past the end.
        next += interval;
        if (next > end)
            return false;
        std::this_thread::sleep_until(next);
    }
}

void CEditorWindow::Close()
{
    if (!m_Open)
        return;
    // Cleared first, so a Close or IdleOnce made from inside effEditClose returns at once.
    m_Open = false;
    m_Plugin.EditClose();
}
}
