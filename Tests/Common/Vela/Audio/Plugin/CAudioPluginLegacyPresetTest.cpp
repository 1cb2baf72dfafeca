/*
 * Applies the built-in presets of an engine and checks the parameter values, begin-capture
 * notifications and current preset index that result. The fixture builds the engine over a fake
 * filter with three presets and counts captures on the inputs behind the bypass, which is input 0.
 * Preset value i therefore lands in engine input i + 1. The tests pick a preset by index, apply it
 * and compare the inputs, while one reads the values back from the next processing block, where
 * the bypass is not counted among the parameters.
 */
#include "Vela/Audio/Plugin/CAudioPluginLegacyPreset.h"

#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Core/INotify.h"

#include "CPresetEngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::CLegacyPreset;

class CCounter final : public Vela::Core::INotify
{
public:
    void OnNotify() override { ++count; }
    int count = 0;
};

// Built-in presets: a plain one setting every parameter, a random one switching parameters 2
// and 5, and a plain one that holds only two values.
class CAudioPluginLegacyPresetTest : public Vela::Testing::CPresetEngineFixture
{
protected:
    CAudioPluginLegacyPresetTest()
    {
        double const plain[] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The entries are switches rather than values: 1 at index 1 and index 4 selects engine
        // inputs 2 and 5, as the bypass comes first.
        double const random[] = {0, 1, 0, 0, 1, 0, 0, 0};
        double const shortList[] = {-1, -2};
        auto* withPresets = new Vela::Testing::CPresetFakeFilter();
        withPresets->SetLegacyPresets({CLegacyPreset(0, "Plain", nullptr, 8, plain),
                                       CLegacyPreset(1, "Random", nullptr, 8, random),
                                       CLegacyPreset(0, nullptr, nullptr, 2, shortList)});
        Build(withPresets);
        // The bypass starts on, so that a preset turning it off shows as a change from 1 to 0.
        inputs.GetItem(0).SetValue(1.0);
        // Starts at 1 to leave the bypass out of the count: a plain preset of eight values then
        // gives eight captures, not nine.
        for (int i = 1; i < inputs.GetCount(); ++i)
            inputs.GetItem(i).GetBeginCaptureEventProvider().AddListener(&m_Captures);
    }
    // The counter is destroyed before the inputs, which belong to the base fixture, so it has to
    // be unhooked here or the providers would keep a pointer to a dead listener.
    ~CAudioPluginLegacyPresetTest() override
    {
        for (int i = 1; i < inputs.GetCount(); ++i)
        {
            Vela::Core::INotify* listener = &m_Captures;
            inputs.GetItem(i).GetBeginCaptureEventProvider().RemoveListener(listener, false);
        }
    }

    CCounter m_Captures;
};

TEST_F(CAudioPluginLegacyPresetTest, BuiltInPresetsAreTheFactoryPresets)
{
    Vela::Containers::IVector<Vela::Audio::Plugin::IPreset>& presets = engine->GetFactoryPresets();
    ASSERT_EQ(3, presets.GetCount());
    EXPECT_STREQ("Plain", presets.GetAt(0).GetName());
    // A preset built with a null name reports an empty string.
    EXPECT_STREQ("", presets.GetAt(2).GetName());
    EXPECT_EQ(3, engine->GetFactoryPresetsFolder().GetItems().GetCount());
}

TEST_F(CAudioPluginLegacyPresetTest, PlainPresetSetsBypassOffAndEveryParameterInItsOwnCapture)
{
    EXPECT_TRUE(engine->GetFactoryPresets().GetAt(0).Apply());
    EXPECT_EQ((std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}), ParamValues());
    EXPECT_EQ(8, m_Captures.count);
    EXPECT_EQ(0, engine->GetCurrentPresetIndex());
    EXPECT_EQ("Plain", PresetName());
}

TEST_F(CAudioPluginLegacyPresetTest, RandomPresetRandomisesOnlyTheSwitchedParametersWithinTheirRange)
{
    std::vector<double> const before = ParamValues();
    EXPECT_TRUE(engine->GetFactoryPresets().GetAt(1).Apply());
    std::vector<double> const after = ParamValues();
    EXPECT_EQ(0.0, after[0]);
    for (std::size_t k = 1; k < after.size(); ++k)
    {
        SCOPED_TRACE(k);
        if (k == 2 || k == 5)
        {
            // The drawn value may be anywhere in the range, even the old one, so the bounds are
            // checked and not that it changed.
            EXPECT_GE(after[k], -100.0);
            EXPECT_LE(after[k], 100.0);
        }
        else
            EXPECT_EQ(before[k], after[k]);
    }
    EXPECT_EQ(2, m_Captures.count);
}

// A built-in preset is a program that the effect loads, not an edit: the running effect's next
// block starts on its values, flagged for the filter to apply before the first sample, with no
// ramp towards them.
TEST_F(CAudioPluginLegacyPresetTest, APresetChosenWhileTheEffectRunsStartsTheNextBlockOnItsValues)
{
    engine->Initialize(Vela::Audio::DSP::CProcessSetup{}, 44100.0);
    EXPECT_TRUE(engine->GetFactoryPresets().GetAt(0).Apply());

    Vela::Audio::Plugin::CAudioPluginInternalsBase::CProcessingScope const processing(*engine);
    Vela::Audio::DSP::CFilterPropertiesVariations* const variations = engine->PrepareBlock(100);
    ASSERT_NE(nullptr, variations);
    EXPECT_EQ(0, variations->GetParamsVariation(Vela::Audio::DSP::kParamsKind).GetCount());
    Vela::Audio::DSP::CFilterProperties const& start = variations->GetStartProperties();
    EXPECT_TRUE(Vela::Audio::DSP::IsDirty(start, Vela::Audio::DSP::kParamsKind));
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(i + 1.0, start.GetParamsValues().GetValue(i));
    }
    engine->EndBlock(100, variations);
}

TEST_F(CAudioPluginLegacyPresetTest, ShortPresetSetsOnlyTheValuesItHoldsAndAnUnknownIndexDoesNothing)
{
    EXPECT_TRUE(engine->GetFactoryPresets().GetAt(2).Apply());
    // Two values reach inputs 1 and 2; from input 3 on the starting values 20 to 70 stay.
    EXPECT_EQ((std::vector<double>{0, -1, -2, 20, 30, 40, 50, 60, 70}), ParamValues());

    // With three presets the valid indices are 0 to 2, so 3 is the first one beyond them. The
    // failed call leaves the current index at 2.
    Vela::Audio::Plugin::CAudioPluginLegacyPreset beyond(engine.get(), 3);
    EXPECT_FALSE(beyond.Apply());
    EXPECT_STREQ("", beyond.GetName());
    EXPECT_EQ(2, engine->GetCurrentPresetIndex());
}
}
}
