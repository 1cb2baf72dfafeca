#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/IThreadInvoker.h"

#include <atomic>
#include <memory>
#include <utility>

namespace Vela::System
{
// Tells calls posted to another thread whether the object that posted them still lives: the
// object holds the token and revokes it before it dies, and each posted call keeps a watch on
// it. A call that already runs when the token is revoked on another thread still finishes, so
// a call must not need its poster's members once it runs (copy what it needs into the call).
// Thread: any; no lock.
class CLivenessToken
{
public:
    using CWatch = std::shared_ptr<std::atomic<bool> const>;

    CLivenessToken();
    // Revokes.
    ~CLivenessToken();

    // From now on every watch reads dead. Watches handed out later read dead too.
    void Revoke();
    bool IsAlive() const;
    CWatch Watch() const;
    static bool IsAlive(CWatch const& watch);

    CLivenessToken(CLivenessToken const&) = delete;
    CLivenessToken& operator=(CLivenessToken const&) = delete;

private:
    std::shared_ptr<std::atomic<bool>> m_Alive;
};

// A member-function call for an invoker (posted with delete-after) that runs only while the
// token it watches is alive; otherwise it does nothing.
// Thread: the invoker's thread runs it.
template <class Target>
class TGuardedCommand : public Vela::Core::ICommand
{
public:
    TGuardedCommand(CLivenessToken::CWatch watch, Vela::Core::TCommand<Target> const& command)
        : m_Watch(std::move(watch))
        , m_Command(command)
    {
    }

    void Execute() override
    {
        if (CLivenessToken::IsAlive(m_Watch))
            m_Command.Execute();
    }

private:
    CLivenessToken::CWatch m_Watch;
    Vela::Core::TCommand<Target> m_Command;
};

// Posts the target's member to the invoker as a guarded call: it does nothing once the token is
// revoked. False when the invoker takes no call.
template <class Target>
bool PostGuarded(IThreadInvoker& invoker, CLivenessToken const& liveness, Target& target, void (Target::*member)())
{
    return invoker.Post(
        new TGuardedCommand<Target>(liveness.Watch(), Vela::Core::TCommand<Target>(member, &target)), true);
}
}
