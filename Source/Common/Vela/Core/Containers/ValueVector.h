#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

namespace Vela::Containers
{
// A resizable list of values kept in Storage objects: texts in CCharString (a slot never
// set reads as the empty text), shared items in RefCountItemPtr (each slot holds one
// reference, or none), plain values as themselves. Items survive growth; new slots hold
// what Storage's default constructor gives, also where the array did not move: slots given
// up by a shrink are emptied at once, so an old item neither reappears nor stays referenced.
// Indexes are not checked.
// Storage: default-constructible, assignable from Value and convertible to Value.
// Thread: one thread at a time.
template <class Value, class Storage>
class ValueVector : public IValueVector<Value>, public ICount
{
public:
    ValueVector() = default;

    ValueVector(ValueVector const& other) { CopyFrom(other); }

    ValueVector& operator=(ValueVector const& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    int GetCount() const override { return m_Values.GetCount(); }

    Value GetValue(int index) const override { return m_Values.GetData()[index]; }

    void SetValue(int index, Value value) override { m_Values.GetData()[index] = value; }

    // Gives memory back once the count falls well below the capacity.
    void SetCount(int count) override
    {
        for (int i = count; i < m_Values.GetCount(); ++i)
            m_Values.GetData()[i] = Storage();
        m_Values.SetCount(count, true);
    }

private:
    void CopyFrom(ValueVector const& other)
    {
        m_Values.SetCount(other.GetCount(), true);
        for (int i = 0; i < other.GetCount(); ++i)
            m_Values.GetData()[i] = other.m_Values.GetData()[i];
    }

    Vela::Core::TDynamicVector<Storage, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier> m_Values;
};
}
