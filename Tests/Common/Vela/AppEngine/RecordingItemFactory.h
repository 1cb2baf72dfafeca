/*
 * Stands in for a collection's item factory, keeping the items in slots by index and writing the
 * calls it gets to a journal that tests compare. A count change runs in a fixed order:
 * BeginCountChange adds empty slots, CreateItem fills them or DestroyItem empties them, and
 * EndCountChange cuts slots off the tail. The factory and its items hold the journal by reference,
 * so it must outlive them.
 */
#pragma once

#include "SkinModelFakes.h"
#include "Vela/AppEngine/ISkinCollectionItemFactory.h"
#include "Vela/Core/Containers/IConstValueIterator.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::AppEngine::Testing
{
// Writes "<name> <call>" lines to the journal for every call of the item protocol, and its
// items write "<name> item <index> disconnect" and "... destroyed". Creations list the item
// variables: "<name> create 1 item_id=c[1]". With quiet only the place count is kept, so that
// large counts stay cheap.
class CRecordingItemFactory final : public ISkinCollectionItemFactory
{
public:
    CRecordingItemFactory(CJournal& journal, std::string name, bool quiet = false)
        : m_Journal(journal)
        , m_Name(std::move(name))
        , m_Quiet(quiet)
    {
    }

    // Runs once inside the next CreateItem, after the item was stored.
    std::function<void(int index)> onCreate;

    // Counts slots, not live items: a growing count is visible before the items exist, and a
    // shrinking one only after EndCountChange.
    int GetCount() const override { return static_cast<int>(m_Items.size()); }

    void BeginCountChange(int delta) override
    {
        Record("begin " + std::to_string(delta));
        if (delta > 0)
            m_Items.resize(m_Items.size() + static_cast<std::size_t>(delta));
    }

    void CreateItem(int index, Containers::IConstNamedAttributes const& variables) override
    {
        if (!m_Quiet)
        {
            std::string line = "create " + std::to_string(index);
            std::unique_ptr<Containers::IConstValueIterator<char const*>> const names(variables.CreateNamesIterator());
            std::vector<std::string> pairs;
            for (names->First(); !names->IsEnd(); names->Next())
                pairs.push_back(std::string(names->GetValue()) + "=" + variables.GetValue(names->GetValue()));
            // Sorting makes the line independent of the order in which the container yields its
            // names.
            std::sort(pairs.begin(), pairs.end());
            for (std::string const& pair : pairs)
                line += " " + pair;
            Record(line);
        }
        // The slot must exist already, because at() throws on an index outside the grown range. An
        // empty name mutes the item.
        m_Items.at(static_cast<std::size_t>(index)) =
            std::make_unique<CItem>(m_Journal, m_Quiet ? std::string() : m_Name + " item " + std::to_string(index));
        // The callback is cleared before it runs, so a CreateItem nested inside it does not call
        // it again, and it may install a successor.
        if (onCreate)
            std::exchange(onCreate, nullptr)(index);
    }

    // Leaves an empty slot, so the indices of the other items do not move.
    void DestroyItem(int index) override { m_Items.at(static_cast<std::size_t>(index)).reset(); }

    ISkinCollectionItem* GetItem(int index) override
    {
        // Null stands for an index out of range as well as for a slot without an item.
        return index >= 0 && index < GetCount() ? m_Items[static_cast<std::size_t>(index)].get() : nullptr;
    }

    void EndCountChange(int delta) override
    {
        Record("end " + std::to_string(delta));
        // With 4 slots and a delta of -3, slot 0 remains. The drop must not exceed the slots held,
        // since the size is unsigned. An item still in the tail is destroyed here, after the "end"
        // line.
        if (delta < 0)
            m_Items.resize(m_Items.size() - static_cast<std::size_t>(-delta));
    }

private:
    class CItem final : public ISkinCollectionItem
    {
    public:
        CItem(CJournal& journal, std::string name)
            : m_Journal(journal)
            , m_Name(std::move(name))
        {
        }
        ~CItem() override { Record("destroyed"); }
        void Disconnect() override { Record("disconnect"); }

    private:
        void Record(char const* call)
        {
            if (!m_Name.empty())
                m_Journal.push_back(m_Name + " " + call);
        }

        CJournal& m_Journal;
        std::string m_Name;
    };

    void Record(std::string const& call)
    {
        if (!m_Quiet)
            m_Journal.push_back(m_Name + " " + call);
    }

    CJournal& m_Journal;
    std::string m_Name;
    bool m_Quiet;
    std::vector<std::unique_ptr<CItem>> m_Items;
};
}
