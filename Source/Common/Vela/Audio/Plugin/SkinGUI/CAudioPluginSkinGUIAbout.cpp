// The about box.
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/System/FileSystem.h"

#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
// The text, or the replacement when it is empty or null.
char const* OrElse(char const* text, char const* replacement)
{
    // The null test comes first, so a null text is never indexed. The result points into one of
    // the two arguments and lives no longer than that argument does.
    return text != nullptr && text[0] != '\0' ? text : replacement;
}

void AppendLine(Core::CCharString& text, char const* label, char const* value)
{
    // Returning before the label is written means that a missing value leaves neither a bare label
    // nor its line breaks.
    if (value == nullptr || value[0] == '\0')
        return;
    text.Append(label, false);
    text.Append(value, false);
}
}

// Gathers what it needs under the editor lock, then works without it. The skinned dialog is tried
// first; if its skin file is missing or its window cannot be made, control falls through to the
// plain text box at the end.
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
        Core::CAutoLock const lock(&m_EditorLock);
        connection = m_Editor.GetConnection();
        if (m_Editor.IsGone(connection))
            return;
        if (IAudioPluginDataPath const* const paths = m_Connections.GetDataPath())
            aboutSkin = paths->GetAboutFilePath();
        // Built here so that the code after the lock need not go back to m_Connections. It stays
        // null without product info, and both ways of showing the box allow for that.
        if (DSP::IConstFilterProductInfo const* const info = m_Connections.GetProductInfo())
            product = std::make_unique<DataModel::Objects::CProductInfo>(*info);
        webSite = m_Openings.GetWebSite();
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
            // The callback holds a plain pointer, so it does not itself keep the dialog alive;
            // m_Windows was given the shared one. The liveness token is tested before "this" is
            // used, as the GUI may be gone when the dialog ends.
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

    Core::CCharString title("About ");
    Core::CCharString text;
    if (product != nullptr)
    {
        // A product named "Foo" at version "1.2" gives the title "About Foo" and the first line
        // "Foo (v1.2)".
        title.Append(OrElse(product->GetName(), ""), false);
        text.Append(OrElse(product->GetName(), ""), false);
        text.Append(" (v", false);
        text.Append(OrElse(product->GetVersion(), ""), false);
        text.Append(")", false);
    }
    else
    {
        title.Append("This Plug-in", false);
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
    // Each label brings its own line break. Together with the one just appended, this puts a blank
    // line before whichever line comes first.
    AppendLine(text, "\nSkin: ", skinName);
    AppendLine(text, "\nSkin design: ", skinAuthor);
    AppendLine(text, "\nSkin comment: ", skinComment);
    text.Append("\nSkinning engine version: ", false);
    text.Append(engineVersion, false);
    // An empty rights notice gives no "Copyright" line at all.
    if (product != nullptr)
        AppendLine(text, "\n\nCopyright ", product->GetRightsNotice());

    OpenBox(text, title, false, connection);
}
}
