/*
 * Checks which events a MIDI CC message raises when its channel, number and value are set. The
 * single setters and Set raise "received" on each call, and "changed" before it when a value
 * differs or the change is forced, while Write stores without an event. The fixture logs both
 * events in order of arrival, and the tests compare that log with an expected list.
 */
#include "Vela/Audio/Plugin/CMIDICCMessage.h"

#include "CEventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CMIDICCMessage;
using Vela::Audio::Plugin::IMIDICCMessage;

class CMIDICCMessageTest : public testing::Test
{
protected:
    CMIDICCMessageTest()
    {
        m_Log.Listen(m_Message.GetChangedEventProvider(), "changed");
        m_Log.Listen(m_Message.GetReceivedEventProvider(), "received");
    }

    CMIDICCMessage m_Message;
    CEventLog m_Log;
};

// The order counts: "changed" has to come before "received".
std::vector<std::string> const kChangedAndReceived = {"changed", "received"};
std::vector<std::string> const kReceivedOnly = {"received"};

TEST_F(CMIDICCMessageTest, StartsWithoutAMessage)
{
    EXPECT_EQ(0, m_Message.GetChannel());
    EXPECT_EQ(0, m_Message.GetNumber());
    EXPECT_EQ(0, m_Message.GetValue());
}

TEST_F(CMIDICCMessageTest, SettersAnnounceChangesAndAlwaysTheReception)
{
    struct Case
    {
        char const* name;
        void (IMIDICCMessage::*set)(int);
        int value;
        std::vector<std::string> const& expected;
    };
    // The rows share one message and depend on their order: "same channel" is no change only
    // because the row before has stored 5.
    Case const cases[] = {
        {"channel", &IMIDICCMessage::SetChannel, 5, kChangedAndReceived},
        {"same channel", &IMIDICCMessage::SetChannel, 5, kReceivedOnly},
        {"number", &IMIDICCMessage::SetNumber, 7, kChangedAndReceived},
        {"same number", &IMIDICCMessage::SetNumber, 7, kReceivedOnly},
        {"value", &IMIDICCMessage::SetValue, 127, kChangedAndReceived},
        {"same value", &IMIDICCMessage::SetValue, 127, kReceivedOnly},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        (m_Message.*c.set)(c.value);
        EXPECT_EQ(c.expected, m_Log.GetEntries());
    }
    // Each setter has left the other two values alone.
    EXPECT_EQ(5, m_Message.GetChannel());
    EXPECT_EQ(7, m_Message.GetNumber());
    EXPECT_EQ(127, m_Message.GetValue());
}

TEST_F(CMIDICCMessageTest, SetTakesAllThreeValuesAndForceAlwaysAnnouncesAChange)
{
    CMIDICCMessage batch;
    // The arguments are channel, number and value, in that order.
    batch.Write(16, 1, 64);
    struct Case
    {
        char const* name;
        bool force;
        std::vector<std::string> const& expected;
    };
    Case const cases[] = {
        {"new values", false, kChangedAndReceived},
        {"equal values", false, kReceivedOnly},
        {"equal values, forced", true, kChangedAndReceived},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        // The forced row announces a change although 16, 1 and 64 are already stored by the first
        // row.
        m_Message.Set(batch, c.force);
        EXPECT_EQ(c.expected, m_Log.GetEntries());
        EXPECT_EQ(16, m_Message.GetChannel());
        EXPECT_EQ(1, m_Message.GetNumber());
        EXPECT_EQ(64, m_Message.GetValue());
    }
}

TEST_F(CMIDICCMessageTest, WriteStoresTheValuesSilently)
{
    m_Message.Write(2, 3, 4);
    EXPECT_TRUE(m_Log.GetEntries().empty());
    EXPECT_EQ(2, m_Message.GetChannel());
    EXPECT_EQ(3, m_Message.GetNumber());
    EXPECT_EQ(4, m_Message.GetValue());
}
}
}
