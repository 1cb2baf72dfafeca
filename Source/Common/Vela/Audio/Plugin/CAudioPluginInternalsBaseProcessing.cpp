// The engine's share of one audio block, in the order the host wrapper calls it.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
DSP::CFilterPropertiesVariations* CAudioPluginInternalsBase::PrepareBlock(int sampleCount)
{
    ExpectAudioThread("PrepareBlock");
    bool const loaded = m_StateLoads.TakeEnded();
    // Taken whether or not values changed: from this block on the filter is heard, and a value
    // that comes after the collection ramps over the next block.
    bool const first = m_FirstBlockPending.exchange(false);
    if (CollectInputValues() == nullptr)
        return nullptr;
    // A load that ran while the values were collected may have set some of them: they start
    // the block too, rather than gliding in.
    if (first || loaded || m_StateLoads.IsRunningOrEndedUntaken())
        m_Variations.StartOnEndValues();
    else
        m_Variations.ComputeVariations(sampleCount);
    return &m_Variations;
}

void CAudioPluginInternalsBase::ProcessBlock(DSP::CProcessContext const& context, bool silent)
{
    ExpectAudioThread("ProcessBlock");
    // A block without input channels has nothing that could be silent: the filter may
    // still generate sound, so it takes the ordinary path.
    bool const hasInputs = context.inputs != nullptr && context.inputs->GetCount() > 0;
    Core::CAutoLock const lock(GetFilterLock());
    if (silent && hasInputs)
        m_BypassManager.ProcessSilentInput(context);
    else
        m_BypassManager.Process(context);
}

void CAudioPluginInternalsBase::EndBlock(int sampleCount, DSP::CFilterPropertiesVariations* variations)
{
    ExpectAudioThread("EndBlock");
    AddProcessedSamples(sampleCount);
    if (variations != nullptr)
        variations->CommitEndValues();
}

bool CAudioPluginInternalsBase::BeginOutputsUpdate()
{
    if (!m_Outputs.TakeDue())
        return false;
    if (m_Filter != nullptr)
    {
        Core::CAutoLock const lock(GetFilterLock());
        m_Filter->OnSetupDone();
    }
    return true;
}

void CAudioPluginInternalsBase::EndOutputsUpdate(bool due)
{
    m_Outputs.Update(due);
}

bool CAudioPluginInternalsBase::CheckLatency(int& announced) const
{
    ExpectAudioThread("CheckLatency");
    int const latency = m_Filter != nullptr ? m_Filter->GetLatency() : 0;
    if (latency == announced)
        return false;
    announced = latency;
    return true;
}
}
