#pragma once

#include "Vela/Math/HeldMembers.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Vela::Math
{
// The readers of the items of a list of held math objects being read, one per item, each
// with the object it reads into: an item of the class of its object is read in place, any
// other is created. A reader refers to its slot, so slots live on the heap and never move;
// the vector reader adds them as it finds items. Lives for one read; the caller decides what
// becomes of the objects.
//
// Element: a math interface with a registry identifier in HeldMembers::kInterfaceGuid.
template <class Element>
class TTypedReaders
{
public:
    struct CSlot
    {
        explicit CSlot(Element* start)
            : object(start)
            , reader(&object)
        {
        }

        Element* object;
        Serialization::TRuntimeDeSerializer<Element, HeldMembers::kInterfaceGuid<Element>> reader;
    };

    int GetCount() const { return static_cast<int>(m_Slots.size()); }

    // New slots start without object; a dropped slot lets its object be, which is never one
    // that the read made: the list reader drops slots before it reads.
    void SetCount(int count, bool)
    {
        std::size_t const oldSize = m_Slots.size();
        m_Slots.resize(static_cast<std::size_t>(count));
        for (std::size_t i = oldSize; i < m_Slots.size(); ++i)
            m_Slots[i] = std::make_unique<CSlot>(nullptr);
    }

    // Slot i starts from start.
    void Add(Element* start) { m_Slots.push_back(std::make_unique<CSlot>(start)); }

    Element* GetObject(int index) const { return m_Slots[static_cast<std::size_t>(index)]->object; }

    // After a failed read: deletes every object that the read made, given the objects that
    // the slots started from.
    void DeleteCreated(Element const* const* starts, int startCount) const
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            Element* const made = GetObject(i);
            if (i >= startCount || made != starts[i])
                delete made;
        }
    }

    friend Serialization::IDeSerialize& ItemAt(TTypedReaders& readers, int index)
    {
        return readers.m_Slots[static_cast<std::size_t>(index)]->reader;
    }

private:
    std::vector<std::unique_ptr<CSlot>> m_Slots;
};
}
