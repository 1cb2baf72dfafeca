#include "Vela/AppEngine/SkinUI/CLaunchFolderSelectDialogAction.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

#include <memory>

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
    m_Target = nullptr;
}

void CLaunchFolderSelectDialogAction::Execute()
{
    GUI::Dialogs::CFolderSelectDialog dialog;
    if (m_Target != nullptr)
        dialog.SetFolder(m_Target->GetValue());
    char* path = nullptr;
    bool const chosen = dialog.Show(nullptr, path);
    std::unique_ptr<char[]> const answer(path);
    if (chosen && answer != nullptr && m_Target != nullptr)
        m_Target->SetValue(answer.get());
}

std::unique_ptr<ICustomAction> CLaunchFolderSelectDialogActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    return std::make_unique<CLaunchFolderSelectDialogAction>(attributes);
}
}
