#pragma once

#include <vector>

namespace VSTTestHost
{
class CHostedPlugin;

// The generated test signal (CWavRenderer::TestSignal) through a started plug-in, in blocks
// of blockSize frames as a host calls processReplacing: each block's output channels one after
// another. For comparing what two instances play.
// Thread: host.
std::vector<float> RenderTestSignal(CHostedPlugin& plugin, int blocks, int blockSize, int sampleRate);
}
