#pragma once

#include "Vela/Audio/DSP/IAudioStream.h"
#include "Vela/Core/Containers/IVector.h"

// Sample operations on streams and lists of streams. Each follows both strides, works
// on the first n samples and does nothing where a stream has no data, except that a
// missing source reads as silence where the operation writes.
// Thread: audio. No allocation, no lock, no log, no file.
namespace Vela::Audio::DSP
{
using IAudioStreams = Vela::Containers::IVector<IAudioStream>;
using IConstAudioStreams = Vela::Containers::IConstVector<IAudioStream>;

// Copies n samples; a source without data writes n zeros, and a stream copied onto itself
// (same data, same stride) is left alone.
void CopyStream(IAudioStream const& source, IAudioStream& destination, int n);
// Adds n source samples onto the destination.
void AddStream(IAudioStream const& source, IAudioStream& destination, int n);
// CopyStream or AddStream for each channel up to the smaller count.
void CopyStreams(IConstAudioStreams const& sources, IAudioStreams& destinations, int n);
void AddStreams(IConstAudioStreams const& sources, IAudioStreams& destinations, int n);
// Every sample of every writable stream, over each stream's own length, becomes 0.
void ClearStreams(IAudioStreams& streams);

// Writes out = a + (b - a) x g sample by sample while g moves by step, clamped to [0, 1].
// Each channel starts again from gain; gain takes the value reached at the end of the last
// channel. Returns true while the fade goes on (0 < gain < 1). A channel whose output
// cannot be written is passed over, and a source without data reads as silence.
bool CrossFadeStreams(IConstAudioStreams const& a, IConstAudioStreams const& b, IAudioStreams& out, int n, float& gain,
                      float step);
}
