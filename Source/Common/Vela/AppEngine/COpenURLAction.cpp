/*
 * Makes an action that keeps the "url" of its element and passes it to the system's opener on each
 * run; there is nothing to link or unlink.
 */
#include "Vela/AppEngine/COpenURLAction.h"

#include "Vela/System/OpenURL.h"

namespace Vela::AppEngine
{
COpenURLAction::COpenURLAction(char const* url)
    : m_URL(url != nullptr ? url : "")
{
}

bool COpenURLAction::Link(IAppModelConnect&)
{
    return true;
}

void COpenURLAction::Unlink() {}

void COpenURLAction::Execute()
{
    if (m_URL.GetLength() > 0)
        System::OpenURL(m_URL);
}

std::unique_ptr<ICustomAction> COpenURLActionFactory::CreateAction(
    Containers::IConstNamedAttributes const& attributes) const
{
    return std::make_unique<COpenURLAction>(attributes.GetValue("url"));
}
}
