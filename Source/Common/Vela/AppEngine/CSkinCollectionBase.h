#pragma once

#include "Vela/AppEngine/ISkinCollectionItemFactory.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/DataModel/ICollection.h"

#include <memory>

namespace Vela::AppEngine
{
// What every skin collection shares: the wanted number of items, the item factory that
// builds them and the two count events. Item i of a collection whose identifier is c sees
// its item variable ("item_id" unless set) as c + "[" + i + "]". Without an item factory only
// the count is kept; attaching one builds every item at once. The skin model owns the
// collections it registers; the collection owns its item factory.
// Thread: the one that owns the model; no lock. The events and every item operation run
// synchronously inside the call that changes the count.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    // The most items a collection holds, whatever asks for more.
    static constexpr int kMostItems = 100000;

    // A null identifier is the empty one.
    explicit CSkinCollectionBase(char const* identifier);
    // With items: the count drops to 0 (both events fire, every item is disconnected, then
    // destroyed); then the item factory is deleted.
    ~CSkinCollectionBase() override;

    int GetCount() const override { return m_Count; }
    Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_CountChanging; }
    Core::IEventProvider& GetCountChangedEvent() override { return m_CountChanged; }
    // Disconnects every item, index 0 upwards; the items stay.
    void Disconnect() override;

    char const* GetIdentifier() const { return m_Identifier.GetString(); }
    // A null name is the empty one.
    void SetItemVariableName(char const* name);
    // Takes the factory and builds the items the count asks for. The element that made the
    // collection attaches one at its closing tag; an earlier factory would go with its items.
    void SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory);

    CSkinCollectionBase(CSkinCollectionBase const&) = delete;
    CSkinCollectionBase& operator=(CSkinCollectionBase const&) = delete;

protected:
    // Sets the wanted count and brings the items to it; nothing when it is the present one.
    void ChangeCount(int count);
    // Adds the variables of a subclass for item index to those of the item being built.
    virtual void AddItemVariables(Containers::CNamedAttributes& variables, int index);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_ItemFactory.get(); }
    char const* GetItemVariableName() const { return m_ItemVariableName.GetString(); }

private:
    // Brings the factory's items to the count. A count changed from inside (by an item's
    // links, for instance) is applied once the running change has finished, never in the
    // middle of it.
    void UpdateItems();
    void ResizeItems(int have);

    int m_Count = 0;
    Core::CCharString m_Identifier;
    Core::CCharString m_ItemVariableName;
    std::unique_ptr<ISkinCollectionItemFactory> m_ItemFactory;
    Core::TArgEventProvider<int> m_CountChanging;
    Core::CEventProvider m_CountChanged;
    bool m_Updating = false;
    bool m_CountChangedMeanwhile = false;
};
}
