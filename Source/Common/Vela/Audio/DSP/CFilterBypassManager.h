#pragma once

#include "Vela/Audio/DSP/CDynamicAudioStreams.h"
#include "Vela/Audio/DSP/CFilterBypassManagerBase.h"
#include "Vela/Core/THolder.h"

namespace Vela::Audio::DSP
{
// The bypass manager that the plug-in engine owns: it holds the block buffers itself, ahead
// of the base that works in them, so they exist before the base is built and outlive it.
class CFilterBypassManager : public Vela::Core::THolder<CDynamicAudioStreams, 0>, public CFilterBypassManagerBase
{
public:
    CFilterBypassManager()
        : CFilterBypassManagerBase(Get())
    {
    }
};
}
