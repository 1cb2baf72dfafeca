#include "Vela/DataModel/TCaptureObjectTimerProxy.h"

#include "Objects/FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/System/CMTEventProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using CStringProxy = Vela::DataModel::TCaptureObjectTimerProxy<char const*, Vela::DataModel::Objects::IConstStringInfo>;

// A text factory shared between threads, as the engine's are: its value under a lock, its
// events thread-safe.
class CLockedTextFactory
    : public Vela::DataModel::TICaptureObjectFactory<char const*, Vela::DataModel::Objects::IConstStringInfo>
{
public:
    char* CreateValue() const override
    {
        std::lock_guard<std::mutex> const lock(m_Mutex);
        return Vela::Core::TOwnedValueTraits<char const*>::MakeCopy(m_Text.c_str());
    }
    void SetValue(char const* text) override
    {
        {
            std::lock_guard<std::mutex> const lock(m_Mutex);
            m_Text = text;
        }
        m_ValueChanged.Notify();
    }
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_Began; }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Ended; }
    bool IsCaptured() const override { return m_Captured.load(); }
    void BeginCapture() override
    {
        m_Captured.store(true);
        m_Began.Notify();
    }
    void EndCapture() override
    {
        m_Captured.store(false);
        m_Ended.Notify();
    }
    Vela::DataModel::Objects::IConstStringInfo const& GetInfo() const override { return m_Info; }
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }

private:
    mutable std::mutex m_Mutex;
    std::string m_Text = "0";
    Vela::System::CMTEventProvider m_ValueChanged;
    Vela::System::CMTEventProvider m_Began;
    Vela::System::CMTEventProvider m_Ended;
    std::atomic<bool> m_Captured{false};
    Vela::DataModel::Objects::CStringInfo m_Info;
};

// Reads the held text at every notification, on whichever thread publishes it.
class CTextReader : public Vela::Core::INotify
{
public:
    explicit CTextReader(CStringProxy& proxy)
        : m_Proxy(proxy)
    {
    }
    void OnNotify() override
    {
        checksum += std::atoi(m_Proxy.GetValue());
        ++count;
    }

    CStringProxy& m_Proxy;
    long checksum = 0;
    int count = 0;
};

// The source changes on one thread, the timer ticks on another and the GUI writes on a
// third: the copies the proxy holds are replaced under its lock, never freed twice, and the
// listeners read them safely.
TEST(TCaptureObjectTimerProxyThreadsTest, SourceChangesTicksAndWritesOnThreeThreadsStaySafe)
{
    Vela::Testing::CFakeTimerProvider timer;
    CLockedTextFactory source;
    CStringProxy proxy(source, &timer);
    CTextReader reader(proxy);
    proxy.GetValueChangedEventProvider().AddListener(&reader);

    constexpr int kRounds = 2000;
    std::atomic<int> running{2};
    std::thread engine(
        [&]
        {
            for (int i = 1; i <= kRounds; ++i)
            {
                if (i % 50 == 1)
                    source.BeginCapture();
                source.SetValue(std::to_string(i).c_str());
                if (i % 50 == 0)
                    source.EndCapture();
            }
            running.fetch_sub(1);
        });
    std::thread gui(
        [&]
        {
            for (int i = 1; i <= kRounds; ++i)
                proxy.SetValue(std::to_string(-i).c_str());
            running.fetch_sub(1);
        });
    std::thread ticks(
        [&]
        {
            while (running.load() > 0)
                timer.Tick();
            timer.Tick();
        });
    engine.join();
    gui.join();
    ticks.join();

    EXPECT_GE(reader.count, kRounds);
    // A source change that races a write may be lost to the write's echo: that is the
    // design, so only the text's health is checked here.
    EXPECT_NE(0, std::atoi(proxy.GetValue()));
    Vela::Core::INotify* listener = &reader;
    proxy.GetValueChangedEventProvider().RemoveListener(listener, false);
}
}
}
