#pragma once

#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// Two math objects of one kind joined by a function of x and y: the value is
// combine(func1, func2), func1 evaluated first. What a formula makes of a binary operator.
// One ownership mode covers all three members; the concrete classes give the value and the
// default operand.
// Thread: any for the value operations, Clone and SerializeTo; DeSerializeFrom and destruction
// need the owner's synchronisation.
//
// Object: IConstant, IFunction or IBinaryFunction (instantiated in TNFunctionsCombination.cpp).
template <class Object>
class TNFunctionsCombination : public virtual Object
{
public:
    // All three non-null; owned and deleted by the combination when ownership is 1.
    TNFunctionsCombination(Object* func1, Object* func2, IBinaryFunction* combineFunction, int ownership);
    ~TNFunctionsCombination() override;

    TNFunctionsCombination(TNFunctionsCombination const&) = delete;
    TNFunctionsCombination& operator=(TNFunctionsCombination const&) = delete;

    // "func1", "func2", "combineFunction", each a typed record; all are attempted.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // A record of the class of an owned member is read into it in place; other records make
    // new members. A member that cannot be read from a complete stream takes its default (the
    // operand default, or a new Average); an incremental stream keeps it. Afterwards the
    // combination owns its members. True when all three were read, otherwise the stream's
    // IsIncremental.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // A new default operand, owned by the caller.
    virtual Object* CreateDefaultFunction() const = 0;

    Object const* GetFunc1() const { return m_Func1; }
    Object const* GetFunc2() const { return m_Func2; }
    IBinaryFunction const* GetCombineFunction() const { return m_CombineFunction; }
    int GetOwnership() const { return m_Ownership; }

protected:
    Object* m_Func1;
    Object* m_Func2;
    IBinaryFunction* m_CombineFunction;
    int m_Ownership;
};

extern template class TNFunctionsCombination<IConstant>;
extern template class TNFunctionsCombination<IFunction>;
extern template class TNFunctionsCombination<IBinaryFunction>;
}
