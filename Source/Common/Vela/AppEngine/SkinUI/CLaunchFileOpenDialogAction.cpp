#include "Vela/AppEngine/SkinUI/CLaunchFileOpenDialogAction.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

#include <memory>

namespace Vela::AppEngine
{
CLaunchFileOpenDialogAction::CLaunchFileOpenDialogAction(Containers::IConstNamedAttributes const& attributes)
    : m_TargetId(ReadAttributeText(attributes, "file_path_string_id", ""))
    , m_FileTypes(ReadAttributeText(attributes, "file_types", "*"))
{
}

bool CLaunchFileOpenDialogAction::Link(IAppModelConnect& connection)
{
    if (m_TargetId.GetLength() == 0)
        return true;
    m_Target = ResolveActionObject<ModelObjects::CString>(connection, m_TargetId, "writable string", GetMessageLog());
    return m_Target != nullptr;
}

void CLaunchFileOpenDialogAction::Unlink()
{
    m_Target = nullptr;
}

void CLaunchFileOpenDialogAction::Execute()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    if (m_Target != nullptr)
        dialog.SetFileName(m_Target->GetValue());
    dialog.AddFilter("Files", m_FileTypes);
    char* path = nullptr;
    bool const chosen = dialog.Show(nullptr, path);
    std::unique_ptr<char[]> const answer(path);
    if (chosen && answer != nullptr && m_Target != nullptr)
        m_Target->SetValue(answer.get());
}

std::unique_ptr<ICustomAction> CLaunchFileOpenDialogActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    return std::make_unique<CLaunchFileOpenDialogAction>(attributes);
}
}
