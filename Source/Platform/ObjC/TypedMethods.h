#pragma once

#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypeEncoding.h"

#include <initializer_list>

namespace Platform::ObjC
{
// Adds a method to a class being built, its encoding derived from the implementation's
// signature. False when the run-time refuses it.
// Thread: the thread building the class.
template <typename Result, typename... Arguments>
bool AddTypedMethod(Class* runtimeClass, Selector selector, Result (*implementation)(Object*, Selector, Arguments...))
{
    return AddMethod(runtimeClass, selector, reinterpret_cast<Implementation>(implementation),
                     TMethodEncoding<Result, Arguments...>::kText);
}

// One row of a class's method table: the selector's name and an implementation, whose
// encoding follows from its signature.
struct TypedMethod
{
    template <typename Result, typename... Arguments>
    TypedMethod(char const* name, Result (*implementation)(Object*, Selector, Arguments...))
        : m_Name(name)
        , m_Implementation(reinterpret_cast<Implementation>(implementation))
        , m_Encoding(TMethodEncoding<Result, Arguments...>::kText)
    {
    }

    char const* m_Name = nullptr;
    Implementation m_Implementation = nullptr;
    char const* m_Encoding = nullptr;
};

// Adds the methods to a class being built, in their order: of two with one selector the
// first is kept, so a refusal is expected and ignored (a class's own methods come before the
// ones it shares with others).
// Thread: the thread building the class.
inline void AddTypedMethods(Class* runtimeClass, std::initializer_list<TypedMethod> methods)
{
    for (TypedMethod const& method : methods)
        AddMethod(runtimeClass, RegisterSelector(method.m_Name), method.m_Implementation, method.m_Encoding);
}
}
