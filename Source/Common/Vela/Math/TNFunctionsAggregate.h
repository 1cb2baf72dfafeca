#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Math/IFunction.h"

#include <cstdint>

namespace Vela::Math
{
// A function made of an ordered list of functions (entries may be null): the base of the
// operations folded over the list and of the chain. The ownership mode decides whether the
// aggregate deletes its entries when they are replaced, dropped or destroyed.
// Thread: any for Evaluate, Clone and SerializeTo; everything that changes the list or the
// mode needs the owner's synchronisation.
//
// Element: the interface of the entries and of the aggregate itself; only IFunction is
//          instantiated (in TNFunctionsAggregate.cpp).
template <class Element>
class TNFunctionsAggregate : public virtual Element, public virtual Containers::ICount
{
public:
    // count null entries; the aggregate owns its entries when ownership is 1.
    TNFunctionsAggregate(int count, std::int32_t ownership);
    ~TNFunctionsAggregate() override;

    TNFunctionsAggregate& operator=(TNFunctionsAggregate const&) = delete;

    // "functions": "itemCount", then "item0", "item1"... each a typed record of its entry.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Replaces the list by the stored one; an item of the class of an owned entry is read into
    // it in place. Afterwards the aggregate owns its entries. A failed read deletes what it
    // made and, from a complete stream, empties the aggregate and answers false; an
    // incremental stream keeps the list and answers true. A negative count is a failed read.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    int GetCount() const override;
    // Entries dropped are deleted when owned; entries added are null. A negative count is
    // ignored.
    void SetCount(int count) override;

    // A new aggregate of the concrete class that owns clones of the entries.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    // Ignored for an index outside the list. The entry replaced is deleted when owned; the new
    // one is owned when the aggregate owns its entries.
    void SetFunction(int index, Element const* function);
    // Null for an index outside the list.
    Element const* GetFunction(int index) const;

    std::int32_t GetOwnership() const { return m_Ownership; }
    // Deletes nothing.
    void SetOwnership(std::int32_t ownership) { m_Ownership = ownership; }

protected:
    // Clones of the source's entries (null stays null), owned whatever the source's mode.
    TNFunctionsAggregate(TNFunctionsAggregate const& other);

    using CFunctions = Core::TDynamicVector<Element const*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    CFunctions m_Functions;
    std::int32_t m_Ownership;

private:
    bool IsOwning() const { return m_Ownership == 1; }
    // Deletes the owned entries and leaves the list empty.
    void Clear();
};

extern template class TNFunctionsAggregate<IFunction>;
}
