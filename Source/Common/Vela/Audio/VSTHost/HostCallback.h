#pragma once

#include "Platform/VST2/AEffect.h"

#include <atomic>

namespace Vela::Audio::VSTHost
{
// The unique ID of the shell sub-plug-in being created: set only while LoadVSTPlugin calls a
// library's entry, under the loading lock; 0 at every other moment. The host callback answers
// it to audioMasterCurrentId without taking that lock.
extern std::atomic<Platform::VST2::VstInt32> gCurrentPluginID;

// Who we are to a hosted plug-in.
constexpr char kHostVendor[] = "Harrow Audio";
constexpr char kHostProduct[] = "Harrow's VST Host";
constexpr Platform::VST2::VstIntPtr kHostVendorVersion = 1000;
// The room that vendor and product texts fill, zeros after the text.
constexpr int kHostTextRoom = 64;

// The callback handed to every hosted effect. It finds the effect's CVSTPluginAdapter through
// resvd1; a null effect or a resvd1 of 0 (while the entry runs, while the adapter is built or
// destroyed, during a shell listing) gets the answers for an effect without adapter: sample
// rate 44100, block size 512, no time information. Indexes and texts that the plug-in passes
// are checked before use.
// Thread: any (the plug-in's audio, loading or GUI thread). No lock, no allocation; fires the
// parameter adapters' events, which take their own locks.
Platform::VST2::VstIntPtr HostCallback(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 opcode,
                                       Platform::VST2::VstInt32 index, Platform::VST2::VstIntPtr value, void* ptr,
                                       float opt);
}
