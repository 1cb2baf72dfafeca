#include "Vela/Math/TNFunctionsCombination.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"

namespace Vela::Math
{
namespace
{
// Reads the record under key into candidate (in place when it is an object of the stored
// class); one that cannot be read from a complete stream leaves a default there.
template <class Member, class MakeDefault>
bool ReadCandidate(Serialization::IReadDataStream const& stream, char const* key, Member*& candidate,
                   MakeDefault makeDefault)
{
    Serialization::TRuntimeDeSerializer<Member, HeldMembers::kInterfaceGuid<Member>> reader(&candidate);
    bool const read = stream.ReadObject(key, reader);
    if (!read && !stream.IsIncremental())
        candidate = makeDefault();
    return read;
}

// Installs what was read. A null candidate (a record marked null) keeps an owned member; a
// borrowed one must not stay, since the combination owns its members after a read.
template <class Member, class MakeDefault>
void Adopt(Member*& member, Member* candidate, bool owning, MakeDefault makeDefault)
{
    if (candidate == nullptr)
    {
        if (owning)
            return;
        candidate = makeDefault();
    }
    if (owning && member != candidate)
        delete member;
    member = candidate;
}

IBinaryFunction* NewAverage()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone();
}
}

template <class Object>
TNFunctionsCombination<Object>::TNFunctionsCombination(Object* func1, Object* func2, IBinaryFunction* combineFunction,
                                                       int ownership)
    : m_Func1(func1)
    , m_Func2(func2)
    , m_CombineFunction(combineFunction)
    , m_Ownership(ownership)
{
}

template <class Object>
TNFunctionsCombination<Object>::~TNFunctionsCombination()
{
    if (m_Ownership != 1)
        return;
    delete m_Func1;
    delete m_Func2;
    delete m_CombineFunction;
}

template <class Object>
bool TNFunctionsCombination<Object>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool const func1 = HeldMembers::Write(stream, "func1", m_Func1);
    bool const func2 = HeldMembers::Write(stream, "func2", m_Func2);
    bool const combineFunction = HeldMembers::Write(stream, "combineFunction", m_CombineFunction);
    return func1 && func2 && combineFunction;
}

template <class Object>
bool TNFunctionsCombination<Object>::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    if (m_Ownership != 1 && incremental)
    {
        // An incremental read updates private copies, never the borrowed objects.
        m_Func1 = m_Func1->Clone();
        m_Func2 = m_Func2->Clone();
        m_CombineFunction = m_CombineFunction->Clone();
        m_Ownership = 1;
    }
    bool const owning = m_Ownership == 1;
    Object* candidate1 = owning ? m_Func1 : nullptr;
    Object* candidate2 = owning ? m_Func2 : nullptr;
    IBinaryFunction* candidate3 = owning ? m_CombineFunction : nullptr;

    auto const makeOperand = [this] { return CreateDefaultFunction(); };
    bool const read1 = ReadCandidate(stream, "func1", candidate1, makeOperand);
    bool const read2 = ReadCandidate(stream, "func2", candidate2, makeOperand);
    bool const read3 = ReadCandidate(stream, "combineFunction", candidate3, NewAverage);

    Adopt(m_Func1, candidate1, owning, makeOperand);
    Adopt(m_Func2, candidate2, owning, makeOperand);
    Adopt(m_CombineFunction, candidate3, owning, NewAverage);
    m_Ownership = 1;
    return (read1 && read2 && read3) || incremental;
}

template class TNFunctionsCombination<IConstant>;
template class TNFunctionsCombination<IFunction>;
template class TNFunctionsCombination<IBinaryFunction>;
}
