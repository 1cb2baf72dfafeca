#pragma once

#include <initializer_list>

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
    ~TAxesInfo() override
    {
        delete m_CachedDefault;
        delete m_DefaultFunction;
    }

    Function const& GetDefaultFunction() const override
    {
        if (m_DefaultFunction != nullptr)
            return *m_DefaultFunction;
        if (m_CachedDefault == nullptr)
            m_CachedDefault = MakeConstantFunction(GetValueAxis().GetDefault());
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
        Function* const defaultFunction = other.GetDefaultFunction().Clone();
        CopyAxesAndTexts(axes, other);
        DropCachedDefault();
        delete m_DefaultFunction;
        m_DefaultFunction = defaultFunction;
        NotifyInfoChanged();
    }

    // A new function, owned by the caller, that answers value everywhere.
    virtual Function* MakeConstantFunction(double value) const = 0;

private:
    void OnAxesChanged() override
    {
        DropCachedDefault();
    }

    void DropCachedDefault()
    {
        delete m_CachedDefault;
        m_CachedDefault = nullptr;
    }

    Function* m_DefaultFunction = nullptr;
    mutable Function* m_CachedDefault = nullptr;
};
}
