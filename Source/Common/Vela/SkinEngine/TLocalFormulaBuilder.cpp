/*
 * Turns the syntax tree of a formula into math objects of one kind: constants, functions of one
 * variable or functions of two. BuildFromText parses, then BuildFromTree picks a case by token
 * type and recurses through ApplyUnaryFunction and Combine, which build the operands before they
 * wrap them. The overloads of MakeNumberOf, MakeCombination and MakeApplication choose the class
 * that fits the kind, so the tree walk is written once. A null from one node passes up through its
 * callers, so a formula is built whole or not at all. The meaning of names is left to the derived
 * builder's ResolveName.
 */
#include "Vela/SkinEngine/TLocalFormulaBuilder.h"

#include "Vela/Math/CBinaryFunctionComposition.h"
#include "Vela/Math/CBinaryFunctionsCombination.h"
#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantComposition.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CConstantsCombination.h"
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/CFunctionsComposition.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/SkinEngine/CFormulaParse.h"

// Last: the generated token types are macros with plain names (PLUS, NOT, IDENT...).
#include "FormulaParser.h"

namespace Vela::SkinEngine
{
namespace
{
namespace FL = Math::FunctionsLibrary;

// Holders given 1 own their members and delete them with themselves.
int const kOwning = 1;
// The double nearest to pi.
double const kPi = 3.141592653589793;

// The holders built below delete their members, so a shared library instance must be copied before
// it goes into one.
std::unique_ptr<Math::IFunction> CloneOf(Math::IFunction const* shared)
{
    return std::unique_ptr<Math::IFunction>(shared->Clone());
}

template <double (*Function)(double, double)>
std::unique_ptr<Math::IBinaryFunction> CloneOf()
{
    return std::unique_ptr<Math::IBinaryFunction>(Math::TBinaryFunction<Function>::GetInstance()->Clone());
}

// An empty tag that carries the kind as an argument type: overloads cannot differ by return type
// alone, and the double given to MakeNumberOf says nothing of the kind.
template <class Kind>
struct TKind
{
};

std::unique_ptr<Math::IConstant> MakeNumberOf(double value, TKind<Math::IConstant>)
{
    return std::make_unique<Math::CConstant>(value);
}

std::unique_ptr<Math::IFunction> MakeNumberOf(double value, TKind<Math::IFunction>)
{
    return std::make_unique<Math::CConstantFunction>(value);
}

std::unique_ptr<Math::IBinaryFunction> MakeNumberOf(double value, TKind<Math::IBinaryFunction>)
{
    return std::make_unique<Math::CConstantBinaryFunction>(value);
}

// The holder takes raw pointers, so each unique_ptr gives its object up; kOwning makes the holder
// delete all three.
std::unique_ptr<Math::IConstant> MakeCombination(std::unique_ptr<Math::IConstant> left,
                                                 std::unique_ptr<Math::IConstant> right,
                                                 std::unique_ptr<Math::IBinaryFunction> combineFunction)
{
    return std::make_unique<Math::CConstantsCombination>(left.release(), right.release(), combineFunction.release(),
                                                         kOwning);
}

std::unique_ptr<Math::IFunction> MakeCombination(std::unique_ptr<Math::IFunction> left,
                                                 std::unique_ptr<Math::IFunction> right,
                                                 std::unique_ptr<Math::IBinaryFunction> combineFunction)
{
    return std::make_unique<Math::CFunctionsCombination>(left.release(), right.release(), combineFunction.release(),
                                                         kOwning);
}

std::unique_ptr<Math::IBinaryFunction> MakeCombination(std::unique_ptr<Math::IBinaryFunction> left,
                                                       std::unique_ptr<Math::IBinaryFunction> right,
                                                       std::unique_ptr<Math::IBinaryFunction> combineFunction)
{
    return std::make_unique<Math::CBinaryFunctionsCombination>(left.release(), right.release(),
                                                               combineFunction.release(), kOwning);
}

// The operand's type selects the overload and with it the kind of the result: for sqrt(4) the
// operand is the constant 4, and the whole is a constant again.
std::unique_ptr<Math::IConstant> MakeApplication(std::unique_ptr<Math::IFunction> function,
                                                 std::unique_ptr<Math::IConstant> operand)
{
    return std::make_unique<Math::CConstantComposition>(function.release(), operand.release(), kOwning);
}

// The chain applies its entries in list order: the operand first, then the function.
std::unique_ptr<Math::IFunction> MakeApplication(std::unique_ptr<Math::IFunction> function,
                                                 std::unique_ptr<Math::IFunction> operand)
{
    // For sqrt(abs(x)), entry 0 is the chain for abs(x) and entry 1 the square root; swapped, the
    // chain would compute abs(sqrt(x)).
    auto chain = std::make_unique<Math::CFunctionsComposition>(2, kOwning);
    chain->SetFunction(0, operand.release());
    chain->SetFunction(1, function.release());
    return chain;
}

std::unique_ptr<Math::IBinaryFunction> MakeApplication(std::unique_ptr<Math::IFunction> function,
                                                       std::unique_ptr<Math::IBinaryFunction> operand)
{
    return std::make_unique<Math::CBinaryFunctionComposition>(function.release(), operand.release(), kOwning);
}

struct NamedFunction
{
    char const* name;
    // Returns the shared instance, which must be cloned before a holder may own it.
    Math::IFunction* (*getInstance)();
};

// The library functions of one variable that formulas can call by name.
NamedFunction const kUnaryNames[] = {
    {"exp", &Math::TFunction<&FL::Exp>::GetInstance},   {"log", &Math::TFunction<&FL::Log>::GetInstance},
    {"cosh", &Math::TFunction<&FL::Cosh>::GetInstance}, {"sinh", &Math::TFunction<&FL::Sinh>::GetInstance},
    {"tanh", &Math::TFunction<&FL::Tanh>::GetInstance}, {"sqrt", &Math::TFunction<&FL::SquareRoot>::GetInstance},
    {"cos", &Math::TFunction<&FL::Cos>::GetInstance},   {"sin", &Math::TFunction<&FL::Sin>::GetInstance},
    {"tan", &Math::TFunction<&FL::Tan>::GetInstance},   {"floor", &Math::TFunction<&FL::Floor>::GetInstance},
    {"ceil", &Math::TFunction<&FL::Ceil>::GetInstance}, {"round", &Math::TFunction<&FL::Round>::GetInstance},
    {"abs", &Math::TFunction<&FL::Abs>::GetInstance},
};

// The library function of one variable called name, or null.
Math::IFunction const* FindUnaryFunction(Core::CCharString const& name)
{
    for (NamedFunction const& entry : kUnaryNames)
    {
        if (name == entry.name)
            return entry.getInstance();
    }
    return nullptr;
}

// The function for an operator's token type, or null for any other type; BuildFromTree relies on
// that null to refuse the nodes that it has no case for.
std::unique_ptr<Math::IBinaryFunction> CloneOperator(int type)
{
    switch (type)
    {
    case OR:
        return CloneOf<&FL::Or>();
    case AND:
        return CloneOf<&FL::And>();
    case EQUALS:
        return CloneOf<&FL::Equality>();
    case NOTEQUALS:
        return CloneOf<&FL::NotEqual>();
    case LTH:
        return CloneOf<&FL::LowerThan>();
    case LTEQ:
        return CloneOf<&FL::LowerThanEqual>();
    case GT:
        return CloneOf<&FL::GreaterThan>();
    case GTEQ:
        return CloneOf<&FL::GreaterThanEqual>();
    case PLUS:
        return CloneOf<&FL::Sum>();
    // The operator between two operands; a sign before a single operand comes as NEGATE and is
    // handled in BuildFromTree.
    case MINUS:
        return CloneOf<&FL::Difference>();
    case MULT:
        return CloneOf<&FL::Product>();
    case DIV:
        return CloneOf<&FL::Division>();
    case MOD:
        return CloneOf<&FL::Modulo>();
    case POW:
        return CloneOf<&FL::Power>();
    default:
        return nullptr;
    }
}
}

template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::BuildFromText(char const* text)
{
    // Must live until the build ends, since the nodes handed down are views of its tree.
    CFormulaParse const parse(text);
    // Needed before GetTree, as there may be no tree otherwise. It also bounds the recursion
    // below: a formula's tree has at most kMaxTreeDepth (256) levels.
    if (!parse.IsFormula())
        return nullptr;
    return BuildFromTree(parse.GetTree());
}

// Recurses once per tree level. For 2 * sin(x), MULT combines the INTEGER 2 with the IDENT node
// sin, whose one child is the PARAM node for x.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::BuildFromTree(CFormulaNode const& node)
{
    int const type = node.GetType();
    switch (type)
    {
    case PARAM:
        // Only a bare name goes to the derived builder; the name of a called function comes as
        // IDENT and is looked up in the library instead.
        return ResolveName(node);
    case NEGATE:
        return ApplyUnaryFunction(node, CloneOf(Math::TFunction<&FL::Negate>::GetInstance()));
    case NOT:
        return ApplyUnaryFunction(node, CloneOf(Math::TFunction<&FL::Not>::GetInstance()));
    case INTEGER:
    case FLOAT:
        return BuildNumber(node);
    case BOOLEAN:
        return BuildBoolean(node);
    case IDENT:
        return BuildCall(node);
    default:
        // Strings, dates and anything else build nothing.
        if (std::unique_ptr<Math::IBinaryFunction> combineFunction = CloneOperator(type))
            return Combine(node, std::move(combineFunction));
        return nullptr;
    }
}

// The name is the text of the node's only child, not of the node itself. On false, name is either
// untouched (wrong child count) or empty.
template <class Kind>
bool TLocalFormulaBuilder<Kind>::ReadParameterName(CFormulaNode const& node, Core::CCharString& name)
{
    if (node.GetChildCount() != 1)
        return false;
    name = node.GetChild(0).GetText();
    return name.GetLength() > 0;
}

// Tells without building anything whether BuildCall would find a function for this name and
// argument count: abs with one argument and min with two pass, min with one does not. The
// arguments are not examined, so true does not promise that the call builds. The names min and max
// stand here and in CallFunction2, and both places must agree.
template <class Kind>
bool TLocalFormulaBuilder<Kind>::IsLibraryCall(CFormulaNode const& node)
{
    Core::CCharString const name = node.GetText();
    switch (node.GetChildCount())
    {
    case 1:
        return FindUnaryFunction(name) != nullptr;
    case 2:
        return name == "min" || name == "max";
    default:
        return false;
    }
}

// Null means only that the name is no constant, so a builder with variables goes on to compare it
// with theirs.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::ResolveConstantName(Core::CCharString const& name)
{
    if (name == "pi")
        return MakeNumber(kPi);
    return nullptr;
}

// Serves NEGATE, NOT and the named calls alike. It takes function over even when it fails: the
// parameter then frees it on return.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::ApplyUnaryFunction(CFormulaNode const& node,
                                                                     std::unique_ptr<Math::IFunction> function)
{
    if (node.GetChildCount() != 1)
        return nullptr;
    std::unique_ptr<Kind> operand = BuildFromTree(node.GetChild(0));
    if (operand == nullptr)
        return nullptr;
    return MakeApplication(std::move(function), std::move(operand));
}

// The node's own text is the function's name and its child the argument: sqrt(9) finds SquareRoot
// and applies it to the constant 9.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::CallFunction1(CFormulaNode const& node)
{
    if (node.GetChildCount() != 1)
        return nullptr;
    Math::IFunction const* const function = FindUnaryFunction(node.GetText());
    if (function == nullptr)
        return nullptr;
    return ApplyUnaryFunction(node, CloneOf(function));
}

// Both functions become combinations, just like operators: max(2, 5) takes the path of 2 + 5 with
// Max in place of Sum, and gives 5.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::CallFunction2(CFormulaNode const& node)
{
    if (node.GetChildCount() != 2)
        return nullptr;
    Core::CCharString const name = node.GetText();
    if (name == "min")
        return Combine(node, CloneOf<&FL::Min>());
    if (name == "max")
        return Combine(node, CloneOf<&FL::Max>());
    return nullptr;
}

template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::CallFunction3(CFormulaNode const&)
{
    return nullptr;
}

template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::Combine(CFormulaNode const& node,
                                                          std::unique_ptr<Math::IBinaryFunction> combineFunction)
{
    if (node.GetChildCount() != 2)
        return nullptr;
    // Child 0 becomes the first argument of the function and child 1 the second, which matters
    // where order counts: 7 - 2 is Difference of 7 and 2, not of 2 and 7.
    std::unique_ptr<Kind> left = BuildFromTree(node.GetChild(0));
    std::unique_ptr<Kind> right = BuildFromTree(node.GetChild(1));
    // When one side builds nothing, the other side and combineFunction are freed on return, so no
    // combination ever holds a null operand.
    if (left == nullptr || right == nullptr)
        return nullptr;
    return MakeCombination(std::move(left), std::move(right), std::move(combineFunction));
}

// Numbers, truth values and pi all become objects of the kind here.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::MakeNumber(double value)
{
    return MakeNumberOf(value, TKind<Kind>());
}

// INTEGER and FLOAT both become doubles, so 7 / 2 hands 7.0 and 2.0 to Division, and integers
// beyond 2^53 may be rounded.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::BuildNumber(CFormulaNode const& node)
{
    // The longest decimal prefix, read in the "C" locale whatever the process's.
    double value = 0.0;
    if (!node.GetText().ToDouble(value))
        return nullptr;
    return MakeNumber(value);
}

// Truth values are plain numbers in each kind, so they can stand wherever a number can, as an
// operand or an argument.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::BuildBoolean(CFormulaNode const& node)
{
    Core::CCharString const text = node.GetText();
    if (text == "true")
        return MakeNumber(1.0);
    if (text == "false")
        return MakeNumber(0.0);
    return nullptr;
}

// The child count is the argument count and is settled before the name: min(1) is looked up among
// the functions of one variable, is not found there, and builds nothing.
template <class Kind>
std::unique_ptr<Kind> TLocalFormulaBuilder<Kind>::BuildCall(CFormulaNode const& node)
{
    switch (node.GetChildCount())
    {
    case 1:
        return CallFunction1(node);
    case 2:
        return CallFunction2(node);
    case 3:
        return CallFunction3(node);
    default:
        return nullptr;
    }
}

// The members are defined in this source file, so other files can link only the kinds instantiated
// here. A further kind needs a line here and its own overloads of MakeNumberOf, MakeCombination
// and MakeApplication.
template class TLocalFormulaBuilder<Math::IConstant>;
template class TLocalFormulaBuilder<Math::IFunction>;
template class TLocalFormulaBuilder<Math::IBinaryFunction>;
}
