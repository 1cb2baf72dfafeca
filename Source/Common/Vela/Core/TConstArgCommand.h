#pragma once

#include "Vela/Core/TIArgCommand.h"

namespace Vela::Core
{
// Runs a const member function of an object with the argument it is given. The object is
// not owned and must outlive the command.
template <class Target, class Argument>
class TConstArgCommand : public TIArgCommand<Argument>
{
public:
    using CTarget = Target;
    using CArgument = Argument;
    using CMember = void (Target::*)(Argument) const;

    TConstArgCommand(CMember member, Target const* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    void Execute(Argument argument) override { (m_Target->*m_Member)(argument); }

private:
    CMember m_Member;
    Target const* m_Target;
};
}
