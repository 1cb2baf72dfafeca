/*
 * Checks the plain MIDI event record: its zeroed start, and an assignment that takes over bytes,
 * size and time.
 */
#include "Vela/Audio/MIDI/CMIDIEvent.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::MIDI::CMIDIEvent;

TEST(CMIDIEventTest, StartsAsAnEmptyThreeByteMessageAtTimeZero)
{
    CMIDIEvent const event;
    EXPECT_EQ(3, event.GetSize());
    EXPECT_EQ(0.0, event.GetTime());
    // Four bytes can be read although the size is 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, event.GetData()[i]);
}

TEST(CMIDIEventTest, AssignmentCopiesBytesSizeAndTime)
{
    CMIDIEvent event;
    event.GetData()[0] = 0xB4;
    event.GetData()[1] = 7;
    event.GetData()[2] = 127;
    // The third byte now lies beyond the size, and the copy has to carry it all the same.
    event.SetSize(2);
    event.SetTime(12.0);
    CMIDIEvent copy;
    copy = event;
    EXPECT_EQ(0xB4, copy.GetData()[0]);
    EXPECT_EQ(7, copy.GetData()[1]);
    EXPECT_EQ(127, copy.GetData()[2]);
    EXPECT_EQ(2, copy.GetSize());
    EXPECT_EQ(12.0, copy.GetTime());
}
}
}
