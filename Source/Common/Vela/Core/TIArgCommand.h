#pragma once

namespace Vela::Core
{
// A command that is run with one argument.
template <class Argument>
class TIArgCommand
{
public:
    virtual void Execute(Argument argument) = 0;
    virtual ~TIArgCommand() = default;
};
}
