#pragma once

#include "Vela/Audio/DSP/CDynamicAudioStream.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

namespace Vela::Audio::DSP
{
// Owned streams held by value, for buffers that live between blocks (the bypass manager's
// block buffers and history, the host wrapper's accumulating outputs). SetCount follows the
// step rule; streams kept across a reallocation are assigned, their samples copied.
using CDynamicAudioStreams = Vela::CoreUtilities::TDynamicCollection<
    CDynamicAudioStream, IAudioStream, Vela::Containers::IVector<IAudioStream>,
    Vela::Core::TDynamicVector<CDynamicAudioStream, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>>;
}
