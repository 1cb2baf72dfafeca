/*
 * Keeps the items of a factory in step with a wanted count. A change of the count or of the
 * factory leads to UpdateItems, which compares the two numbers and has ResizeItems carry out one
 * announced round of removals or additions. A request made during a round only stores its count
 * and raises a flag, and the loop then compares again.
 */
#include "Vela/AppEngine/CSkinCollectionBase.h"

#include "Vela/Core/TScopedValue.h"

#include <string>

namespace Vela::AppEngine
{
CSkinCollectionBase::CSkinCollectionBase(char const* identifier)
    : m_Identifier(identifier != nullptr ? identifier : "")
    , m_ItemVariableName("item_id")
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    if (m_Count != 0)
    {
        // The count is zeroed while the factory and both events still exist, so the items leave
        // through the usual round.
        m_Count = 0;
        UpdateItems();
    }
    m_ItemFactory.reset();
}

void CSkinCollectionBase::Disconnect()
{
    if (m_ItemFactory == nullptr)
        return;
    int const places = m_ItemFactory->GetCount();
    for (int index = 0; index < places; ++index)
    {
        if (ISkinCollectionItem* const item = m_ItemFactory->GetItem(index))
            item->Disconnect();
    }
}

void CSkinCollectionBase::SetItemVariableName(char const* name)
{
    m_ItemVariableName = name != nullptr ? name : "";
}

void CSkinCollectionBase::SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory)
{
    m_ItemFactory = std::move(factory);
    // A count set before there was a factory takes effect here: with 3 wanted and an empty
    // factory, items 0 to 2 are built.
    UpdateItems();
}

void CSkinCollectionBase::ChangeCount(int count)
{
    if (count == m_Count)
        return;
    m_Count = count;
    UpdateItems();
}

void CSkinCollectionBase::AddItemVariables(Containers::CNamedAttributes&, int) {}

void CSkinCollectionBase::UpdateItems()
{
    if (m_ItemFactory == nullptr)
        return;
    if (m_Updating)
    {
        // If a round from 0 to 4 is running and 2 is asked for, the round still builds all four
        // items; the next one then removes items 2 and 3.
        m_CountChangedMeanwhile = true;
        return;
    }
    Core::TScopedValue<bool> const updating(m_Updating, true);
    do
    {
        // Cleared before the comparison, so that a request arriving during this round is not lost.
        m_CountChangedMeanwhile = false;
        int const have = m_ItemFactory->GetCount();
        if (have != m_Count)
            ResizeItems(have);
    } while (m_CountChangedMeanwhile);
}

void CSkinCollectionBase::ResizeItems(int have)
{
    // The listeners may ask for another count: this round builds the one it announced.
    int const count = m_Count;
    m_CountChanging.Notify(count);
    // The difference is negative when items leave: going from 5 to 3 passes -2, here and to
    // EndCountChange.
    m_ItemFactory->BeginCountChange(count - have);
    if (have > count)
    {
        // Every leaving item lets go of the others before the first of them is destroyed.
        for (int index = count; index < have; ++index)
        {
            if (ISkinCollectionItem* const item = m_ItemFactory->GetItem(index))
                item->Disconnect();
        }
        for (int index = count; index < have; ++index)
            m_ItemFactory->DestroyItem(index);
    }
    else
    {
        std::string const prefix = std::string(m_Identifier.GetString()) + "[";
        for (int index = have; index < count; ++index)
        {
            Containers::CNamedAttributes variables;
            variables.SetValue(m_ItemVariableName, (prefix + std::to_string(index) + "]").c_str());
            AddItemVariables(variables, index);
            m_ItemFactory->CreateItem(index, variables);
        }
    }
    m_ItemFactory->EndCountChange(count - have);
    m_CountChanged.Notify();
}
}
