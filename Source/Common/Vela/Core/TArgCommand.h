#pragma once

#include "Vela/Core/TIArgCommand.h"

#include <type_traits>

namespace Vela::Core
{
// Runs a member function of an object with the argument it is given; for a const Target, a
// const member function (TConstArgCommand). The object is not owned and must outlive the
// command.
template <class Target, class Argument>
class TArgCommand : public TIArgCommand<Argument>
{
public:
    using CTarget = Target;
    using CArgument = Argument;
    using CMember = std::conditional_t<std::is_const_v<Target>, void (std::remove_const_t<Target>::*)(Argument) const,
                                       void (std::remove_const_t<Target>::*)(Argument)>;

    TArgCommand(CMember member, Target* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    void Execute(Argument argument) override { (m_Target->*m_Member)(argument); }

private:
    CMember m_Member;
    Target* m_Target;
};
}
