#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TIArgEventProvider.h"

#include <memory>
#include <utility>

namespace Vela::Core
{
// Keeps one command subscribed to one event for as long as the subscription lives, the way
// CAutoLock keeps a lock: the owner never pairs AddCommand with a RemoveCommand of its own.
// Declare it after the command it calls, so that it ends first. The provider may die first
// (a member declared after it, an object freed elsewhere): the subscription then only forgets
// it. Provider: IEventProvider or TIArgEventProvider<Argument>, with AddCommand,
// RemoveCommand and GetLifetime; Command: the matching ICommand or TIArgCommand<Argument>.
// Neither is owned.
// Thread: the provider's (any for CMTEventProvider); built, moved and ended on one thread.
template <class Provider, class Command>
class TSubscription
{
public:
    TSubscription() = default;

    // A null provider or command subscribes nothing.
    TSubscription(Provider* provider, Command* command) { Subscribe(provider, command); }

    // Removes every record of the command, including any the owner added itself.
    ~TSubscription() { Reset(); }

    // The moved-from subscription is left empty: ending it removes nothing.
    TSubscription(TSubscription&& other) noexcept
        : m_Provider(std::move(other.m_Provider))
        , m_Command(std::exchange(other.m_Command, nullptr))
    {
    }

    // Built before the old one ends: to subscribe the same command to the same provider
    // again, use Subscribe, which ends the old one first.
    TSubscription& operator=(TSubscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Provider = std::move(other.m_Provider);
            m_Command = std::exchange(other.m_Command, nullptr);
        }
        return *this;
    }

    // Ends the current subscription, then subscribes command to provider (nothing when either
    // is null). The removal takes every record of the old command, so it comes first.
    void Subscribe(Provider* provider, Command* command)
    {
        Reset();
        if (provider == nullptr || command == nullptr)
            return;
        provider->AddCommand(command);
        m_Provider = provider->GetLifetime();
        m_Command = command;
    }

    // Ends the subscription now; the destructor then does nothing. Safe from inside a
    // notification of the same provider, the command's own included.
    void Reset()
    {
        Command* const command = std::exchange(m_Command, nullptr);
        std::shared_ptr<Provider> const provider = std::exchange(m_Provider, {}).lock();
        if (provider != nullptr)
            provider->RemoveCommand(command);
    }

    TSubscription(TSubscription const&) = delete;
    TSubscription& operator=(TSubscription const&) = delete;

private:
    // Expires with the provider; it never keeps the provider alive.
    std::weak_ptr<Provider> m_Provider;
    Command* m_Command = nullptr;
};

using CSubscription = TSubscription<IEventProvider, ICommand>;
template <class Argument>
using TArgSubscription = TSubscription<TIArgEventProvider<Argument>, TIArgCommand<Argument>>;

extern template class TSubscription<IEventProvider, ICommand>;
}
