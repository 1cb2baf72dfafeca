/*
 * Carries the host's position, tempo and transport state to the plug-in. The plug-in calls
 * AudioEffectX::getTimeInfo with a mask of the flags it wants, checks the answer for null, and
 * tests the bits in flags before it reads the matching fields.
 */
#pragma once

#include "Platform/VST2/AEffect.h"

namespace Platform::VST2
{
// The host's transport for the current block, answered to audioMasterGetTime. Fields
// beyond samplePos and sampleRate are valid only when their flag says so.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;        // quarter notes
    double tempo;         // beats per minute
    // With ppqPos 9.5 and barStartPos 8.0 the block starts 1.5 quarter notes into the bar; that
    // needs both kVstPpqPosValid and kVstBarsValid.
    double barStartPos;   // quarter notes
    double cycleStartPos; // quarter notes
    double cycleEndPos;   // quarter notes
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset; // in 1/80 of a frame
    // A VstSmpteFrameRate code, not a number of frames: 25 frames per second arrives as 1.
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    // A sum of VstTimeInfoFlags, so test single bits: playing with a valid tempo gives 2 + 1024 =
    // 1026.
    VstInt32 flags;
};

enum VstTimeInfoFlags : VstInt32
{
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    // From here on the bits vouch for fields; the ones above report states.
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

enum VstSmpteFrameRate : VstInt32
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    // The codes jump from 7 to 10, so a table indexed by them needs the gap.
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13,
};

static_assert(sizeof(VstTimeInfo) == 88);
static_assert(offsetof(VstTimeInfo, samplePos) == 0);
static_assert(offsetof(VstTimeInfo, sampleRate) == 8);
static_assert(offsetof(VstTimeInfo, nanoSeconds) == 16);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, barStartPos) == 40);
static_assert(offsetof(VstTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(VstTimeInfo, smpteOffset) == 72);
static_assert(offsetof(VstTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(VstTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(VstTimeInfo, flags) == 84);
}
