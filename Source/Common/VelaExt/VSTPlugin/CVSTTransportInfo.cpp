/*
 * Answers questions about the host's transport from one record that the first getter to run
 * fetches and the later ones share. Fields that the host may leave unset go through
 * GetValidTimeInfo, which checks their flag first; the play, cycle and record states are bits of
 * the record's flags. A missing record or flag reads as 0 or false, so callers get no separate
 * error. Nothing here resets the fetched record, so each processing call needs a new object.
 */
#include "VelaExt/VSTPlugin/CVSTTransportInfo.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/VstTimeInfo.h"

#include <cmath>

namespace VelaExt::VSTPlugin
{
using namespace Platform::VST2;

// The header only forward-declares the VST types and so spells the mask as a number; this ties it
// to the named flags.
static_assert(CVSTTransportInfo::kRequestMask == (kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid |
                                                  kVstTimeSigValid | kVstClockValid));

CVSTTransportInfo::CVSTTransportInfo(AudioEffectX& effect)
    : m_Effect(effect)
    , m_TimeInfo(nullptr)
    , m_Fetched(false)
{
}

VstTimeInfo const* CVSTTransportInfo::GetTimeInfo() const
{
    // Kept apart from the pointer so that a null answer is remembered too: testing m_TimeInfo
    // instead would ask such a host again at every getter.
    if (!m_Fetched)
    {
        m_TimeInfo = m_Effect.getTimeInfo(kRequestMask);
        m_Fetched = true;
    }
    return m_TimeInfo;
}

VstTimeInfo const* CVSTTransportInfo::GetValidTimeInfo(int validFlag) const
{
    // Every bit of validFlag must be set, whereas HasFlag is content with one of them.
    VstTimeInfo const* timeInfo = GetTimeInfo();
    if (timeInfo == nullptr || (timeInfo->flags & validFlag) != validFlag)
    {
        return nullptr;
    }
    return timeInfo;
}

bool CVSTTransportInfo::HasFlag(int flag) const
{
    VstTimeInfo const* timeInfo = GetTimeInfo();
    return timeInfo != nullptr && (timeInfo->flags & flag) != 0;
}

double CVSTTransportInfo::GetTempo() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstTempoValid);
    return timeInfo != nullptr ? timeInfo->tempo : 0.0;
}

int CVSTTransportInfo::GetTimeSigNumerator() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstTimeSigValid);
    return timeInfo != nullptr ? timeInfo->timeSigNumerator : 0;
}

int CVSTTransportInfo::GetTimeSigDenominator() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstTimeSigValid);
    return timeInfo != nullptr ? timeInfo->timeSigDenominator : 0;
}

bool CVSTTransportInfo::IsPlaying() const
{
    return HasFlag(kVstTransportPlaying);
}

bool CVSTTransportInfo::IsCycleActive() const
{
    return HasFlag(kVstTransportCycleActive);
}

bool CVSTTransportInfo::IsRecording() const
{
    return HasFlag(kVstTransportRecording);
}

std::int64_t CVSTTransportInfo::GetSamplePosition() const
{
    VstTimeInfo const* timeInfo = GetTimeInfo();
    if (timeInfo == nullptr)
    {
        return 0;
    }
    // A position that no 64-bit count holds (NaN, infinite, beyond 2^63) would make the
    // conversion undefined: it reads as the start.
    double const position = std::trunc(timeInfo->samplePos + 0.5);
    // Exactly 2^63, one past the largest 64-bit count, which a double cannot hold exactly; hence
    // the strict comparison.
    constexpr double kLimit = 9223372036854775808.0;
    // Negated on purpose: comparisons with NaN are false, so NaN lands in this branch, which a
    // test for being outside the limits would miss.
    if (!(position > -kLimit && position < kLimit))
    {
        return 0;
    }
    return static_cast<std::int64_t>(position);
}

// Divides the unrounded position: 66150 samples at 44100 Hz give 1.5.
double CVSTTransportInfo::GetTimeInSeconds() const
{
    VstTimeInfo const* timeInfo = GetTimeInfo();
    if (timeInfo == nullptr || timeInfo->sampleRate == 0.0)
    {
        return 0.0;
    }
    return timeInfo->samplePos / timeInfo->sampleRate;
}

// A result of 0.0 may be a real position or a missing one; the two look the same to the caller.
double CVSTTransportInfo::GetPPQPosition() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstPpqPosValid);
    return timeInfo != nullptr ? timeInfo->ppqPos : 0.0;
}

double CVSTTransportInfo::GetBarStartPosition() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstBarsValid);
    return timeInfo != nullptr ? timeInfo->barStartPos : 0.0;
}

double CVSTTransportInfo::GetCycleStartPosition() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstCyclePosValid);
    return timeInfo != nullptr ? timeInfo->cycleStartPos : 0.0;
}

double CVSTTransportInfo::GetCycleEndPosition() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstCyclePosValid);
    return timeInfo != nullptr ? timeInfo->cycleEndPos : 0.0;
}

int CVSTTransportInfo::GetSMPTEFrameRate() const
{
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstSmpteValid);
    return timeInfo != nullptr ? ToFrameRateCode(timeInfo->smpteFrameRate) : 0;
}

// In frames: 200 subframes give 2.5.
double CVSTTransportInfo::GetSMPTEOffset() const
{
    // The host counts in subframes of 1/80 frame.
    VstTimeInfo const* timeInfo = GetValidTimeInfo(kVstSmpteValid);
    return timeInfo != nullptr ? timeInfo->smpteOffset * 0.0125 : 0.0;
}

int CVSTTransportInfo::ToFrameRateCode(int hostFrameRate)
{
    // Indexed by the host's value; both film rates count as 24 fps, and the two highest
    // host rates have no code of their own.
    static constexpr int kCodes[] = {
        1,  // 24 fps
        2,  // 25 fps
        3,  // 29.97 fps
        5,  // 30 fps
        4,  // 29.97 fps drop
        6,  // 30 fps drop
        1,  // film 16 mm
        1,  // film 35 mm
        7,  // 8
        8,  // 9
        9,  // 23.9 fps
        10, // 24.9 fps
        0,  // 59.9 fps
        0,  // 60 fps
    };
    constexpr int kCount = static_cast<int>(sizeof(kCodes) / sizeof(kCodes[0]));
    // The range test comes before the lookup, as the host's value is used as an index: 3 gives 5,
    // while -1 and 14 give 0.
    return hostFrameRate >= 0 && hostFrameRate < kCount ? kCodes[hostFrameRate] : 0;
}
}
