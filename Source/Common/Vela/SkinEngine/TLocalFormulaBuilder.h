#pragma once

#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/SkinEngine/CFormulaNode.h"

#include <memory>

namespace Vela::SkinEngine
{
// The walk that turns a formula's syntax tree into a tree of math objects of one kind.
// Operators, numbers and truth values mean the same for every builder; names and calls
// are left to the hooks of the derived builders. Every object it makes owns its members,
// so deleting the root deletes the tree, and a failed branch deletes what it made.
// Builders are short-lived objects on their caller's stack, never deleted through this base.
// Thread: one thread at a time per builder; library functions enter a tree only as clones.
//
// Kind: the kind of object built, Math::IConstant, Math::IFunction or Math::IBinaryFunction;
//       TLocalFormulaBuilder.cpp instantiates the three.
template <class Kind>
class TLocalFormulaBuilder
{
public:
    // Parses text and walks its tree: null for a null text, a text with syntax errors or
    // a tree that the walk cannot build.
    std::unique_ptr<Kind> BuildFromText(char const* text);
    // A new object for the tree under node, or null.
    std::unique_ptr<Kind> BuildFromTree(CFormulaNode const& node);

protected:
    TLocalFormulaBuilder() = default;
    ~TLocalFormulaBuilder() = default;
    TLocalFormulaBuilder(TLocalFormulaBuilder const&) = default;
    TLocalFormulaBuilder& operator=(TLocalFormulaBuilder const&) = default;

    // The hooks. Only names differ between the plain builders; the other four hooks give
    // the standard meanings, which the parametrized builders may override.
    // A parameter node (one child: the name).
    virtual std::unique_ptr<Kind> ResolveName(CFormulaNode const& node) = 0;
    // A node with one operand, to which function applies.
    virtual std::unique_ptr<Kind> ApplyUnaryFunction(CFormulaNode const& node,
                                                     std::unique_ptr<Math::IFunction> function);
    // A call of a one-argument library function by its formula name ("sin", "sqrt"...).
    virtual std::unique_ptr<Kind> CallFunction1(CFormulaNode const& node);
    // "min" or "max" of two arguments.
    virtual std::unique_ptr<Kind> CallFunction2(CFormulaNode const& node);
    // No function of three arguments is defined, "if" included: always null.
    virtual std::unique_ptr<Kind> CallFunction3(CFormulaNode const& node);

    // The name under a parameter node: false unless the node has exactly one child with a text.
    static bool ReadParameterName(CFormulaNode const& node, Core::CCharString& name);
    // True when node calls a library function ("sin", "min"...) with that function's number
    // of arguments, which the library hooks build whenever the arguments build.
    static bool IsLibraryCall(CFormulaNode const& node);
    // "pi", or null for any other name.
    static std::unique_ptr<Kind> ResolveConstantName(Core::CCharString const& name);
    // The node's two children combined by combineFunction; both are walked, left first.
    std::unique_ptr<Kind> Combine(CFormulaNode const& node, std::unique_ptr<Math::IBinaryFunction> combineFunction);
    static std::unique_ptr<Kind> MakeNumber(double value);

private:
    std::unique_ptr<Kind> BuildNumber(CFormulaNode const& node);
    std::unique_ptr<Kind> BuildBoolean(CFormulaNode const& node);
    std::unique_ptr<Kind> BuildCall(CFormulaNode const& node);
};

extern template class TLocalFormulaBuilder<Math::IConstant>;
extern template class TLocalFormulaBuilder<Math::IFunction>;
extern template class TLocalFormulaBuilder<Math::IBinaryFunction>;
}
