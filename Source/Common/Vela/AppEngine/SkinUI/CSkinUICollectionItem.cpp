/*
 * Gives a collection item its own child skin, run on the parent's timers and thread invoker and
 * registered with the parent as a capture source.
 */
#include "Vela/AppEngine/SkinUI/CSkinUICollectionItem.h"

#include "Vela/AppEngine/SkinModelUtilities.h"

namespace Vela::AppEngine
{
CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& parentSkin)
    : m_ParentSkin(&parentSkin)
    , m_ChildSkin(parentSkin.GetModel().GetTimerProvider(), parentSkin.GetModel().GetThreadInvoker(), nullptr)
{
    m_ParentSkin->AddCaptureSource(m_ChildSkin);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    CSkinUICollectionItem::Disconnect();
}

void CSkinUICollectionItem::Disconnect()
{
    m_ParentSkin->RemoveCaptureSource(m_ChildSkin);
    // Done before Clear, while the child's model still has its objects.
    DisconnectModelObjects(m_ParentSkin->GetModel(), m_ChildSkin.GetModel());
    m_ChildSkin.Clear();
}
}
