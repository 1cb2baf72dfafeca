#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::Core
{
// Runs a member function of an object, with virtual dispatch when the member is virtual.
// The object is not owned and not checked: it must outlive the command, or the command must
// be unsubscribed first.
template <class Target>
class TCommand : public ICommand
{
public:
    using CMember = void (Target::*)();

    TCommand(CMember member, Target* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    void Execute() override { (m_Target->*m_Member)(); }

private:
    CMember m_Member;
    Target* m_Target;
};
}
