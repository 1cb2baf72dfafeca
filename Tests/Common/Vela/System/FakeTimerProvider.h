#pragma once

#include "Support/ThreadInvokerProbes.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <functional>
#include <list>
#include <map>
#include <utility>

// A timer provider that keeps no time: the test ticks a registration by hand, so timer
// behaviour is checked tick by tick. It keeps one registration per command and records every
// call, as the message loop does.
class CFakeTimerProvider : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override
    {
        ++addCalls;
        registrations[command] = periodMilliseconds;
    }

    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        ++removeCalls;
        registrations.erase(command);
        if (deleteCommand)
            delete command;
    }

    // The period of the only registration, or -1 when there is none (or several).
    int OnlyPeriod() const { return registrations.size() == 1 ? registrations.begin()->second : -1; }

    // Runs every registered command once (registrations made during the tick wait).
    void Tick()
    {
        std::map<Vela::Core::ICommand*, int> const snapshot = registrations;
        for (auto const& registration : snapshot)
        {
            if (registrations.count(registration.first) != 0)
                registration.first->Execute();
        }
    }

    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            Tick();
    }

    std::map<Vela::Core::ICommand*, int> registrations;
    int addCalls = 0;
    int removeCalls = 0;
};

// An invoker whose thread is the test's own: Invoke runs at once, posted commands wait until
// the test runs them, so a "blocked" invoker thread is one the test does not drain.
class CFakeThreadInvoker : public Vela::System::IThreadInvoker
{
public:
    ~CFakeThreadInvoker() override
    {
        for (auto const& posted : queue)
        {
            if (posted.second)
                delete posted.first;
        }
    }

    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        ++invokeCalls;
        return Vela::Testing::RunCommand(command, deleteAfter);
    }

    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        queue.emplace_back(command, deleteAfter);
        return true;
    }

    // Runs what is queued now and what those commands post meanwhile.
    void RunPosted()
    {
        while (!queue.empty())
        {
            std::pair<Vela::Core::ICommand*, bool> const posted = queue.front();
            queue.pop_front();
            Vela::Testing::RunCommand(posted.first, posted.second);
        }
    }

    std::list<std::pair<Vela::Core::ICommand*, bool>> queue;
    int invokeCalls = 0;
};

// A command made of a function; it can report its own deletion.
class CFunctionCommand : public Vela::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> body = {}, bool* deleted = nullptr)
        : m_Body(std::move(body))
        , m_Deleted(deleted)
    {
    }

    ~CFunctionCommand() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    void Execute() override
    {
        ++runs;
        if (m_Body)
            m_Body();
    }

    int runs = 0;

private:
    std::function<void()> m_Body;
    bool* m_Deleted;
};
