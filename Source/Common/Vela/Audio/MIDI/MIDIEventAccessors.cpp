/*
 * Reads and patches single fields of a short message in its own buffer. The status byte is split
 * by two masks into a type nibble and a channel nibble, and each status setter keeps the other
 * nibble, so type and channel can be set in either order. Both data bytes go through one pair of
 * helpers that check the pointer and the size first.
 */
#include "Vela/Audio/MIDI/MIDIEventAccessors.h"

namespace Vela::Audio::MIDI
{
namespace
{
constexpr int kStatusTypeMask = 0xF0;
constexpr int kStatusChannelMask = 0x0F;
constexpr int kDataMask = 0x7F;

// Status high nibbles of the types 0 to 3, in type order.
constexpr unsigned char kTypeStatus[] = {0x80, 0x90, 0xB0, 0xC0};

int GetDataByte(IConstMIDIEvent const& event, int index)
{
    unsigned char const* const data = event.GetData();
    if (data == nullptr || event.GetSize() <= index)
        return -1;
    return data[index] & kDataMask;
}

void SetDataByte(IMIDIEvent& event, int index, int value)
{
    unsigned char* const data = event.GetData();
    if (data != nullptr && event.GetSize() > index)
        data[index] = static_cast<unsigned char>(value & kDataMask);
}
}

int GetMIDIMessageType(IConstMIDIEvent const& event)
{
    unsigned char const* const data = event.GetData();
    if (data == nullptr)
        return kMIDIMessageOther;
    int const status = data[0] & kStatusTypeMask;
    // The type values double as indexes into kTypeStatus, so the enum and the table have to keep
    // the same order.
    for (int type = kMIDIMessageNoteOff; type <= kMIDIMessageProgramChange; ++type)
    {
        if (status == kTypeStatus[type])
            return type;
    }
    return kMIDIMessageOther;
}

void SetMIDIMessageType(IMIDIEvent& event, int type)
{
    unsigned char* const data = event.GetData();
    if (data == nullptr || type < kMIDIMessageNoteOff || type > kMIDIMessageProgramChange)
        return;
    // Setting type 1 on a status byte of 0x83 gives 0x90 | 0x03 = 0x93: the channel bits survive.
    data[0] = static_cast<unsigned char>(kTypeStatus[type] | (data[0] & kStatusChannelMask));
}

int GetMIDIChannel(IConstMIDIEvent const& event)
{
    unsigned char const* const data = event.GetData();
    return data == nullptr ? -1 : data[0] & kStatusChannelMask;
}

void SetMIDIChannel(IMIDIEvent& event, int channel)
{
    unsigned char* const data = event.GetData();
    if (data != nullptr)
        data[0] = static_cast<unsigned char>((data[0] & kStatusTypeMask) | (channel & kStatusChannelMask));
}

int GetMIDIData1(IConstMIDIEvent const& event)
{
    return GetDataByte(event, 1);
}

void SetMIDIData1(IMIDIEvent& event, int value)
{
    SetDataByte(event, 1, value);
}

int GetMIDIData2(IConstMIDIEvent const& event)
{
    return GetDataByte(event, 2);
}

void SetMIDIData2(IMIDIEvent& event, int value)
{
    SetDataByte(event, 2, value);
}
}
