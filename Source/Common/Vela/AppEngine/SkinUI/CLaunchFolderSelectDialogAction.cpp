#include "Vela/AppEngine/SkinUI/CLaunchFolderSelectDialogAction.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"

namespace Vela::AppEngine
{
CLaunchFolderSelectDialogAction::CLaunchFolderSelectDialogAction(Containers::IConstNamedAttributes const& attributes)
    : m_TargetId(ReadAttributeText(attributes, "file_path_string_id", ""))
{
}

bool CLaunchFolderSelectDialogAction::Link(IAppModelConnect& connection)
{
    if (m_TargetId.GetLength() == 0)
        return true;
    m_Target = ResolveActionObject<ModelObjects::CString>(connection, m_TargetId, "writable string", GetMessageLog());
    return m_Target != nullptr;
}

void CLaunchFolderSelectDialogAction::Unlink()
{
    m_Dialog.reset();
    m_Target = nullptr;
}

void CLaunchFolderSelectDialogAction::Execute()
{
    if (m_Dialog != nullptr)
        return;
    m_Dialog = std::make_unique<GUI::Dialogs::CFolderSelectDialog>();
    if (m_Target != nullptr)
        m_Dialog->SetFolder(m_Target->GetValue());
    // The dialog ends with this action, dropping the callback.
    bool const begun = m_Dialog->Begin(
        [this](Core::CCharString const& path)
        {
            m_Dialog.reset();
            if (path.GetLength() > 0 && m_Target != nullptr)
                m_Target->SetValue(path.GetString());
        });
    if (!begun)
        m_Dialog.reset();
}

std::unique_ptr<ICustomAction> CLaunchFolderSelectDialogActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    return std::make_unique<CLaunchFolderSelectDialogAction>(attributes);
}
}
