#include "CHostedChorus.h"
#include "HostedEffect.h"

#include "VSTTestHost/CWavRenderer.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Platform::VST2::VstInt32;
using Platform::VST2::VstIntPtr;

class CVSTPlugStateTest : public CHostedChorus
{
protected:
    // The blocks that an effect renders from the generated test signal, channel after channel.
    static std::vector<float> Render(VSTTestHost::CHostedPlugin& plugin, int blocks)
    {
        Platform::VST2::AEffect const& effect = *plugin.GetEffect();
        std::vector<std::vector<float>> inputs(static_cast<std::size_t>(effect.numInputs),
                                               std::vector<float>(kBlockSize));
        std::vector<std::vector<float>> outputs(static_cast<std::size_t>(effect.numOutputs),
                                                std::vector<float>(kBlockSize));
        std::vector<float*> inputPointers;
        std::vector<float*> outputPointers;
        for (auto& channel : inputs)
            inputPointers.push_back(channel.data());
        for (auto& channel : outputs)
            outputPointers.push_back(channel.data());
        std::vector<float> rendered;
        for (int block = 0; block < blocks; ++block)
        {
            for (std::size_t channel = 0; channel < inputs.size(); ++channel)
            {
                for (int i = 0; i < kBlockSize; ++i)
                {
                    long const frame = static_cast<long>(block) * kBlockSize + i;
                    inputs[channel][static_cast<std::size_t>(i)] = VSTTestHost::CWavRenderer::TestSignal(
                        static_cast<int>(channel), frame, static_cast<int>(kSampleRate));
                }
            }
            plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kBlockSize);
            for (auto const& channel : outputs)
                rendered.insert(rendered.end(), channel.begin(), channel.end());
        }
        return rendered;
    }
};

TEST_F(CVSTPlugStateTest, ChunkIsAPresetDocumentWhoseLengthCountsItsNul)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    void* data = nullptr;
    VstIntPtr const size = plugin->Dispatch(Platform::VST2::effGetChunk, 0, 0, &data);
    ASSERT_NE(nullptr, data);
    char const* const text = static_cast<char const*>(data);
    ASSERT_GT(size, 1);
    EXPECT_EQ(static_cast<VstIntPtr>(std::strlen(text)) + 1, size);
    EXPECT_EQ('\0', text[size - 1]);
    std::string const document(text);
    EXPECT_EQ(0u, document.find("<?xml version=\"1.0\" encoding=\"utf-8\"")) << document;
    EXPECT_NE(std::string::npos, document.find("<Preset")) << document;

    // The host may keep reading the text while it asks for other things.
    std::string const kept(text);
    plugin->GetParameter(1);
    GetText(*plugin, Platform::VST2::effGetProgramName);
    EXPECT_EQ(kept, std::string(text));
}

TEST_F(CVSTPlugStateTest, ChunkRoundTripRestoresEveryParameterWithoutAutomation)
{
    for (char const* path : {VELA_CHORUS_STEREO, VELA_CHORUS_MONO})
    {
        SCOPED_TRACE(path);
        VSTTestHost::CHostedPlugin* const source = Load(path);
        VSTTestHost::CHostedPlugin* const target = Load(path);
        ASSERT_NE(nullptr, source);
        ASSERT_NE(nullptr, target);
        SetOtherValues(*source);
        std::vector<char> const chunk = source->GetChunk(false);
        ASSERT_FALSE(chunk.empty());
        ASSERT_NE(GetParameters(*source), GetParameters(*target)) << "the test sets nothing away from the defaults";

        target->Host().ClearRecords();
        EXPECT_EQ(1, target->SetChunk(chunk, false));
        EXPECT_EQ(GetParameters(*source), GetParameters(*target));
        // A state load is no performance: the host's automation lanes stay untouched.
        EXPECT_TRUE(target->Host().GetCalls(Platform::VST2::audioMasterAutomate).empty());
        // The same bytes serve as a single program.
        EXPECT_EQ(1, target->SetChunk(source->GetChunk(true), true));
    }
}

TEST_F(CVSTPlugStateTest, LoadedValuesNeverReachTheHostAsAutomationAndAutomationComesBackAfterwards)
{
    // The test product made in this process, to reach its adapters.
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTParamAdapter& level = VelaExt::VSTPlugin::Testing::InputAdapter(plugin, 1);
    int const index = level.GetHostIndex();
    auto countAutomations = [&]
    {
        std::size_t count = 0;
        for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate))
            count += call.index == index ? 1 : 0;
        return count;
    };

    level.SetValue(-20.0);
    std::vector<char> const chunk = plugin.GetChunk(false);
    level.SetValue(-40.0);
    plugin.Host().ClearRecords();
    // The engine writes each loaded value inside an edit gesture of its own.
    EXPECT_EQ(1, plugin.SetChunk(chunk, false));
    EXPECT_DOUBLE_EQ(-20.0, level.GetValue());
    EXPECT_EQ(0u, countAutomations());

    level.BeginCapture();
    level.SetValue(-10.0);
    level.EndCapture();
    EXPECT_EQ(1u, countAutomations());
}

TEST_F(CVSTPlugStateTest, SetChunkRefusesWhatItCannotLoadAndKeepsTheState)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    SetOtherValues(*plugin);
    std::vector<char> const chunk = plugin->GetChunk(false);
    ASSERT_GT(chunk.size(), 16u);
    std::vector<float> const state = GetParameters(*plugin);

    auto bytes = [](char const* text) { return std::vector<char>(text, text + std::strlen(text) + 1); };
    struct Case
    {
        char const* what;
        std::vector<char> data;
    };
    Case const cases[] = {
        {"garbage", {'\x01', '\xff', 'Z', '<', '\0', 'q'}},
        {"truncated", std::vector<char>(chunk.begin(), chunk.begin() + static_cast<long>(chunk.size() / 2))},
        {"no state key", bytes("<?xml version=\"1.0\" encoding=\"utf-8\"?><Preset><Unrelated value=\"1\"/></Preset>")},
        {"other root, nothing in it", bytes("<?xml version=\"1.0\"?><Bank/>")},
        {"text without element", bytes("just words")},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, plugin->SetChunk(c.data, false));
        EXPECT_EQ(state, GetParameters(*plugin));
    }

    // No bytes: refused at once, even with the host's pointer at a whole chunk.
    std::vector<char> whole = chunk;
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effSetChunk, 0, 0, whole.data()));
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effSetChunk, 0, static_cast<VstIntPtr>(whole.size()), nullptr));
    EXPECT_EQ(state, GetParameters(*plugin));
}

TEST_F(CVSTPlugStateTest, ThereIsOneProgramAlwaysNamedUserProgram)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_MONO);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramName));
    VstIntPtr answer = 0;
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramNameIndexed, 5, 3, &answer));
    EXPECT_EQ(1, answer);

    plugin->Dispatch(Platform::VST2::effSetProgram, 0, 3);
    char name[] = "Mine";
    plugin->Dispatch(Platform::VST2::effSetProgramName, 0, 0, name);
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effGetProgram));
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramName));
}

TEST_F(CVSTPlugStateTest, StateLoadedIntoAFreshInstanceRendersTheSameOutputFromTheFirstSample)
{
    VSTTestHost::CHostedPlugin* const source = Load(VELA_CHORUS_STEREO);
    VSTTestHost::CHostedPlugin* const target = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, target);
    SetOtherValues(*source);
    ASSERT_EQ(1, target->SetChunk(source->GetChunk(false), false));

    // Suspend and resume both, as a host does before it plays from the start.
    for (VSTTestHost::CHostedPlugin* plugin : {source, target})
    {
        plugin->Stop();
        plugin->Start(kSampleRate, kBlockSize);
    }
    constexpr int kBlocks = 40;
    std::vector<float> const expected = Render(*source, kBlocks);
    std::vector<float> const rendered = Render(*target, kBlocks);
    ASSERT_EQ(expected.size(), rendered.size());
    EXPECT_EQ(0, std::memcmp(expected.data(), rendered.data(), expected.size() * sizeof(float)));
}
}
