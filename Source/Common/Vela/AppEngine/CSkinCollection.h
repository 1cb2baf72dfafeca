#pragma once

#include "Vela/AppEngine/CSkinCollectionBase.h"

namespace Vela::AppEngine
{
// The collection of a COLLECTION element: its count is set by the element at link time, by
// its published ".count" parameter, by a restored model state or by a link.
// Thread: the one that owns the model; no lock.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    explicit CSkinCollection(char const* identifier);

    // A negative count is taken as 0 and one past kMostItems as kMostItems; the items follow
    // at once. Nothing happens, and no event fires, for the present count.
    void SetCount(int count) override;
};
}
