#pragma once

#include "Vela/AppEngine/ISkinCollectionItem.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"

namespace Vela::AppEngine
{
// One item of a collection in a skin's user interface: a child skin that owns the item's
// model and widgets, laid out in the parent skin's cell where the collection stands. Its
// model objects are filed in the parent skin's model too, and its edit gestures count as the
// parent's. Made and owned by CSkinUICollectionItemFactory.
// Thread: GUI, the thread that builds the skins; no lock.
class CSkinUICollectionItem final : public ISkinCollectionItem
{
public:
    // The child skin starts empty, on the parent model's timer provider and thread invoker,
    // without a log, and is registered with the parent as a capture source. The parent is
    // borrowed and outlives the item.
    explicit CSkinUICollectionItem(ISkinUI& parentSkin);
    // Disconnects, then the child skin goes with its widgets and model.
    ~CSkinUICollectionItem() override;

    // Unregisters the child skin from the parent, takes its model's identifiers out of the
    // parent's model and clears it: its cells and light widgets leave the parent's, its
    // widgets are rebound to placeholders. They stay owned until the item is destroyed.
    void Disconnect() override;

    CGUISkinData& GetChildSkin() { return m_ChildSkin; }

    CSkinUICollectionItem(CSkinUICollectionItem const&) = delete;
    CSkinUICollectionItem& operator=(CSkinUICollectionItem const&) = delete;

private:
    ISkinUI* m_ParentSkin;
    CGUISkinData m_ChildSkin;
};
}
