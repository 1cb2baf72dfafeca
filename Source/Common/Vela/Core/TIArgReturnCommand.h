#pragma once

namespace Vela::Core
{
// A command run with one argument that answers a result, such as an element handler that
// receives the element's attributes and reports whether it succeeded.
template <class Result, class Argument>
class TIArgReturnCommand
{
public:
    virtual Result Execute(Argument argument) = 0;
    virtual ~TIArgReturnCommand() = default;
};
}
