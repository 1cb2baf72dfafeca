#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"
#include "Vela/Audio/MIDI/IMIDIEvent.h"
#include "Vela/Core/Containers/IVector.h"

namespace Vela::Audio::DSP
{
class IConstFilterPropertiesVariations;
class ITransportInfo;

// What one block hands a filter; built by the caller and valid during the call only.
struct CProcessContext
{
    // One stream per input channel; may be null.
    Vela::Containers::IVector<IAudioStream>* inputs;
    // One stream per output channel, written by the filter; may be null.
    Vela::Containers::IVector<IAudioStream>* outputs;
    // Every stream holds at least this many samples.
    int sampleCount;
    // The block's input values and their ramps; null when the engine has none.
    IConstFilterPropertiesVariations const* variations;
    // The MIDI events that the host sent for this block.
    Vela::Containers::IConstVector<Vela::Audio::MIDI::IConstMIDIEvent> const* midiEvents;
    // The host's transport; null when the host gives none.
    ITransportInfo const* transport;
};
}
