#pragma once

#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "ConnectedProductEngine.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/ProductUnit.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/CCharString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Data paths whose factory presets folder is the edition's in the sources, the files the build
// copies into the data folder's "Presets"; no other folder, so that nothing else is read.
class CFactoryPresetPaths : public Vela::Testing::CNoDataPaths
{
public:
    using CNoDataPaths::CNoDataPaths;
    char const* GetFactoryPresetsPath() const override { return VELA_FACTORY_PRESETS; }
};

// A factory preset by its name and the nine input values it sets, in the parameters' own units:
// Bypass, Gain (dB), Dry, Wet (%), Delay (ms), Depth (%), Rate (Hz), Phase or Spread (%), Shape.
struct CFactoryPreset
{
    char const* name;
    std::vector<double> values;
};

// The linked product's engine finds exactly these factory presets, in this order, and each,
// applied through the engine's preset reader as the presets menu applies it, becomes the current
// preset with its values.
inline void ExpectFactoryPresets(std::vector<CFactoryPreset> const& expected)
{
    using namespace Vela::Audio::Plugin;
    TAudioPluginConfig<CFactoryPresetPaths> settings(GetPluginPackageInfo());
    CConnectedProductEngine connected(settings);
    CAudioPluginInternalsBase& engine = connected.Get();
    Vela::Testing::CHostParams const& inputs = connected.GetInputs();

    Vela::Containers::IVector<IPreset>& presets = engine.GetFactoryPresets();
    ASSERT_EQ(static_cast<int>(expected.size()), presets.GetCount());
    for (std::size_t index = 0; index < expected.size(); ++index)
    {
        CFactoryPreset const& preset = expected[index];
        SCOPED_TRACE(preset.name);
        IPreset& found = presets.GetAt(static_cast<int>(index));
        EXPECT_STREQ(preset.name, found.GetName());
        found.Apply();
        EXPECT_EQ(preset.name, std::string(Vela::Core::CCharString(engine.GetCurrentPresetName(), true)));
        ASSERT_EQ(static_cast<int>(preset.values.size()), inputs.GetCount());
        for (int parameter = 0; parameter < inputs.GetCount(); ++parameter)
            EXPECT_NEAR(preset.values[std::size_t(parameter)], inputs.GetAt(parameter).GetValue(), 1e-9)
                << "parameter " << parameter;
    }
}
