#pragma once

#include "VSTTestHost/CRenderSettings.h"

#include <string>

namespace VSTTestHost
{
class CHostedPlugin;

// Renders a sound file, or a generated test signal, through a loaded plug-in into a WAV
// file, block by block as a host would. Plug-in inputs beyond the source's channels read
// its last channel. A scripted transport moves with the blocks.
// Thread: host.
class CWavRenderer
{
public:
    explicit CWavRenderer(CHostedPlugin& plugin);

    // Starts the plug-in at the source's rate, renders, stops it. False with a message
    // when a file cannot be read or written or the plug-in has no output.
    bool Render(CRenderSettings const& settings, std::string& error);
    // Frames written by the last Render.
    long GetRenderedFrames() const;

    // The generated test signal: a sine of 440 Hz on the first channel, 660 Hz on the
    // second and so on, at half of full scale.
    static float TestSignal(int channel, long frame, int sampleRate);

private:
    CHostedPlugin& m_Plugin;
    long m_RenderedFrames;
};
}
