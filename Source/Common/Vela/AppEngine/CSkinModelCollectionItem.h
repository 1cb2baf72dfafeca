#pragma once

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/ISkinCollectionItem.h"

namespace Vela::AppEngine
{
// One item of a collection of model objects: a small skin model of its own, whose objects
// the item's link pass also files (not owned) in the model that holds the collection. Made
// and owned by CSkinModelCollectionItemFactory.
// Thread: the one that owns the models; no lock.
class CSkinModelCollectionItem final : public ISkinCollectionItem
{
public:
    // The sub model starts empty, on the parent's timer provider and thread invoker, without
    // a log. The parent is borrowed and outlives the item.
    explicit CSkinModelCollectionItem(ISkinModel& parentModel);
    // Disconnects, then the sub model goes with its objects.
    ~CSkinModelCollectionItem() override;

    // Takes the sub model's identifiers out of the parent and clears the sub model (disabled,
    // its objects disconnected); the objects themselves stay until the item is destroyed.
    void Disconnect() override;

    CSkinModel& GetSubModel() { return m_SubModel; }

    CSkinModelCollectionItem(CSkinModelCollectionItem const&) = delete;
    CSkinModelCollectionItem& operator=(CSkinModelCollectionItem const&) = delete;

private:
    ISkinModel* m_ParentModel;
    CSkinModel m_SubModel;
};
}
