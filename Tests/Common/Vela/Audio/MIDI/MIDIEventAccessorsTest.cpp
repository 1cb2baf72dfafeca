/*
 * Checks the functions that read and write the fields of a MIDI message through the event
 * interface. The type sits in the high nibble of the status byte and the channel in the low one,
 * so setting either must leave the other alone. Data bytes hold seven bits and exist only within
 * the event's size. A field that is not there reads as -1, or as the type "other", and writes to
 * it are dropped.
 */
#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::MIDI;

// An event that has no data, as a host event without a message would be.
class CEventWithoutData final : public IMIDIEvent
{
public:
    // Claims a full message, so that the missing data and not the size is what the accessors have
    // to notice.
    int GetSize() const override { return 3; }
    void SetSize(int) override {}
    unsigned char const* GetData() const override { return nullptr; }
    unsigned char* GetData() override { return nullptr; }
    double GetTime() const override { return 0.0; }
    void SetTime(double) override {}
};

// Fills all three bytes whatever the size is, so a test can tell a byte hidden by the size from
// one that was never set.
CMIDIEvent MakeEvent(unsigned char status, unsigned char data1, unsigned char data2, int size = 3)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = data1;
    event.GetData()[2] = data2;
    event.SetSize(size);
    return event;
}

TEST(MIDIEventAccessorsTest, MessageTypeComesFromTheStatusHighNibble)
{
    struct Case
    {
        unsigned char status;
        int type;
    };
    // Only the high nibble counts: 0x93 is a note on for channel 3. The last case has no status
    // bit at all and is "other" as well.
    Case const cases[] = {
        {0x80, kMIDIMessageNoteOff},       {0x93, kMIDIMessageNoteOn}, {0xB4, kMIDIMessageControlChange},
        {0xCF, kMIDIMessageProgramChange}, {0xA0, kMIDIMessageOther},  {0xE0, kMIDIMessageOther},
        {0xF8, kMIDIMessageOther},         {0x00, kMIDIMessageOther},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(c.type, GetMIDIMessageType(MakeEvent(c.status, 0, 0)));
    }
}

TEST(MIDIEventAccessorsTest, SettingATypeKeepsTheChannel)
{
    CMIDIEvent event = MakeEvent(0x95, 0, 0);
    // 0x95 becomes 0xB5: the high nibble is replaced and channel 5 stays.
    SetMIDIMessageType(event, kMIDIMessageControlChange);
    EXPECT_EQ(0xB5, event.GetData()[0]);
    // Numbers that stand for no type to write must leave the status byte as it was.
    for (int type : {-1, 4, 7})
    {
        SCOPED_TRACE(type);
        SetMIDIMessageType(event, type);
        EXPECT_EQ(0xB5, event.GetData()[0]);
    }
}

TEST(MIDIEventAccessorsTest, ChannelIsTheLowNibbleAndOnlyItsLowBitsAreStored)
{
    CMIDIEvent event = MakeEvent(0xB4, 0, 0);
    EXPECT_EQ(4, GetMIDIChannel(event));
    struct Case
    {
        int channel;
        unsigned char status;
    };
    // Channels wrap at 16: 17 is 0x11 and stores 1, while -1 has all its low bits set and stores
    // 15.
    for (Case const& c : {Case{15, 0xBF}, Case{16, 0xB0}, Case{17, 0xB1}, Case{-1, 0xBF}})
    {
        SCOPED_TRACE(c.channel);
        SetMIDIChannel(event, c.channel);
        EXPECT_EQ(c.status, event.GetData()[0]);
    }
}

TEST(MIDIEventAccessorsTest, DataBytesAreMaskedAndOnlyWithinTheSize)
{
    // The top bit is dropped on reading: 0x87 gives 7 and 0xFF gives 127.
    CMIDIEvent full = MakeEvent(0xB0, 0x87, 0xFF);
    EXPECT_EQ(7, GetMIDIData1(full));
    EXPECT_EQ(127, GetMIDIData2(full));
    // Writing masks too: 0x181 keeps only its lowest bit within seven, and 200 becomes 72.
    SetMIDIData1(full, 0x181);
    SetMIDIData2(full, 200);
    EXPECT_EQ(0x01, full.GetData()[1]);
    EXPECT_EQ(200 & 0x7F, full.GetData()[2]);

    // With a size of 2 the third byte exists in memory but not in the message, so it reads as -1
    // and keeps its 9.
    CMIDIEvent twoBytes = MakeEvent(0xC0, 5, 9, 2);
    EXPECT_EQ(5, GetMIDIData1(twoBytes));
    EXPECT_EQ(-1, GetMIDIData2(twoBytes));
    SetMIDIData2(twoBytes, 1);
    EXPECT_EQ(9, twoBytes.GetData()[2]);

    CMIDIEvent statusOnly = MakeEvent(0xF8, 5, 9, 1);
    EXPECT_EQ(-1, GetMIDIData1(statusOnly));
    SetMIDIData1(statusOnly, 1);
    EXPECT_EQ(5, statusOnly.GetData()[1]);
}

TEST(MIDIEventAccessorsTest, EventWithoutDataReadsAsNothingAndIgnoresWrites)
{
    CEventWithoutData event;
    EXPECT_EQ(kMIDIMessageOther, GetMIDIMessageType(event));
    EXPECT_EQ(-1, GetMIDIChannel(event));
    EXPECT_EQ(-1, GetMIDIData1(event));
    EXPECT_EQ(-1, GetMIDIData2(event));
    // There is nothing to compare after these writes; they only have to return without using the
    // null pointer.
    SetMIDIMessageType(event, kMIDIMessageNoteOn);
    SetMIDIChannel(event, 3);
    SetMIDIData1(event, 3);
    SetMIDIData2(event, 3);
}

// A control change as the engine writes it for the host and reads it from the host.
TEST(MIDIEventAccessorsTest, ControlChangeWrittenFieldByFieldReadsBack)
{
    CMIDIEvent event;
    // Starting from a zeroed status byte, the type makes it 0xB0 and the channel then makes it
    // 0xBE.
    SetMIDIMessageType(event, kMIDIMessageControlChange);
    SetMIDIChannel(event, 14);
    SetMIDIData1(event, 74);
    SetMIDIData2(event, 127);
    EXPECT_EQ(kMIDIMessageControlChange, GetMIDIMessageType(event));
    EXPECT_EQ(14, GetMIDIChannel(event));
    EXPECT_EQ(74, GetMIDIData1(event));
    EXPECT_EQ(127, GetMIDIData2(event));
}
}
}
