#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEventProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Listens to event providers and logs each notification as a tag, optionally followed by
// what the describer says about the state at that moment. Unsubscribes everything when it
// goes, so it must be declared after the objects it listens to.
class CEventLog
{
public:
    using CDescriber = std::function<std::string()>;

    ~CEventLog() { StopListening(); }

    void StopListening()
    {
        for (CSubscription& subscription : m_Subscriptions)
            subscription.provider->RemoveCommand(subscription.command.get());
        m_Subscriptions.clear();
    }

    void Listen(Vela::Core::IEventProvider& provider, std::string tag, CDescriber describe = CDescriber())
    {
        m_Subscriptions.push_back(
            CSubscription{&provider, std::make_unique<CCommand>(m_Entries, std::move(tag), std::move(describe))});
        provider.AddCommand(m_Subscriptions.back().command.get());
    }

    std::vector<std::string> const& GetEntries() const { return m_Entries; }
    void Clear() { m_Entries.clear(); }

private:
    class CCommand : public Vela::Core::ICommand
    {
    public:
        CCommand(std::vector<std::string>& entries, std::string tag, CDescriber describe)
            : m_Entries(entries)
            , m_Tag(std::move(tag))
            , m_Describe(std::move(describe))
        {
        }
        void Execute() override { m_Entries.push_back(m_Describe ? m_Tag + " " + m_Describe() : m_Tag); }

    private:
        std::vector<std::string>& m_Entries;
        std::string m_Tag;
        CDescriber m_Describe;
    };

    struct CSubscription
    {
        Vela::Core::IEventProvider* provider;
        std::unique_ptr<CCommand> command;
    };

    std::vector<std::string> m_Entries;
    std::vector<CSubscription> m_Subscriptions;
};
