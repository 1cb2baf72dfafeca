#pragma once

#include "Vela/AppEngine/CSkinCollectionBase.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"

#include <string>
#include <vector>

namespace Vela::AppEngine
{
// The collection of a FOREACH element: as many items as the smallest of its source
// collections has, so that item i can bind to item i of every source. Item i also sees, for
// each source s, s + "_" + item variable name as s + "[" + i + "]". Its items let go of a
// source's leaving items when the source announces a smaller count, before the source
// destroys them. The sources are borrowed: they stay alive until the foreach is disconnected
// or destroyed (the skin model disconnects its collections before it destroys any).
// Thread: the one that owns the model; no lock.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(char const* identifier);
    // Disconnects, then goes as every collection does.
    ~CForEachSkinCollection() override;

    // Disconnects every item, then lets go of the sources.
    void Disconnect() override;
    // Follows one more source (the model factory's link pass connects them by identifier)
    // and recounts.
    void AddSourceCollection(char const* identifier, DataModel::IConstCollection& source);

protected:
    void AddItemVariables(Containers::CNamedAttributes& variables, int index) override;

private:
    struct CSource
    {
        std::string identifier;
        DataModel::IConstCollection* collection = nullptr;
    };

    void OnSourceCountChanging(int count);
    void OnSourceCountChanged();

    std::vector<CSource> m_Sources;
    Core::TArgCommand<CForEachSkinCollection, int> m_OnSourceCountChanging{
        &CForEachSkinCollection::OnSourceCountChanging, this};
    Core::TCommand<CForEachSkinCollection> m_OnSourceCountChanged{&CForEachSkinCollection::OnSourceCountChanged, this};
    std::vector<Core::CSubscription> m_CountChangedSubscriptions;
    std::vector<Core::TArgSubscription<int>> m_CountChangingSubscriptions;
};
}
