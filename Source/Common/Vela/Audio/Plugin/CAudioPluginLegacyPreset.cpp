/*
 * Names one of a filter's built-in presets and applies it to the engine's input parameters. An
 * entry keeps just the engine pointer and an index, and both methods resolve them through
 * FindPreset at the time of the call. Apply checks the preset, opens a state load, selects the
 * program, finds the preset again and then writes the parameters.
 */
#include "Vela/Audio/Plugin/CAudioPluginLegacyPreset.h"

#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/System/Random.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Compared with the preset's GetType; any other type still selects the program and sets parameter
// 0 but leaves the remaining parameters alone.
enum ELegacyPresetType : int
{
    kLegacyPresetPlain = 0,
    kLegacyPresetRandom = 1,
};

DSP::ILegacyPreset const* FindPreset(CAudioPluginInternalsBase const* engine, int index)
{
    if (engine == nullptr || engine->GetFilter() == nullptr)
        return nullptr;
    DSP::ILegacyPresets const& presets = engine->GetFilter()->GetFactoryPresets();
    if (index < 0 || index >= presets.GetCount())
        return nullptr;
    return &presets.GetAt(index);
}
}

CAudioPluginLegacyPreset::CAudioPluginLegacyPreset()
    : m_Engine(nullptr)
    , m_Index(-1)
{
}

CAudioPluginLegacyPreset::CAudioPluginLegacyPreset(CAudioPluginInternalsBase* engine, int index)
    : m_Engine(engine)
    , m_Index(index)
{
}

char const* CAudioPluginLegacyPreset::GetName() const
{
    DSP::ILegacyPreset const* const preset = FindPreset(m_Engine, m_Index);
    if (preset == nullptr || preset->GetName() == nullptr)
        return "";
    return preset->GetName();
}

CPresetResult CAudioPluginLegacyPreset::Apply()
{
    if (FindPreset(m_Engine, m_Index) == nullptr)
        return {};
    // A program is a state load, not an edit: the next block starts on its values, and a state
    // saved meanwhile has none of them or all.
    CAudioPluginInternalsBase::CStateLoadScope const load(*m_Engine);
    m_Engine->SetCurrentProgram(m_Index);
    // Looked up again: the selection notifies listeners, which could act on the engine.
    DSP::ILegacyPreset const* const preset = FindPreset(m_Engine, m_Index);
    IPluginGUIConnections::CInputParams* const params = m_Engine->GetConnections().GetInputParams();
    // The program is already selected here, so the result is true even when no value can be
    // written.
    if (preset == nullptr || params == nullptr || params->GetCount() == 0)
        return {true, {}};

    params->GetAt(0).SetValue(0.0);
    Containers::IConstValueVector<double> const& values = preset->GetParamsValues();
    // The smaller of the parameters after the first and the stored values: 5 parameters and 3
    // values give 3, so parameter 4 keeps its value; 3 parameters and 6 values give 2.
    int const last = params->GetCount() - 1 < values.GetCount() ? params->GetCount() - 1 : values.GetCount();
    int const type = preset->GetType();
    if (type == kLegacyPresetRandom)
        System::ReseedRandom();
    for (int k = 1; k <= last; ++k)
    {
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = params->GetAt(k);
        // Parameter 0 has no stored value, so parameter 1 takes value 0.
        double const stored = values.GetValue(k - 1);
        if (type == kLegacyPresetPlain)
        {
            param.BeginCapture();
            param.SetValue(stored);
            param.EndCapture();
        }
        else if (type == kLegacyPresetRandom && stored != 0.0)
        {
            // The stored number is just a switch here: 0.5 and 1 both lead to a draw between the
            // parameter's own limits.
            DataModel::Objects::IConstParamInfo const& info = param.GetInfo();
            param.BeginCapture();
            param.SetValue(System::RandomInRange(info.GetMin(), info.GetMax()));
            param.EndCapture();
        }
    }
    return {true, {}};
}
}
