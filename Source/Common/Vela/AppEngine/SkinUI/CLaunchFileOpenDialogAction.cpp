#include "Vela/AppEngine/SkinUI/CLaunchFileOpenDialogAction.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"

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
    m_Dialog.reset();
    m_Target = nullptr;
}

void CLaunchFileOpenDialogAction::Execute()
{
    if (m_Dialog != nullptr)
        return;
    m_Dialog = std::make_unique<GUI::Dialogs::CFileOpenDialog>();
    if (m_Target != nullptr)
        m_Dialog->SetFileName(m_Target->GetValue());
    m_Dialog->AddFilter("Files", m_FileTypes);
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

std::unique_ptr<ICustomAction> CLaunchFileOpenDialogActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    return std::make_unique<CLaunchFileOpenDialogAction>(attributes);
}
}
