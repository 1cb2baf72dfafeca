#pragma once

#include "Vela/Audio/DSP/ITransportInfo.h"

#include <cstdint>

namespace Platform::VST2
{
class AudioEffectX;
struct VstTimeInfo;
}

namespace VelaExt::VSTPlugin
{
// The host's VST time information seen through the framework's transport interface. The
// effect makes one on the stack for each processing call; the host is asked only when a
// filter reads a value, and at most once, since its record is valid for that call only.
// Thread: audio, inside one processing call. No allocation, no lock, no log, no file.
class CVSTTransportInfo final : public Vela::Audio::DSP::ITransportInfo
{
public:
    // What the effect asks the host for: positions in quarter notes, tempo, bars, cycle,
    // time signature and clock, neither nanoseconds nor SMPTE.
    static constexpr int kRequestMask = 0xBE00;

    explicit CVSTTransportInfo(Platform::VST2::AudioEffectX& effect);

    double GetTempo() const override;
    int GetTimeSigNumerator() const override;
    int GetTimeSigDenominator() const override;
    bool IsPlaying() const override;
    bool IsCycleActive() const override;
    bool IsRecording() const override;
    // The host's position rounded half up (truncated after adding 0.5).
    std::int64_t GetSamplePosition() const override;
    // 0.0 when the host's sample rate is 0.
    double GetTimeInSeconds() const override;
    double GetPPQPosition() const override;
    double GetBarStartPosition() const override;
    double GetCycleStartPosition() const override;
    double GetCycleEndPosition() const override;
    // Only when the host marks its SMPTE fields valid of its own accord: the mask never
    // asks for them.
    int GetSMPTEFrameRate() const override;
    double GetSMPTEOffset() const override;

    // The framework's frame-rate code for the host's smpteFrameRate value; 0 for values
    // that have none.
    static int ToFrameRateCode(int hostFrameRate);

private:
    // The host's record, fetched on first use; null when the host gives none.
    Platform::VST2::VstTimeInfo const* GetTimeInfo() const;
    // The record when it has every flag of validFlag, else null.
    Platform::VST2::VstTimeInfo const* GetValidTimeInfo(int validFlag) const;
    bool HasFlag(int flag) const;

    Platform::VST2::AudioEffectX& m_Effect;
    mutable Platform::VST2::VstTimeInfo const* m_TimeInfo;
    mutable bool m_Fetched;
};
}
