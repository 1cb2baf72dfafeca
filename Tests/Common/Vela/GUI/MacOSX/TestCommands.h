#pragma once

#include "Platform/Cocoa/RunLoop.h"
#include "Vela/Core/ICommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the invoker and timer provider tests share: a command that records its runs and its
// deletion, and a fake clock for the run loop with a fixture that installs it.
namespace Vela::GUI::Testing
{
class CRecordingCommand : public Vela::Core::ICommand
{
public:
    explicit CRecordingCommand(std::vector<std::string>* log = nullptr, char const* name = "")
        : m_Log(log)
        , m_Name(name)
    {
    }

    ~CRecordingCommand() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    void Execute() override
    {
        ++m_Runs;
        if (m_Log != nullptr)
            m_Log->push_back(m_Name);
        if (m_Hook)
            m_Hook();
    }

    std::atomic<int> m_Runs{0};
    std::vector<std::string>* m_Log;
    std::string m_Name;
    bool* m_Deleted = nullptr;
    std::function<void()> m_Hook;
};

inline std::atomic<std::uint64_t> g_FakeNanoseconds{1000000000};

inline std::uint64_t ReadFakeClock()
{
    return g_FakeNanoseconds.load();
}

inline void StepFakeClock(int milliseconds)
{
    g_FakeNanoseconds += static_cast<std::uint64_t>(milliseconds) * 1000000U;
}

// Run loops read the fake clock for the length of each test.
class CFakeClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Platform::Cocoa::SetTickSource(&ReadFakeClock); }

    void TearDown() override { Platform::Cocoa::SetTickSource(nullptr); }
};
}
