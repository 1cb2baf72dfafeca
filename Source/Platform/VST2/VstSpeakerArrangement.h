/*
 * Describes to the other side of a VST 2 call which speakers a plug-in's input or output channels
 * feed. AudioEffectX::setSpeakerArrangement takes two such records, one per direction, each a
 * type, a count and then one entry per speaker. Host and plug-in are built apart and share only
 * the bytes, so the asserts stop the build when a field moves.
 */
#pragma once

#include "Platform/VST2/AEffect.h"

namespace Platform::VST2
{
struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    VstInt32 type; // a VstSpeakerType
    char future[28];
};

// A channel layout. Declared with 8 speakers; hosts may allocate room for more, so only
// the first numChannels entries are read.
struct VstSpeakerArrangement
{
    VstInt32 type; // a VstSpeakerArrangementType
    VstInt32 numChannels;
    // Entry i starts at byte 8 + 112 * i, so entry 2 is at 232; sizeof gives the declared 904
    // bytes, not what a host allocated.
    VstSpeakerProperties speakers[8];
};

enum VstSpeakerArrangementType : VstInt32
{
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
    kSpeakerArrStereoSurround = 2,
    kSpeakerArrStereoCenter = 3,
    kSpeakerArrStereoSide = 4,
    kSpeakerArrStereoCLfe = 5,
};

enum VstSpeakerType : VstInt32
{
    kSpeakerM = 0,
    kSpeakerL = 1,
    kSpeakerR = 2,
    kSpeakerC = 3,
    kSpeakerLfe = 4,
    kSpeakerLs = 5,
    kSpeakerRs = 6,
    kSpeakerUndefined = 0x7fffffff,
};

static_assert(sizeof(VstSpeakerProperties) == 112);
static_assert(offsetof(VstSpeakerProperties, azimuth) == 0);
static_assert(offsetof(VstSpeakerProperties, elevation) == 4);
static_assert(offsetof(VstSpeakerProperties, radius) == 8);
static_assert(offsetof(VstSpeakerProperties, reserved) == 12);
static_assert(offsetof(VstSpeakerProperties, name) == 16);
static_assert(offsetof(VstSpeakerProperties, type) == 80);
static_assert(offsetof(VstSpeakerProperties, future) == 84);

static_assert(offsetof(VstSpeakerArrangement, type) == 0);
static_assert(offsetof(VstSpeakerArrangement, numChannels) == 4);
static_assert(offsetof(VstSpeakerArrangement, speakers) == 8);
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * 112);
}
