#pragma once

#include "Vela/Core/TIReturnCommand.h"

namespace Vela::Core
{
// Runs a member function of an object and answers its result. The object is not owned and
// must outlive the command.
template <class Target, class Result>
class TReturnCommand : public TIReturnCommand<Result>
{
public:
    using CMember = Result (Target::*)();

    TReturnCommand(CMember member, Target* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    Result Execute() override { return (m_Target->*m_Member)(); }

private:
    CMember m_Member;
    Target* m_Target;
};
}
