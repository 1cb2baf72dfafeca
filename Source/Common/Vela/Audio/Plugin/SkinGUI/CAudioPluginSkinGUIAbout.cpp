// The about box, the user manual, the legal information and the maker's web pages.
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/System/FileSystem.h"
#include "Vela/System/OpenURL.h"

#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
// How often the GUI thread looks whether the desktop's opener has exited.
int constexpr kOpeningsCheckMilliseconds = 100;

// The text, or the replacement when it is empty or null.
char const* OrElse(char const* text, char const* replacement)
{
    return text != nullptr && text[0] != '\0' ? text : replacement;
}

void AppendLine(Core::CCharString& text, char const* label, char const* value)
{
    if (value == nullptr || value[0] == '\0')
        return;
    text.Append(label, false);
    text.Append(value, false);
}
}

Core::CCharString CAudioPluginSkinGUI::GetWebSite() const
{
    IAudioPluginDefaultSettings const* const settings = m_Connections.GetDefaultSettings();
    if (settings == nullptr)
        return {};
    char* address = nullptr;
    settings->GetWebSite(address);
    return Core::CCharString(address, true);
}

void CAudioPluginSkinGUI::OpenWebPage(char const* page)
{
    Core::CCharString address;
    {
        Core::CAutoLock const lock(&m_GUILock);
        address = GetWebSite();
    }
    // No maker's site, no page: the menu offers none then.
    if (address.GetLength() == 0)
        return;
    address.Append(page, false);
    // The desktop's answer is not awaited; a failed start shows nothing.
    System::OpenURL(address);
}

void CAudioPluginSkinGUI::OpenPluginWebPage()
{
    OpenWebPage("?plugin");
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    OpenWebPage("Skins/?plugin");
}

void CAudioPluginSkinGUI::OpenUserManual()
{
    OpenDataPath(&IAudioPluginDataPath::GetManualFilePath, "The user manual");
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    OpenDataPath(&IAudioPluginDataPath::GetLegalPath, "The folder of the legal information");
}

void CAudioPluginSkinGUI::OpenDataPath(char const* (IAudioPluginDataPath::*getter)() const, char const* what)
{
    Core::CCharString path;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (IAudioPluginDataPath const* const paths = m_Connections.GetDataPath())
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
        m_IsolationView.GetTimerProvider().AddTimer(kOpeningsCheckMilliseconds, &m_OpeningsCheck);
    m_Openings.push_back({path, what, attempt, connection});
}

void CAudioPluginSkinGUI::CheckOpenings()
{
    std::vector<COpening> failed;
    for (auto it = m_Openings.begin(); it != m_Openings.end();)
    {
        System::COpenAttempt::EOutcome const outcome = it->m_Attempt.GetOutcome();
        bool gone = false;
        {
            Core::CAutoLock const lock(&m_GUILock);
            gone = m_Editor.IsGone(it->m_Connection);
        }
        if (outcome == System::COpenAttempt::EOutcome::kPending && !gone)
        {
            ++it;
            continue;
        }
        if (outcome == System::COpenAttempt::EOutcome::kFailed)
            failed.push_back(*it);
        it = m_Openings.erase(it);
    }
    if (m_Openings.empty())
        m_IsolationView.GetTimerProvider().RemoveTimer(&m_OpeningsCheck, false);
    for (COpening const& opening : failed)
        TellUnopenedPath(opening.m_What, opening.m_Path, opening.m_Connection);
}

void CAudioPluginSkinGUI::TellUnopenedPath(char const* what, Core::CCharString const& path, int connection)
{
    Core::CCharString message(what);
    message.Append(" could not be opened: the desktop has no program that opens it (xdg-open is missing or "
                   "failed). It is here:\n\n",
                   false);
    message.Append(path, false);
    message.Append("\n\nCtrl+C copies this message.", false);
    OpenBox(message, false, connection);
}

void CAudioPluginSkinGUI::ShowAboutBox()
{
    int connection = 0;
    Core::CCharString aboutSkin;
    Core::CCharString webSite;
    std::unique_ptr<DataModel::Objects::CProductInfo> product;
    Core::CCharString skinName;
    Core::CCharString skinAuthor;
    Core::CCharString skinComment;
    Core::CCharString engineVersion;
    if (m_Windows.IsDialogOpen())
        return;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        if (m_Editor.IsGone(connection))
            return;
        if (IAudioPluginDataPath const* const paths = m_Connections.GetDataPath())
            aboutSkin = paths->GetAboutFilePath();
        if (DSP::IConstFilterProductInfo const* const info = m_Connections.GetProductInfo())
            product = std::make_unique<DataModel::Objects::CProductInfo>(*info);
        webSite = GetWebSite();
        skinName = m_SkinWindow.GetName();
        skinAuthor = m_SkinWindow.GetAuthor();
        skinComment = m_SkinWindow.GetComment();
        engineVersion = m_SkinWindow.GetEngineLanguageVersion();
    }

    // The dialog lives on the run loop's passes without the lock, as every dialog of the GUI
    // does; the editor keeps it until it closes.
    if (aboutSkin.GetLength() > 0 && System::FileExists(aboutSkin))
    {
        auto const dialog = std::make_shared<AppEngine::CGUISkinAboutDialog>(aboutSkin);
        dialog->Show(false);
        if (product != nullptr)
        {
            dialog->SetProductInfo(*product);
            dialog->SetSkinVariable("SKIN_NAME", OrElse(skinName, "No Name"));
            dialog->SetSkinVariable("SKIN_AUTHOR", OrElse(skinAuthor, "Unknown"));
            dialog->SetSkinVariable("SKIN_ENGINE_VERSION", engineVersion);
        }
        if (dialog->CreateInWidget(m_SkinWindow))
        {
            GUI::CWindow::CenterOverOwner(*dialog);
            dialog->Show(true);
            GUI::CWindow* const shown = dialog.get();
            m_Windows.KeepDialog(dialog);
            auto const ended = [this, shown, alive = m_Liveness.Watch()]
            {
                if (System::CLivenessToken::IsAlive(alive))
                    m_Windows.TakeDialog(shown);
            };
            if (!dialog->BeginModal(ended))
                m_Windows.TakeDialog(shown);
            return;
        }
    }

    Core::CCharString text;
    if (product != nullptr)
    {
        text.Append(OrElse(product->GetName(), ""), false);
        text.Append(" (v", false);
        text.Append(OrElse(product->GetVersion(), ""), false);
        text.Append(")", false);
    }
    else
    {
        text.Append("This Plug-in", false);
    }
    text.Append("\nby Harrow Audio", false);
    if (webSite.GetLength() > 0)
    {
        text.Append(" (", false);
        text.Append(webSite, false);
        text.Append(")", false);
    }
    text.Append("\n", false);
    AppendLine(text, "\nSkin: ", skinName);
    AppendLine(text, "\nSkin design: ", skinAuthor);
    AppendLine(text, "\nSkin comment: ", skinComment);
    text.Append("\nSkinning engine version: ", false);
    text.Append(engineVersion, false);
    // An empty rights notice gives no "Copyright" line at all.
    if (product != nullptr)
        AppendLine(text, "\n\nCopyright ", product->GetRightsNotice());

    OpenBox(text, false, connection);
}
}
