/*
 * Runs channels through rings whose write index names the newest sample, so the slot d places
 * before the next write holds the sample from d steps earlier. Configure sizes and clears the
 * rings and computes the limit that SetDelay clamps to. Process then chooses by the streams
 * present and the delay: Record with a plain copy, Delay, or PlayOut. These paths advance the same
 * write indices, so the history stays continuous when blocks switch between them. The index
 * arithmetic relies on a ring's size being its mask plus 1.
 */
#include "Vela/Audio/DSP/CMultiChannelDelay.h"

#include "Vela/Audio/DSP/AudioStreamOperations.h"

#include <algorithm>
#include <climits>

namespace Vela::Audio::DSP
{
namespace
{
// Writes n samples of input after the write index, as one or two runs of the ring: only the
// last ring's worth of them stays. A stream without data writes silence.
void Append(Core::TCircularBuffer<float>& buffer, IAudioStream const& input, int n)
{
    float* const samples = buffer.GetData();
    if (samples == nullptr || n < 1)
        return;
    int const size = buffer.GetCount();
    std::uint32_t const mask = buffer.GetMask();
    float const* in = input.GetData();
    long const stride = input.GetStride();
    // Samples that a later part of the block overwrites are skipped.
    int const skipped = std::max(n - size, 0);
    // A null pointer must stay null here, because the loop below takes it as the sign to write
    // silence.
    if (in != nullptr)
        in += skipped * stride;
    // Skipped samples still advance the index, so it ends where sample-by-sample writing would.
    // With size 8, write index 6 and n = 20, 12 are skipped and the index becomes 18; the first
    // run fills slots 3 to 7, the second slots 0 to 2, and the write index ends at 2, which is (6
    // + 20) & 7.
    std::uint32_t index = static_cast<std::uint32_t>(buffer.GetWriteIndex()) + static_cast<std::uint32_t>(skipped);
    int remaining = n - skipped;
    while (remaining > 0)
    {
        int const start = static_cast<int>((index + 1) & mask);
        int const run = std::min(remaining, size - start);
        float* const to = samples + start;
        if (in == nullptr)
            std::fill_n(to, run, 0.0f);
        else if (stride == 1)
            std::copy_n(in, run, to);
        else
            for (int i = 0; i < run; ++i)
                to[i] = in[i * stride];
        if (in != nullptr)
            in += run * stride;
        index = static_cast<std::uint32_t>(start + run - 1);
        remaining -= run;
    }
    buffer.SetWriteIndex(static_cast<std::int32_t>(index & mask));
}
}

CMultiChannelDelay::CMultiChannelDelay(int channels)
{
    // Length 0 requests no growth, but the call still creates the lines, clears them and sets
    // m_SmallestSize.
    Configure(0, std::max(channels, 1));
}

void CMultiChannelDelay::Configure(int length, int channels)
{
    if (channels > 0 && channels != GetChannelCount())
        m_Buffers.resize(static_cast<std::size_t>(channels));
    m_Length = std::max(length, 0);
    // Only a starting value for the minimum: there is at least one line after the resize above, so
    // the loop replaces it.
    m_SmallestSize = INT_MAX;
    for (Core::TCircularBuffer<float>& buffer : m_Buffers)
    {
        // Lines only grow, so after a shorter length they keep their size and m_SmallestSize can
        // exceed m_Length.
        if (buffer.GetCount() < m_Length)
            buffer.SetCount(m_Length);
        buffer.Clear();
        m_SmallestSize = std::min(m_SmallestSize, buffer.GetCount());
    }
}

void CMultiChannelDelay::SetDelay(int samples)
{
    m_Delay = std::clamp(samples, 0, m_SmallestSize);
}

int CMultiChannelDelay::CountChannels(CProcessContext const& io) const
{
    if (io.inputs == nullptr || io.outputs == nullptr)
        return 0;
    return std::min({io.inputs->GetCount(), io.outputs->GetCount(), GetChannelCount()});
}

void CMultiChannelDelay::Process(CProcessContext const& io)
{
    if (io.inputs == nullptr)
    {
        // The tail result is dropped here; a caller that needs to know when the tail ends calls
        // PlayOut itself.
        PlayOut(io);
        return;
    }
    if (io.outputs == nullptr)
        return;
    // Input has arrived, so a later PlayOut must count its tail from zero.
    m_TailCount = 0;
    if (m_Delay < 1)
    {
        // The lines are fed even without a delay, so that a later delay above 0 finds recent
        // samples. Recording comes before the copy because outputs may share memory with inputs.
        Record(io);
        CopyStreams(*io.inputs, *io.outputs, io.sampleCount);
        return;
    }
    Delay(io);
}

void CMultiChannelDelay::Delay(CProcessContext const& io)
{
    int const channels = CountChannels(io);
    for (int c = 0; c < channels; ++c)
    {
        Core::TCircularBuffer<float>& buffer = m_Buffers[static_cast<std::size_t>(c)];
        float* const samples = buffer.GetData();
        IAudioStream const& input = io.inputs->GetAt(c);
        IAudioStream& output = io.outputs->GetAt(c);
        float const* const in = input.GetData();
        float* const out = output.GetData();
        int const inStride = input.GetStride();
        int const outStride = output.GetStride();
        std::uint32_t const mask = buffer.GetMask();
        std::uint32_t index = static_cast<std::uint32_t>(buffer.GetWriteIndex());
        for (int i = 0; i < io.sampleCount; ++i)
        {
            // Unsigned arithmetic lets a negative difference wrap into the ring: with mask 7,
            // index 1 and delay 5, next is 2 and the read slot is (2 - 5) & 7 = 5. With delay 8
            // the read slot is 2 itself, so it must be read before the new sample replaces it.
            std::uint32_t const next = index + 1;
            float const delayed =
                samples != nullptr ? samples[(next - static_cast<std::uint32_t>(m_Delay)) & mask] : 0.0f;
            // The input is read before the output is written: the two may be one buffer.
            float const sample = in != nullptr ? in[static_cast<long>(i) * inStride] : 0.0f;
            index = next & mask;
            if (samples != nullptr)
                samples[index] = sample;
            if (out != nullptr)
                out[static_cast<long>(i) * outStride] = delayed;
        }
        buffer.SetWriteIndex(static_cast<std::int32_t>(index));
    }
}

void CMultiChannelDelay::Record(CProcessContext const& io)
{
    if (io.inputs == nullptr)
        return;
    m_TailCount = 0;
    int const channels = CountChannels(io);
    for (int c = 0; c < channels; ++c)
        Append(m_Buffers[static_cast<std::size_t>(c)], io.inputs->GetAt(c), io.sampleCount);
}

bool CMultiChannelDelay::PlayOut(CProcessContext const& io)
{
    if (io.outputs != nullptr)
    {
        int const channels = std::min(io.outputs->GetCount(), GetChannelCount());
        for (int c = 0; c < channels; ++c)
        {
            Core::TCircularBuffer<float>& buffer = m_Buffers[static_cast<std::size_t>(c)];
            float* const samples = buffer.GetData();
            IAudioStream& output = io.outputs->GetAt(c);
            float* const out = output.GetData();
            int const outStride = output.GetStride();
            std::uint32_t const mask = buffer.GetMask();
            std::uint32_t index = static_cast<std::uint32_t>(buffer.GetWriteIndex());
            for (int i = 0; i < io.sampleCount; ++i)
            {
                std::uint32_t const next = index + 1;
                // Without the test for a delay below 1, a delay of 0 would read slot next, which
                // holds the oldest sample of the ring.
                float const delayed = m_Delay >= 1 && samples != nullptr
                                          ? samples[(next - static_cast<std::uint32_t>(m_Delay)) & mask]
                                          : 0.0f;
                index = next & mask;
                // Feeding silence keeps old sound from being played again once the index has gone
                // round the ring.
                if (samples != nullptr)
                    samples[index] = 0.0f;
                if (out != nullptr)
                    out[static_cast<long>(i) * outStride] = delayed;
            }
            buffer.SetWriteIndex(static_cast<std::int32_t>(index));
        }
    }
    // With delay 100 and blocks of 64 the count goes to 64 (true), then 128 (false), and then
    // stands still. The wider sum and the cap prevent overflow, and a negative sample count adds
    // nothing.
    if (m_TailCount < m_Delay)
        m_TailCount = static_cast<int>(
            std::min<long long>(static_cast<long long>(m_TailCount) + std::max(io.sampleCount, 0), INT_MAX));
    return m_TailCount < m_Delay;
}
}
