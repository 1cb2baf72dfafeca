#pragma once

#include "Vela/Core/ICommand.h"

#include <atomic>
#include <functional>
#include <utility>

namespace Vela::Testing
{
// A command for commands that run on another thread: runs its body, counts its runs atomically
// and, when given a flag, raises it on its deletion.
class CCountingCommand : public Vela::Core::ICommand
{
public:
    explicit CCountingCommand(std::function<void()> body = {}, std::atomic<bool>* deleted = nullptr)
        : m_Body(std::move(body))
        , m_Deleted(deleted)
    {
    }
    ~CCountingCommand() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    void Execute() override
    {
        if (m_Body)
            m_Body();
        // Last: once a waiter sees the count, the command is no longer touched.
        ++runs;
    }

    std::atomic<int> runs{0};

private:
    std::function<void()> m_Body;
    std::atomic<bool>* m_Deleted;
};
}
