#pragma once

namespace Vela::Core
{
// A command that answers a result (a success flag in every use so far).
template <class Result>
class TIReturnCommand
{
public:
    virtual Result Execute() = 0;
    virtual ~TIReturnCommand() = default;
};
}
