#pragma once

#include "Vela/Audio/MIDI/IMIDIEvent.h"

// Reading and writing the fields of a MIDI short message held by an event. An event whose
// GetData answers null has no data: the getters then answer their "none" value and the
// setters change nothing. Data bytes beyond the event's size are neither read nor written.
// Thread: audio (and any other). No allocation, no lock, no log, no file.
namespace Vela::Audio::MIDI
{
// Message types, from the high nibble of the status byte.
enum EMIDIMessageType : int
{
    kMIDIMessageNoteOff = 0,
    kMIDIMessageNoteOn = 1,
    kMIDIMessageControlChange = 2,
    kMIDIMessageProgramChange = 3,
    // Every other status (pitch bend, aftertouch, system messages) and an event without data.
    kMIDIMessageOther = 4,
};

int GetMIDIMessageType(IConstMIDIEvent const& event);
// Types 0 to 3 set the status high nibble and keep the channel; any other type changes nothing.
void SetMIDIMessageType(IMIDIEvent& event, int type);

// 0 to 15, or -1 without data.
int GetMIDIChannel(IConstMIDIEvent const& event);
// Only the low four bits of the channel are kept, so 16 gives 0 and 17 gives 1.
void SetMIDIChannel(IMIDIEvent& event, int channel);

// 0 to 127, or -1 without data or when the size is below 2.
int GetMIDIData1(IConstMIDIEvent const& event);
// Stores value & 0x7F when the size is above 1.
void SetMIDIData1(IMIDIEvent& event, int value);

// 0 to 127, or -1 without data or when the size is below 3.
int GetMIDIData2(IConstMIDIEvent const& event);
// Stores value & 0x7F when the size is above 2.
void SetMIDIData2(IMIDIEvent& event, int value);
}
