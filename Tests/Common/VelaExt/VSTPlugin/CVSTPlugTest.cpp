/*
 * Checks what a host sees of the test product: its record, parameter names, labels and displays,
 * value limits and automation calls. Some tests load the product as a library and go through the
 * hosted plugin; others create it in this process to call the effect object directly and reach its
 * MIDI settings. Before any test runs, a global environment creates the product once, because the
 * default settings in this process are shared. Tests that count calls to the host clear its
 * records first.
 */
#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"
#include "HostedEffect.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using Platform::VST2::VstInt32;
using VSTTestHost::CHostedPlugin;

// "Bypass", the fake's two inputs, then its two extras.
constexpr int kInputCount = 3;
// The extras follow the inputs, at indices 3 and 4, so 5 is the first index outside.
constexpr int kParamCount = 5;

// A plug-in library holds one product, and the products made in one process share the default
// settings that the first one made prepared. The test product goes first, before any fake made
// by other tests here, so that its extra parameters find settings of their own.
class CTestProductFirst : public testing::Environment
{
public:
    void SetUp() override
    {
        CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    }
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership and
// deletes the object, so nothing here may delete it.
testing::Environment* const s_TestProductFirst = testing::AddGlobalTestEnvironment(new CTestProductFirst);

// A test calls one of the two loaders first. Their assertions only leave the loader itself, so the
// tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well when loading fails.
class CVSTPlugTest : public ::testing::Test
{
protected:
    // The test product built as a plug-in library of its own.
    void LoadLibrary()
    {
        std::string error;
        ASSERT_TRUE(m_Plugin.Load(VELA_TEST_PLUG, error)) << error;
    }
    // The same product made in this process, to reach the effect object.
    void CreateHere()
    {
        std::string error;
        ASSERT_TRUE(m_Plugin.Create(&VSTPluginMain, error)) << error;
    }

    CHostedPlugin m_Plugin;
};

TEST_F(CVSTPlugTest, TestProductShowsItsParametersAndIsAnInstrument)
{
    ASSERT_NO_FATAL_FAILURE(LoadLibrary());
    Platform::VST2::AEffect const& record = *m_Plugin.GetEffect();
    EXPECT_EQ(kFakeUniqueID, record.uniqueID);
    EXPECT_EQ(kParamCount, record.numParams);
    EXPECT_EQ(2, record.numInputs);
    EXPECT_EQ(2, record.numOutputs);
    EXPECT_NE(0, record.flags & Platform::VST2::effFlagsIsSynth);
}

TEST_F(CVSTPlugTest, NamesAndLabelsAreCutToWhatHostsHoldAndPrefixedForExtras)
{
    ASSERT_NO_FATAL_FAILURE(LoadLibrary());
    struct Case
    {
        int index;
        char const* name;
        char const* label;
    };
    // A text has 24 bytes with its NUL, which leaves 23 characters; the prefix OUT: takes 4 of
    // them. The indices 5 and -1 lie just outside either end.
    Case const cases[] = {
        {0, "Bypass", ""},
        {1, "Level", "dB"},
        {2, "ThirtyCharacterParamete", "UnitTextThatIsThirtyCha"}, // 30 characters cut to 23
        {3, "OUT:ExtraOutputNameOf25", "%"},                       // the prefix leaves 19 for the name
        {4, "OUT:Meter", "dB"},
        {5, "Unknown", ""},
        {-1, "Unknown", ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.name, m_Plugin.GetParameterName(c.index));
        EXPECT_EQ(c.label, m_Plugin.GetParameterLabel(c.index));
    }
}

TEST_F(CVSTPlugTest, EveryParameterTextEndsWithinTwentyFourBytes)
{
    ASSERT_NO_FATAL_FAILURE(LoadLibrary());
    constexpr int kBufferSize = 64;
    constexpr int kHostRoom = 24;
    for (VstInt32 opcode :
         {Platform::VST2::effGetParamName, Platform::VST2::effGetParamLabel, Platform::VST2::effGetParamDisplay})
    {
        // Runs one index past both ends, since the texts for unknown parameters must keep the
        // limit too.
        for (int index = -1; index <= kParamCount; ++index)
        {
            SCOPED_TRACE(testing::Message() << "opcode " << opcode << ", index " << index);
            char buffer[kBufferSize];
            // The filler makes writes visible: a NUL must appear in the first 24 bytes, and the
            // remaining 40 must still be x.
            std::memset(buffer, 'x', sizeof(buffer));
            m_Plugin.Dispatch(opcode, index, 0, buffer);
            EXPECT_NE(nullptr, std::memchr(buffer, '\0', kHostRoom));
            EXPECT_EQ(std::string(kBufferSize - kHostRoom, 'x'),
                      std::string(buffer + kHostRoom, kBufferSize - kHostRoom));
        }
    }
}

TEST_F(CVSTPlugTest, HostValuesAreClampedAndNaNIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(LoadLibrary());
    m_Plugin.SetParameter(2, 1.5f);
    EXPECT_EQ(1.0f, m_Plugin.GetParameter(2));
    m_Plugin.SetParameter(2, -0.5f);
    EXPECT_EQ(0.0f, m_Plugin.GetParameter(2));
    // Sets a value that is neither limit first, so that a NaN turned into 0 or 1 would be noticed.
    m_Plugin.SetParameter(2, 0.75f);
    m_Plugin.SetParameter(2, std::nanf(""));
    EXPECT_FLOAT_EQ(0.75f, m_Plugin.GetParameter(2));
}

TEST_F(CVSTPlugTest, CallsWithIndicesOutsideTheParametersChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateHere());
    // The calls below go to the effect object itself, so its own index checks are what is tested.
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(m_Plugin);
    std::vector<float> before;
    for (int index = 0; index < kParamCount; ++index)
        before.push_back(effect.getParameter(index));
    m_Plugin.Host().ClearRecords();
    for (VstInt32 index : {-1, -7, kParamCount, kParamCount + 1, 1 << 30})
    {
        SCOPED_TRACE(index);
        effect.setParameter(index, 1.0f);
        effect.setParameterAutomated(index, 1.0f);
        EXPECT_EQ(0.0f, effect.getParameter(index));
        // The old content shows that the effect writes an empty text for an unknown index instead
        // of leaving the buffer alone.
        char text[32] = "stale";
        effect.getParameterDisplay(index, text);
        EXPECT_STREQ("", text);
    }
    for (int index = 0; index < kParamCount; ++index)
        EXPECT_EQ(before[index], effect.getParameter(index)) << "index " << index;
    EXPECT_TRUE(m_Plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate).empty());
    // Null texts from a host are ignored rather than written.
    effect.getParameterName(0, nullptr);
    // Nothing is compared for the null texts; the test passes if the calls return.
    effect.getParameterLabel(1, nullptr);
    effect.getParameterDisplay(1, nullptr);
}

TEST_F(CVSTPlugTest, AutomatingAnExtraParameterTellsTheHostOnlyWhenItsSettingAllowsIt)
{
    ASSERT_NO_FATAL_FAILURE(CreateHere());
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(m_Plugin);
    // Output setting 1 belongs to the second extra, which the host knows as parameter 3 + 1 = 4,
    // OUT:Meter.
    auto& setting = effect.GetEngine().GetMIDIController().GetOutputSettings().GetAt(1);
    int const meter = kInputCount + 1;
    struct Case
    {
        bool automationEnabled;
        float value;
        std::size_t automateCalls;
    };
    // With automation off the value must still change, only without a call to the host. The two
    // values differ, so the second case cannot pass on what the first one left.
    Case const cases[] = {{false, 0.25f, 0}, {true, 0.75f, 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.automationEnabled);
        setting.SetAutomationEnabled(c.automationEnabled);
        // Cleared after the setting is changed and before the value is, so only the calls of
        // setParameterAutomated are counted.
        m_Plugin.Host().ClearRecords();
        effect.setParameterAutomated(meter, c.value);
        EXPECT_FLOAT_EQ(c.value, effect.getParameter(meter));
        auto const calls = m_Plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate);
        ASSERT_EQ(c.automateCalls, calls.size());
        for (auto const& call : calls)
        {
            EXPECT_EQ(meter, call.index);
            EXPECT_FLOAT_EQ(c.value, call.opt);
        }
    }
}
}
}
