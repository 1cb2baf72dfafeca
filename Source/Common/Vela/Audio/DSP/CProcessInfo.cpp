/*
 * Passes channel counts and optional descriptions to CIOConfiguration under a fixed name.
 */
#include "Vela/Audio/DSP/CProcessInfo.h"

namespace Vela::Audio::DSP
{
CProcessInfo::CProcessInfo(int inputCount, int outputCount, CInputInfo const* inputs, COutputInfo const* outputs)
    : CIOConfiguration(inputCount, outputCount, "Main", inputs, outputs)
{
}
}
