#pragma once

#include "Vela/Core/TIArgReturnCommand.h"

namespace Vela::Core
{
// Runs a member function of an object with the argument it is given and answers its result.
// The object is not owned and must outlive the command.
template <class Target, class Result, class Argument>
class TArgReturnCommand : public TIArgReturnCommand<Result, Argument>
{
public:
    using CMember = Result (Target::*)(Argument);

    TArgReturnCommand(CMember member, Target* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    Result Execute(Argument argument) override { return (m_Target->*m_Member)(argument); }

private:
    CMember m_Member;
    Target* m_Target;
};
}
