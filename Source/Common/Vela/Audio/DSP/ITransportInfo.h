#pragma once

#include <cstdint>

namespace Vela::Audio::DSP
{
// The host's transport as a filter reads it during one block: tempo, position, time
// signature and the state of play. Every answer is 0, 0.0 or false when the host does not
// know the value.
// Thread: audio, inside the processing call that handed it over.
class ITransportInfo
{
public:
    // Beats per minute.
    virtual double GetTempo() const = 0;
    virtual int GetTimeSigNumerator() const = 0;
    virtual int GetTimeSigDenominator() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsCycleActive() const = 0;
    virtual bool IsRecording() const = 0;
    // The block start, in samples.
    virtual std::int64_t GetSamplePosition() const = 0;
    // The block start, in seconds.
    virtual double GetTimeInSeconds() const = 0;
    // Positions in quarter notes.
    virtual double GetPPQPosition() const = 0;
    virtual double GetBarStartPosition() const = 0;
    virtual double GetCycleStartPosition() const = 0;
    virtual double GetCycleEndPosition() const = 0;
    // A frame-rate code: 0 none, 1 24 fps, 2 25 fps, 3 29.97 fps, 4 29.97 fps drop, 5 30 fps,
    // 6 30 fps drop; the codes up to 10 name rarer rates.
    virtual int GetSMPTEFrameRate() const = 0;
    // In frames.
    virtual double GetSMPTEOffset() const = 0;
    virtual ~ITransportInfo() = default;
};
}
