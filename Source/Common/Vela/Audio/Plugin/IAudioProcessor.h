#pragma once

#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::Audio::Plugin
{
// The audio side of a hosted plug-in: its channels, latency and tail, set-up with the host's
// rate and block size, block processing, bypass and parameters. The hosted plug-in owns it.
// The callers keep Initialize and Process apart in time.
class IAudioProcessor
{
public:
    using CParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // Thread: any.
    virtual DSP::IProcessInfo const& GetProcessInfo() const = 0;
    // In samples; -1 when endless or not given.
    // Thread: host.
    virtual int GetTailLength() = 0;
    // In samples.
    // Thread: any.
    virtual int GetLatency() const = 0;
    // Switches the plug-in off, sets it up for the rate and setup, and switches it on again.
    // Thread: host. Allocates.
    virtual void Initialize(DSP::CProcessSetup const& setup, double sampleRate) = 0;
    // Thread: host.
    virtual void StartProcessing() = 0;
    // Thread: audio. No allocation, no lock, no log, no file.
    virtual void Process(DSP::CProcessContext const& context) = 0;
    // Thread: audio. No allocation, no lock, no log, no file.
    virtual void Reset() = 0;
    // Thread: host.
    virtual void StopProcessing() = 0;
    // Takes effect from the next block.
    // Thread: host or GUI; lock-free.
    virtual void SetBypass(bool bypass) = 0;
    // Thread: any.
    virtual bool IsBypassed() const = 0;
    // Thread: GUI.
    virtual Containers::IVector<CParam>& GetParams() = 0;
    virtual Containers::IConstVector<CParam> const& GetParams() const = 0;
    // value: normalised, 0 to 1. An index outside the parameters is ignored.
    // Thread: any.
    virtual void SetParamValue(int index, double value) = 0;
    virtual ~IAudioProcessor() = default;
};
}
