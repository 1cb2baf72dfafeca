#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/IFolder.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

#include <memory>

namespace Vela::Containers
{
// A named tree node that its owner fills: it names the node, sets the item count and writes
// items, and adds sub-folders. Copying a node copies its name, its items and its sub-folders
// recursively (the sub-folder array copies its nodes when it grows).
// Item, Storage: as for ValueVector.
// Thread: one thread at a time.
template <class Item, class Storage>
class Folder : public IFolder<Item>
{
public:
    using CSubFolders = Vela::CoreUtilities::TDynamicCollection<Folder, IFolder<Item>, IConstVector<IFolder<Item>>>;

    explicit Folder(char const* name = nullptr)
        : m_Name(name)
        , m_SubFolders(std::make_unique<CSubFolders>())
    {
    }

    Folder(Folder const& other)
        : m_Name(other.m_Name)
        , m_SubFolders(std::make_unique<CSubFolders>(*other.m_SubFolders))
        , m_Items(other.m_Items)
    {
    }

    Folder& operator=(Folder const& other)
    {
        if (this != &other)
        {
            m_Name = other.m_Name;
            *m_SubFolders = *other.m_SubFolders;
            m_Items = other.m_Items;
        }
        return *this;
    }

    char const* GetName() const override { return m_Name.GetString(); }

    void SetName(char const* name) { m_Name = name; }

    IConstValueVector<Item> const& GetItems() const override { return m_Items; }

    ValueVector<Item, Storage>& GetItems() { return m_Items; }

    IConstVector<IFolder<Item>> const& GetSubFolders() const override { return *m_SubFolders; }

    CSubFolders& GetSubFolders() { return *m_SubFolders; }

    // Appends an empty sub-folder and answers it. The answer stays valid only until the
    // next sub-folder is added here, which may move the array.
    Folder& AddSubFolder(char const* name)
    {
        int const index = m_SubFolders->GetCount();
        m_SubFolders->SetCount(index + 1, false);
        // A slot kept from before a shrink may still hold an old node.
        Folder& added = m_SubFolders->GetItem(index);
        added = Folder(name);
        return added;
    }

    void AddItem(Item item)
    {
        int const index = m_Items.GetCount();
        m_Items.SetCount(index + 1);
        m_Items.SetValue(index, item);
    }

    // Empties the node, name kept.
    void Clear()
    {
        m_SubFolders->SetCount(0, true);
        m_Items.SetCount(0);
    }

private:
    Vela::Core::CCharString m_Name;
    // Held through a pointer because a node's own type is incomplete inside its definition.
    std::unique_ptr<CSubFolders> m_SubFolders;
    ValueVector<Item, Storage> m_Items;
};
}
