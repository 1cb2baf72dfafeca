#pragma once

#include "Vela/AppEngine/ISkinCollectionItem.h"
#include "Vela/Core/Containers/IConstCount.h"
#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
// Builds and keeps the items of one skin collection, one place per index. The collection
// owns its factory and drives it: every change of the count is one BeginCountChange, then
// either CreateItem for each new index in ascending order, or Disconnect on each leaving
// item and then DestroyItem for each, both in ascending order, then one EndCountChange.
// GetCount answers the number of places.
// Thread: the collection's (the thread that owns the model); no lock.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    // delta: the new count minus the present one.
    virtual void BeginCountChange(int delta) = 0;
    // Builds the item of the index with the item variables and keeps it in its place.
    virtual void CreateItem(int index, Containers::IConstNamedAttributes const& variables) = 0;
    // Deletes the item of the index, when there is one, and empties the place.
    virtual void DestroyItem(int index) = 0;
    // The item of the index; null for an empty place or an index outside the places.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void EndCountChange(int delta) = 0;
};
}
