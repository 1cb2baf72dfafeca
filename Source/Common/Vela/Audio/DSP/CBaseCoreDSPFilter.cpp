/*
 * Runs the part of a filter that does not depend on what it computes: set-up, parameter updates,
 * block processing, silence handling and empty default outputs. Initialize comes first; blocks
 * then go through Process or ProcessSilentInput, which pass the samples to ProcessCore and finish
 * with OnPostProcess, unless the tail is over. The two share m_SilentSamples: Process sets it to
 * 0, while ProcessSilentInput compares it with the tail length and adds to it.
 */
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Vela/Audio/DSP/AudioStreamOperations.h"
#include "Vela/Audio/DSP/CEmptyStreams.h"
#include "Vela/Audio/DSP/CFilterProperties.h"
#include "Vela/Audio/DSP/CLegacyPresets.h"
#include "Vela/Audio/DSP/CParamsValues.h"
#include "Vela/Audio/DSP/StringVectors.h"
#include "Vela/Core/CDirty.h"
#include "Vela/Core/Containers/TPointersValueVector.h"
#include "Vela/Core/CoreUtilities/TCollection.h"

#include <limits>

namespace Vela::Audio::DSP
{
namespace
{
using CEmptyDirtyFlags = Vela::CoreUtilities::TCollection<Vela::Core::CDirty, Vela::Core::IDirty, IFilter::IDirtyFlags>;

// The defaults every filter without outputs of a kind shares: built on first use (the
// compiler guards that against concurrent first calls), never changed, destroyed when the
// library unloads.
struct CEmptyOutputs
{
    CParamsValues extraParams;
    CParamsValues outputParams;
    CStringValueVector strings;
    Vela::Containers::TPointersValueVector<Vela::Math::IFunction> curves;
    Vela::Containers::TPointersValueVector<Vela::Math::IBinaryFunction> surfaces;
    Vela::Containers::TPointersValueVector<Vela::DataModel::Objects::IDynamicPropertyValue> customProperties;
    // A count of 0 and a null array: these collections hold no flags, so filters can share them
    // although the getters return non-const references.
    CEmptyDirtyFlags stringsFlags{0, nullptr};
    CEmptyDirtyFlags curvesFlags{0, nullptr};
    CEmptyDirtyFlags surfacesFlags{0, nullptr};
    CEmptyDirtyFlags customPropertiesFlags{0, nullptr};
    CLegacyPresets presets{0, nullptr};
};

CEmptyOutputs& GetEmptyOutputs()
{
    static CEmptyOutputs emptyOutputs;
    return emptyOutputs;
}
}

void CBaseCoreDSPFilter::Initialize(CProcessSetup const& setup, double sampleRate)
{
    // Stored first, so that AllocateBuffers and the defaults below can work from the new
    // configuration and rate.
    m_IOConfiguration = setup.ioConfiguration;
    m_SampleRate = sampleRate;
    AllocateBuffers();
    if (setup.applyDefaults)
    {
        CFilterProperties defaults;
        defaults.LoadDefaults(*this);
        // Defaults take the same path as later changes, and only once the buffers have been
        // allocated.
        UpdateProperties(defaults);
    }
    m_SilentSamples = 0;
    OnReset();
}

void CBaseCoreDSPFilter::UpdateProperties(IConstFilterProperties const& properties)
{
    // Values not marked dirty for kParamsKind are dropped here and do not reach
    // OnPropertiesChanged.
    if (IsDirty(properties, kParamsKind))
        OnPropertiesChanged(properties.GetParamsValues());
}

IIOConfiguration const& CBaseCoreDSPFilter::GetCurrentIOConfiguration() const
{
    IProcessInfo const& processInfo = GetProcessInfo();
    Vela::Containers::IVector<IIOConfiguration> const& configurations = processInfo.GetIOConfigurations();
    // An index outside the list, such as -1, or 2 with two entries, falls back to the process
    // info, which serves as a configuration itself.
    if (m_IOConfiguration >= 0 && m_IOConfiguration < configurations.GetCount())
        return configurations.GetAt(m_IOConfiguration);
    return processInfo;
}

void CBaseCoreDSPFilter::Process(CProcessContext const& context)
{
    // Even a block with a null stream list restarts the silence count, and OnPostProcess still
    // runs for it.
    m_SilentSamples = 0;
    // The block is handed over whole, whatever block size the set-up announced.
    if (context.inputs != nullptr && context.outputs != nullptr)
        ProcessCore(*context.inputs, *context.outputs, context.sampleCount, context.variations);
    OnPostProcess(context);
}

bool CBaseCoreDSPFilter::ProcessSilentInput(CProcessContext const& context)
{
    // Returns before counting, so a block without outputs uses up none of the tail.
    if (context.outputs == nullptr)
        return false;

    int const tail = GetTailLength();
    // The count covers earlier blocks only, so the block in which the tail ends is still
    // processed. With a tail of 1000 and blocks of 512 the count reads 0, 512, then 1024, and the
    // third block is skipped. A tail of 0 skips from the first silent block on; a negative one
    // never skips.
    if (tail >= 0 && m_SilentSamples >= tail && !KeepsProcessingOnSilence())
    {
        // The tail has played: jump to the end values without ramping and write silence.
        if (context.variations != nullptr)
            UpdateProperties(context.variations->GetStartProperties());
        // Placed between the two updates, so that SkipSamples runs with the values the block
        // starts with.
        SkipSamples(context.sampleCount);
        ClearStreams(*context.outputs);
        AddSilentSamples(context.sampleCount);
        if (context.variations != nullptr)
            UpdateProperties(context.variations->GetEndProperties());
        // False means that ProcessCore did not run for this block; true means that it did.
        return false;
    }

    AddSilentSamples(context.sampleCount);
    // One zero-reading stream serves every input channel, on the stack: nothing allocated.
    CEmptyStreams silentInputs(GetCurrentIOConfiguration().GetInputs().GetCount(), context.sampleCount);
    ProcessCore(silentInputs, *context.outputs, context.sampleCount, context.variations);
    // The caller's context is const, so a copy carries the silent list. That list lives on this
    // stack frame, so OnPostProcess must not keep the pointer.
    CProcessContext silentContext = context;
    silentContext.inputs = &silentInputs;
    OnPostProcess(silentContext);
    return true;
}

void CBaseCoreDSPFilter::OnSetupDone()
{
    OnSetupDoneBegin();
    OnSetupDoneEnd();
}

// This getter and those below serve filters without such outputs; the object returned outlives the
// filter.
Vela::Containers::IConstValueVector<double> const& CBaseCoreDSPFilter::GetExtraParamsValues() const
{
    return GetEmptyOutputs().extraParams;
}

Vela::Containers::IConstValueVector<double> const& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    return GetEmptyOutputs().outputParams;
}

Vela::Containers::IConstValueVector<char const*> const& CBaseCoreDSPFilter::GetOutputStringsValues() const
{
    return GetEmptyOutputs().strings;
}

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputStringsDirtyFlags()
{
    return GetEmptyOutputs().stringsFlags;
}

Vela::Containers::IConstValueVector<Vela::Math::IFunction const&> const& CBaseCoreDSPFilter::GetOutputCurvesValues()
    const
{
    return GetEmptyOutputs().curves;
}

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputCurvesDirtyFlags()
{
    return GetEmptyOutputs().curvesFlags;
}

Vela::Containers::IConstValueVector<Vela::Math::IBinaryFunction const&> const& CBaseCoreDSPFilter::
    GetOutputSurfacesValues() const
{
    return GetEmptyOutputs().surfaces;
}

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputSurfacesDirtyFlags()
{
    return GetEmptyOutputs().surfacesFlags;
}

Vela::Containers::IConstValueVector<Vela::DataModel::Objects::IDynamicPropertyValue const&> const& CBaseCoreDSPFilter::
    GetOutputCustomPropertiesValues() const
{
    return GetEmptyOutputs().customProperties;
}

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputCustomPropertiesDirtyFlags()
{
    return GetEmptyOutputs().customPropertiesFlags;
}

ILegacyPresets const& CBaseCoreDSPFilter::GetFactoryPresets() const
{
    return GetEmptyOutputs().presets;
}

void CBaseCoreDSPFilter::SetInputParamsInfo(IParamsInfo const& infos)
{
    int const count = infos.GetCount();
    // Sized before the loop, so that each index has an item to assign to.
    m_InputParamsInfo.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        m_InputParamsInfo.GetItem(i) = infos.GetAt(i);
}

// Zero and negative counts change nothing. Subtracting count from the limit, rather than adding it
// to the total, keeps the check itself from overflowing.
void CBaseCoreDSPFilter::AddSilentSamples(int count)
{
    // Saturates rather than wraps: an endless run of silence must not restart the tail.
    if (count > 0 && m_SilentSamples < std::numeric_limits<std::int64_t>::max() - count)
        m_SilentSamples += count;
}
}
