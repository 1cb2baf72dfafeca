#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

namespace Vela::Containers
{
// A resizable list of object references (functions, custom properties) kept as pointers to
// objects it does not own; they must outlive the list. New slots, and slots given up by a shrink,
// are empty and must be set before they are read. Indexes are not checked.
// Thread: one thread at a time.
template <class Object>
class TPointersValueVector : public IValueVector<Object const&>, public ICount
{
public:
    TPointersValueVector() = default;

    int GetCount() const override { return m_Objects.GetCount(); }

    Object const& GetValue(int index) const override { return *m_Objects.GetData()[index]; }

    void SetValue(int index, Object const& value) override { m_Objects.GetData()[index] = &value; }

    void SetCount(int count) override
    {
        for (int i = count; i < m_Objects.GetCount(); ++i)
            m_Objects.GetData()[i] = nullptr;
        m_Objects.SetCount(count, true);
    }

    TPointersValueVector(TPointersValueVector const&) = delete;
    TPointersValueVector& operator=(TPointersValueVector const&) = delete;

private:
    Vela::Core::TDynamicVector<Object const*, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>
        m_Objects;
};
}
