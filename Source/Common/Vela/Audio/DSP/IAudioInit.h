#pragma once

#include "Vela/Audio/DSP/CAudioSetup.h"

namespace Vela::Runtime::InterfaceGuid
{
inline constexpr char IAudioInit[] = "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}";
}

namespace Vela::Audio::DSP
{
// A value that processes audio itself (a hosted plug-in kept in a custom property) and needs
// the engine's set-up; found through the value's GetProperty under its identifier.
class IAudioInit
{
public:
    // The record is read during the call only.
    virtual void InitAudio(CAudioSetup const& setup) = 0;
    virtual ~IAudioInit() = default;
};
}
