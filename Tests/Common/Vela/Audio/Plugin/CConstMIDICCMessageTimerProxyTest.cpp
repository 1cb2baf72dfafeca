/*
 * Drives a proxy that gathers the changes of a control change message and passes them on when its
 * timer ticks. The fixture joins a source message, a timer provider ticked by hand and the proxy
 * built over both, while a log listens to the proxy's two event providers. A test sets the source,
 * ticks, and compares the log, so none waits for real time.
 */
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"

#include "CEventLog.h"
#include "CManualTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Vela::Audio::Plugin::CMIDICCMessage;

class CConstMIDICCMessageTimerProxyTest : public testing::Test
{
protected:
    CConstMIDICCMessageTimerProxyTest()
        : m_Proxy(std::make_unique<CConstMIDICCMessageTimerProxy>(m_Source, m_Timers))
    {
        m_Log.Listen(m_Proxy->GetReceivedEventProvider(), "received");
        // The text is worked out when the event fires, so "second" shows that the proxy already
        // holds number 2 and value 20 while its listeners run.
        m_Log.Listen(m_Proxy->GetChangedEventProvider(), "changed",
                     [this] { return m_Proxy->GetNumber() == 2 && m_Proxy->GetValue() == 20 ? "second" : "other"; });
    }

    // A batch of host events ending with this control change.
    void Receive(int channel, int number, int value)
    {
        CMIDICCMessage batch;
        batch.Write(channel, number, value);
        // The flag says whether the batch changed the message: with true a tick also logs
        // "changed", with false only "received".
        m_Source.Set(batch, true);
    }

    CMIDICCMessage m_Source;
    CManualTimerProvider m_Timers;
    // Declared after the source and timers it refers to and before the log that listens to it, so
    // destruction runs log, proxy, timers, source.
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_Proxy;
    CEventLog m_Log;
};

TEST_F(CConstMIDICCMessageTimerProxyTest, StartsItsTimerAtFiftyMilliseconds)
{
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(50, m_Timers.GetTimers()[0].period);
    EXPECT_EQ(50, m_Proxy->GetRefreshTime());
}

TEST_F(CConstMIDICCMessageTimerProxyTest, UpdatesBetweenTicksGiveOneNotificationReceivedFirst)
{
    Receive(1, 1, 10);
    Receive(1, 2, 20);
    EXPECT_TRUE(m_Log.GetEntries().empty());

    m_Timers.Tick();
    std::vector<std::string> const expected = {"received", "changed second"};
    EXPECT_EQ(expected, m_Log.GetEntries());
    EXPECT_EQ(1, m_Proxy->GetChannel());

    m_Log.Clear();
    // The first tick used up the pending reception, so a tick with nothing new stays silent.
    m_Timers.Tick();
    EXPECT_TRUE(m_Log.GetEntries().empty());
}

TEST_F(CConstMIDICCMessageTimerProxyTest, ReceptionWithoutChangeNotifiesOnlyReceived)
{
    CMIDICCMessage batch;
    m_Source.Set(batch, false);
    m_Timers.Tick();
    EXPECT_EQ(std::vector<std::string>{"received"}, m_Log.GetEntries());
}

TEST_F(CConstMIDICCMessageTimerProxyTest, NewRefreshTimeRestartsTheTimer)
{
    m_Proxy->SetRefreshTime(20);
    EXPECT_EQ(20, m_Proxy->GetRefreshTime());
    // Still one timer: the 20 ms one replaces the 50 ms one instead of running beside it.
    ASSERT_EQ(1u, m_Timers.GetTimers().size());
    EXPECT_EQ(20, m_Timers.GetTimers()[0].period);

    Receive(1, 2, 20);
    m_Timers.Tick();
    EXPECT_EQ(2u, m_Log.GetEntries().size());
}

TEST_F(CConstMIDICCMessageTimerProxyTest, DestroyedProxyLeavesNeitherTimerNorListeners)
{
    m_Log.Clear();
    CEventLog sourceLog;
    sourceLog.Listen(m_Source.GetChangedEventProvider(), "source");
    // The log has to let go first, because the providers it listens to belong to the proxy and go
    // with it.
    m_Log.StopListening();
    m_Proxy.reset();
    EXPECT_TRUE(m_Timers.GetTimers().empty());
    Receive(3, 4, 5);
    EXPECT_EQ(std::vector<std::string>{"source"}, sourceLog.GetEntries());
}
}
}
