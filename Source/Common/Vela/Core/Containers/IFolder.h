#pragma once

#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Containers
{
// One node of a named tree, such as a preset menu: its items (positions in the list the
// tree belongs to) and its sub-folders, read-only.
template <class Item>
class IFolder
{
public:
    // Never null: an unnamed folder reads as the empty text.
    virtual char const* GetName() const = 0;
    virtual IConstValueVector<Item> const& GetItems() const = 0;
    virtual IConstVector<IFolder<Item>> const& GetSubFolders() const = 0;
    virtual ~IFolder() = default;
};
}
