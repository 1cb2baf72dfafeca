/*
 * Hands web addresses and data paths to the desktop's opener and watches the openers started for
 * data paths. Address or path is read under the editor lock, and the opener starts after the lock
 * is released. An opening that has not failed at once joins m_Openings with the editor's
 * connection number, and a timer on the isolation view runs Check until the list is empty. A
 * failure, seen at once or later, ends in TellUnopenedPath; web pages are not watched.
 */
#include "Vela/Audio/Plugin/SkinGUI/CEditorOpenings.h"

#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/System/CCriticalSection.h"

#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
// How often the GUI thread looks whether the desktop's opener has exited.
int constexpr kCheckMilliseconds = 100;
}

CEditorOpenings::CEditorOpenings(CParts const& parts, CEditorCalls calls)
    : m_Parts(parts)
    , m_Calls(std::move(calls))
{
}

Core::CCharString CEditorOpenings::GetWebSite() const
{
    IAudioPluginDefaultSettings const* const settings = m_Parts.connections.GetDefaultSettings();
    if (settings == nullptr)
        return {};
    char* address = nullptr;
    settings->GetWebSite(address);
    return Core::CCharString(address, true);
}

void CEditorOpenings::OpenPluginWebPage()
{
    OpenWebPage("?plugin");
}

void CEditorOpenings::OpenSkinsWebPage()
{
    OpenWebPage("Skins/?plugin");
}

void CEditorOpenings::OpenUserManual()
{
    OpenDataPath(&IAudioPluginDataPath::GetManualFilePath, "The user manual");
}

void CEditorOpenings::OpenLegalInformation()
{
    OpenDataPath(&IAudioPluginDataPath::GetLegalPath, "The folder of the legal information");
}

void CEditorOpenings::Forget()
{
    m_Openings.clear();
    m_Parts.isolationView.GetTimerProvider().RemoveTimer(&m_Check, false);
}

void CEditorOpenings::OpenWebPage(char const* page)
{
    // Declared outside the locked block so that the address outlives the lock and the opener
    // starts without it.
    Core::CCharString address;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        address = GetWebSite();
    }
    // No maker's site, no page: the menu offers none then.
    if (address.GetLength() == 0)
        return;
    address.Append(page, false);
    // The desktop's answer is not awaited; a failed start shows nothing.
    System::OpenURL(address);
}

void CEditorOpenings::OpenDataPath(char const* (IAudioPluginDataPath::*getter)() const, char const* what)
{
    Core::CCharString path;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // Read under the same lock as the path, so that a later failure is told only to the
        // connection the path came from.
        connection = m_Parts.editor.GetConnection();
        if (IAudioPluginDataPath const* const paths = m_Parts.connections.GetDataPath())
            path = (paths->*getter)();
    }
    if (path.GetLength() == 0)
        return;
    System::COpenAttempt const attempt = System::StartOpenURL(path);
    if (attempt.GetOutcome() == System::COpenAttempt::EOutcome::kFailed)
    {
        TellUnopenedPath(what, path, connection);
        return;
    }
    // The opener's status comes when it exits, which may take a while (it starts the viewer
    // first): the GUI thread looks on its timer rather than wait for it.
    if (m_Openings.empty())
        m_Parts.isolationView.GetTimerProvider().AddTimer(kCheckMilliseconds, &m_Check);
    // Added after the test for an empty list, so only the first entry starts the timer and later
    // ones share it. An attempt that has already succeeded is added too, and the next Check drops
    // it.
    m_Openings.push_back({path, what, attempt, connection});
}

void CEditorOpenings::Check()
{
    // Copies of the failed openings, told after the loop: whatever a box does to m_Openings then
    // cannot invalidate the iterator. Of three openings, one pending, one failed and one
    // succeeded, the first stays, the timer goes on and one box opens.
    std::vector<COpening> failed;
    for (auto it = m_Openings.begin(); it != m_Openings.end();)
    {
        System::COpenAttempt::EOutcome const outcome = it->m_Attempt.GetOutcome();
        bool gone = false;
        {
            Core::CAutoLock const lock(&m_Parts.editorLock);
            gone = m_Parts.editor.IsGone(it->m_Connection);
        }
        if (outcome == System::COpenAttempt::EOutcome::kPending && !gone)
        {
            ++it;
            continue;
        }
        // An editor that went, or was connected anew, hears of no failure.
        if (outcome == System::COpenAttempt::EOutcome::kFailed && !gone)
            failed.push_back(*it);
        // Finished openings and those of a gone editor leave the list here; erase returns the next
        // entry, so the iterator is not advanced as well.
        it = m_Openings.erase(it);
    }
    if (m_Openings.empty())
        m_Parts.isolationView.GetTimerProvider().RemoveTimer(&m_Check, false);
    for (COpening const& opening : failed)
        TellUnopenedPath(opening.m_What, opening.m_Path, opening.m_Connection);
}

void CEditorOpenings::TellUnopenedPath(char const* what, Core::CCharString const& path, int connection)
{
    // The given words begin the sentence, which is why callers pass them with a capital and an
    // article.
    Core::CCharString message(what);
    message.Append(" could not be opened: the desktop has no program that opens it (xdg-open is missing or "
                   "failed). It is here:\n\n",
                   false);
    message.Append(path, false);
    message.Append("\n\n", false);
    message.Append(GUI::GetMessageBoxCopyHint(), false);
    m_Calls.openBox(message, nullptr, false, connection, {});
}
}
