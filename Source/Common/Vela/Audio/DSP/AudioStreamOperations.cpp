/*
 * Copies, adds, clears and cross-fades float samples held in strided streams. CopyStreams and
 * AddStreams pair channels by index, hand each pair to the single-stream version and leave surplus
 * destination channels untouched. Copy and cross-fade get their sources through ReadableData, so
 * one loop serves real and missing data alike; adding skips a missing source, as silence would add
 * nothing.
 */
#include "Vela/Audio/DSP/AudioStreamOperations.h"

#include <algorithm>

namespace Vela::Audio::DSP
{
namespace
{
float const g_silence = 0.0f;

// A source without data reads as one zero float repeated.
void ReadableData(IAudioStream const& stream, float const*& data, int& stride)
{
    data = stream.GetData();
    stride = stream.GetStride();
    if (data == nullptr)
    {
        data = &g_silence;
        // Stride 0 keeps the pointer on the one float, however many samples the loop reads.
        stride = 0;
    }
}
}

void CopyStream(IAudioStream const& source, IAudioStream& destination, int n)
{
    float* target = destination.GetData();
    int const targetStride = destination.GetStride();
    if (target == nullptr)
        return;
    if (source.GetData() == target && source.GetStride() == targetStride)
        return;
    float const* from;
    int fromStride;
    ReadableData(source, from, fromStride);
    for (int i = 0; i < n; ++i, from += fromStride, target += targetStride)
        *target = *from;
}

void AddStream(IAudioStream const& source, IAudioStream& destination, int n)
{
    float* target = destination.GetData();
    float const* from = source.GetData();
    if (target == nullptr || from == nullptr || n < 1)
        return;
    int const targetStride = destination.GetStride();
    int const fromStride = source.GetStride();
    for (int i = 0; i < n; ++i, from += fromStride, target += targetStride)
        *target += *from;
}

void CopyStreams(IConstAudioStreams const& sources, IAudioStreams& destinations, int n)
{
    int const channels = std::min(sources.GetCount(), destinations.GetCount());
    for (int k = 0; k < channels; ++k)
        CopyStream(sources.GetAt(k), destinations.GetAt(k), n);
}

void AddStreams(IConstAudioStreams const& sources, IAudioStreams& destinations, int n)
{
    int const channels = std::min(sources.GetCount(), destinations.GetCount());
    for (int k = 0; k < channels; ++k)
        AddStream(sources.GetAt(k), destinations.GetAt(k), n);
}

void ClearStreams(IAudioStreams& streams)
{
    for (int k = 0; k < streams.GetCount(); ++k)
    {
        IAudioStream& stream = streams.GetAt(k);
        float* target = stream.GetData();
        if (target == nullptr)
            continue;
        int const stride = stream.GetStride();
        // The length counts samples, not floats: a CAudioStream of 8 floats with stride 2 has
        // length 4, and floats 0, 2, 4 and 6 are cleared.
        int const length = stream.GetLength();
        for (int i = 0; i < length; ++i, target += stride)
            *target = 0.0f;
    }
}

bool CrossFadeStreams(IConstAudioStreams const& a, IConstAudioStreams const& b, IAudioStreams& out, int n, float& gain,
                      float step)
{
    int const channels = std::min({a.GetCount(), b.GetCount(), out.GetCount()});
    for (int k = 0; k < channels; ++k)
    {
        float const* from;
        int fromStride;
        ReadableData(a.GetAt(k), from, fromStride);
        float const* to;
        int toStride;
        ReadableData(b.GetAt(k), to, toStride);
        IAudioStream& output = out.GetAt(k);
        float* target = output.GetData();
        // Stride 0 keeps a null target from being advanced. The loop still runs, because g must
        // reach its end value if this is the last channel.
        int const targetStride = target != nullptr ? output.GetStride() : 0;

        float g = gain;
        for (int i = 0; i < n; ++i, from += fromStride, to += toStride, target += targetStride)
        {
            // g is used before it moves: gain 0 and step 0.25 over 4 samples weigh b by 0, 0.25,
            // 0.5 and 0.75, and leave gain at 1.
            if (target != nullptr)
                *target = *from + (*to - *from) * g;
            g = g + step;
            // Clamped, so that a fade ends exactly on 0 or 1 and the caller sees it end.
            g = static_cast<float>(std::max(std::min(static_cast<double>(g), 1.0), 0.0));
        }
        // An earlier write would make the next channel start from a later gain than this one did.
        if (k == channels - 1)
            gain = g;
    }
    // The clamp makes these exact comparisons work. Without a common channel, gain is unchanged
    // and the result describes the gain passed in.
    return gain != 0.0f && gain != 1.0f;
}
}
