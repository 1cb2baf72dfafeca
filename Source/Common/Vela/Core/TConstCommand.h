#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::Core
{
// Runs a const member function of an object (a provider's Notify, for instance). The object
// is not owned and must outlive the command.
template <class Target>
class TConstCommand : public ICommand
{
public:
    using CMember = void (Target::*)() const;

    TConstCommand(CMember member, Target const* target)
        : m_Member(member)
        , m_Target(target)
    {
    }

    void Execute() override { (m_Target->*m_Member)(); }

private:
    CMember m_Member;
    Target const* m_Target;
};
}
