#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// A constant whose value is function(constFunction): what a formula makes of a function
// applied to a constant expression. Each member has its own owned flag.
// Thread: any for GetValue, Clone and SerializeTo; DeSerializeFrom needs the owner's
// synchronisation.
class CConstantComposition : public virtual IConstant
{
public:
    // The factory's: owned clone of Identity of an owned constant 0.
    CConstantComposition();
    // Both members as passed, owned when ownership is 1. The value operations need both.
    CConstantComposition(IFunction const* function, IConstant const* constFunction, int ownership);

    // "function", then "constFunction", each a typed record; both are attempted.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    double GetValue() const override;
    // Owns clones of both members.
    IConstant* Clone() const override;
    // A member that cannot be read from a complete stream takes its default (the shared
    // Identity, borrowed; a new constant 0, owned) and the other is still read. False when
    // either member was not read, whatever the stream.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    IFunction const* GetFunction() const { return m_Function.GetPointer(); }
    IConstant const* GetConstFunction() const { return m_ConstFunction.GetPointer(); }

private:
    CConstantComposition(CConstantComposition const& other) = default;
    CConstantComposition& operator=(CConstantComposition const&) = delete;

    Core::TOwnershipWithClone<IFunction const> m_Function;
    Core::TOwnershipWithClone<IConstant const> m_ConstFunction;
};
}
