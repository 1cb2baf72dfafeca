#pragma once

namespace Vela::SkinEngine::Testing
{
// What a formula is built into: a constant, a function of x, or a function of x and y.
enum class EKind
{
    Constant,
    Function,
    Binary,
};
}
