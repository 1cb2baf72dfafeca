#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "Vela/DataModel/Objects/CAxesInfoBase.h"

namespace Vela::DataModel::Objects
{
// A description of axes with a default function. Until it owns a default function (taken
// only from another description), its default is a constant at the value axis's default,
// made on demand and dropped whenever an axis changes, so it follows that default.
// Interface: the description's interface; it declares GetDefaultFunction() returning
//            Function const&.
// Function: the function type; provides Function* Clone() const, owned by the caller.
// Thread: one thread at a time (the thread that owns the model).
template <class Interface, class Function>
class TAxesInfo : public CAxesInfoBase, public virtual Interface
{
public:
    Function const& GetDefaultFunction() const override
    {
        if (m_DefaultFunction != nullptr)
            return *m_DefaultFunction;
        if (m_CachedDefault == nullptr)
            m_CachedDefault.reset(MakeConstantFunction(GetValueAxis().GetDefault()));
        return *m_CachedDefault;
    }

protected:
    TAxesInfo(std::size_t axisCount, char const* name, char const* comment)
        : CAxesInfoBase(axisCount, name, comment)
    {
    }

    // Copies of other's axes, given in order, and texts, and a clone of its default
    // function, which the copy then keeps.
    TAxesInfo(std::initializer_list<IConstParamInfo const*> axes, Interface const& other)
        : CAxesInfoBase(axes, other)
        , m_DefaultFunction(other.GetDefaultFunction().Clone())
    {
    }

    // Takes other's axes, given in order, its texts and a clone of its default function,
    // then notifies once. Copying from itself is safe.
    void CopyDescription(std::initializer_list<IConstParamInfo const*> axes, Interface const& other)
    {
        // The clone comes first: other may be this description, whose default function
        // (owned or cached) is released below.
        std::unique_ptr<Function> defaultFunction(other.GetDefaultFunction().Clone());
        CopyAxesAndTexts(axes, other);
        DropCachedDefault();
        m_DefaultFunction = std::move(defaultFunction);
        NotifyInfoChanged();
    }

    // A new function, owned by the caller, that answers value everywhere.
    virtual Function* MakeConstantFunction(double value) const = 0;

private:
    void OnAxesChanged() override { DropCachedDefault(); }

    void DropCachedDefault() { m_CachedDefault.reset(); }

    std::unique_ptr<Function> m_DefaultFunction;
    mutable std::unique_ptr<Function> m_CachedDefault;
};
}
