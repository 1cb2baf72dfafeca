/*
 * Keeps the number of items equal to the smallest count among the sources and gives each item
 * names for the matching source items. A source's "changing" event disconnects the leaving items
 * while their data still exists; its "changed" event then recounts and passes the result to
 * ChangeCount.
 */
#include "Vela/AppEngine/CForEachSkinCollection.h"

#include <algorithm>

namespace Vela::AppEngine
{
CForEachSkinCollection::CForEachSkinCollection(char const* identifier)
    : CSkinCollectionBase(identifier)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    // Called here because the base destructor can no longer reach this override.
    CForEachSkinCollection::Disconnect();
}

void CForEachSkinCollection::Disconnect()
{
    // The items let go first, while the sources are still listed.
    CSkinCollectionBase::Disconnect();
    m_CountChangedSubscriptions.clear();
    m_CountChangingSubscriptions.clear();
    m_Sources.clear();
}

void CForEachSkinCollection::AddSourceCollection(char const* identifier, DataModel::IConstCollection& source)
{
    m_Sources.push_back(CSource{identifier != nullptr ? identifier : "", &source});
    m_CountChangedSubscriptions.emplace_back(&source.GetCountChangedEvent(), &m_OnSourceCountChanged);
    m_CountChangingSubscriptions.emplace_back(&source.GetCountChangingEvent(), &m_OnSourceCountChanging);
    OnSourceCountChanged();
}

void CForEachSkinCollection::AddItemVariables(Containers::CNamedAttributes& variables, int index)
{
    std::string const suffix = std::string("_") + GetItemVariableName();
    std::string const item = "[" + std::to_string(index) + "]";
    // For source "rows", variable name "item" and index 2, this sets "rows_item" to "rows[2]".
    for (CSource const& source : m_Sources)
        variables.SetValue((source.identifier + suffix).c_str(), (source.identifier + item).c_str());
}

void CForEachSkinCollection::OnSourceCountChanging(int count)
{
    // The items leaving here are destroyed once the source has changed and announced it.
    ISkinCollectionItemFactory* const factory = GetItemFactory();
    if (factory == nullptr)
        return;
    // With 5 items and an announced count of 3, items 3 and 4 are disconnected.
    for (int index = std::max(count, 0); index < GetCount(); ++index)
    {
        if (ISkinCollectionItem* const item = factory->GetItem(index))
            item->Disconnect();
    }
}

void CForEachSkinCollection::OnSourceCountChanged()
{
    int count = 0;
    if (!m_Sources.empty())
    {
        // Sources of 4 and 7 items give 4; without sources the count is 0.
        count = m_Sources.front().collection->GetCount();
        for (CSource const& source : m_Sources)
            count = std::min(count, source.collection->GetCount());
    }
    ChangeCount(std::clamp(count, 0, kMostItems));
}
}
