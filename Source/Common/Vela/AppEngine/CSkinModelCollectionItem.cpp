/*
 * Withdraws an item's objects from the parent model before its sub model is destroyed.
 */
#include "Vela/AppEngine/CSkinModelCollectionItem.h"

#include "Vela/AppEngine/SkinModelUtilities.h"

namespace Vela::AppEngine
{
CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& parentModel)
    : m_ParentModel(&parentModel)
    , m_SubModel(parentModel.GetTimerProvider(), parentModel.GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    // Repeats any earlier explicit Disconnect, so both steps must tolerate a second run.
    CSkinModelCollectionItem::Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    // Precedes Clear because the sub model supplies the identifiers to remove.
    DisconnectModelObjects(*m_ParentModel, m_SubModel);
    m_SubModel.Clear();
}
}
