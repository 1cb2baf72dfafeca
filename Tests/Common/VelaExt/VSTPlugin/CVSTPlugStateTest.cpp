/*
 * Checks that the effect's state survives as a chunk: XML text with a closing NUL that one
 * instance saves and another, or the same one, loads. The outcome is judged by parameter values,
 * displayed texts, the chunk saved again or the rendered audio. An accepted chunk answers 1; a
 * refused one answers 0 and must leave the state as it was. Order matters in the round trips: the
 * source gets its values before it is saved, and the host's records are cleared right before the
 * load whose calls they are to show.
 */
#include "CHostedChorus.h"
#include "HostedEffect.h"

#include "Support/SmallStack.h"
#include "VSTTestHost/RenderTestSignal.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::VST2::VstInt32;
using Platform::VST2::VstIntPtr;

class CVSTPlugStateTest : public CHostedChorus
{
protected:
    // The blocks that an effect renders from the generated test signal, channel after channel.
    static std::vector<float> Render(VSTTestHost::CHostedPlugin& plugin, int blocks)
    {
        return VSTTestHost::RenderTestSignal(plugin, blocks, kBlockSize, static_cast<int>(kSampleRate));
    }

    // A source instance of the product with values away from the defaults (SetOtherValues) and
    // a fresh target; false when either did not load (Load tells why).
    bool LoadSourceAndTarget(char const* path, VSTTestHost::CHostedPlugin*& source, VSTTestHost::CHostedPlugin*& target)
    {
        // Both pointers are written before the check, so after a false return the caller can still
        // see which of the two is null.
        source = Load(path);
        target = Load(path);
        if (source == nullptr || target == nullptr)
            return false;
        // Only the source is changed. The target keeps its defaults, so a load that did nothing
        // cannot look like a successful one.
        SetOtherValues(*source);
        return true;
    }
};

TEST_F(CVSTPlugStateTest, ChunkIsAPresetDocumentWhoseLengthCountsItsNul)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, plugin);
    void* data = nullptr;
    // The effect stores the address of its text in data and returns the length in bytes. Index 0
    // asks for the whole bank, 1 would ask for the current program.
    VstIntPtr const size = plugin->Dispatch(Platform::VST2::effGetChunk, 0, 0, &data);
    ASSERT_NE(nullptr, data);
    char const* const text = static_cast<char const*>(data);
    // Keeps text[size - 1] below from reading in front of the text when the size is 0, and rules
    // out a chunk that is nothing but its NUL.
    ASSERT_GT(size, 1);
    // Because strlen stops at the first NUL, equality also proves that there is none inside: a
    // text of 500 characters must report 501.
    EXPECT_EQ(static_cast<VstIntPtr>(std::strlen(text)) + 1, size);
    EXPECT_EQ('\0', text[size - 1]);
    std::string const document(text);
    EXPECT_EQ(0u, document.find("<?xml version=\"1.0\" encoding=\"utf-8\"")) << document;
    EXPECT_NE(std::string::npos, document.find("<Preset")) << document;

    // The host may keep reading the text while it asks for other things.
    std::string const kept(text);
    // Both calls make the effect produce other answers. The old pointer is then read again and
    // compared with the copy, which shows whether its buffer was reused in between.
    plugin->GetParameter(1);
    GetText(*plugin, Platform::VST2::effGetProgramName);
    EXPECT_EQ(kept, std::string(text));
}

TEST_F(CVSTPlugStateTest, ChunkRoundTripRestoresEveryParameterWithoutAutomation)
{
    for (char const* path : {VELA_CHORUS_STEREO, VELA_CHORUS_MONO})
    {
        SCOPED_TRACE(path);
        VSTTestHost::CHostedPlugin* source = nullptr;
        VSTTestHost::CHostedPlugin* target = nullptr;
        ASSERT_TRUE(LoadSourceAndTarget(path, source, target));
        std::vector<char> const chunk = source->GetChunk(false);
        ASSERT_FALSE(chunk.empty());
        ASSERT_NE(GetParameters(*source), GetParameters(*target)) << "the test sets nothing away from the defaults";

        // Drops what was recorded while the target loaded, so that the automation calls looked for
        // below can only come from SetChunk.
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
    // Counts the automation calls for this one parameter since the last ClearRecords; calls for
    // other indices do not disturb the result.
    auto countAutomations = [&]
    {
        std::size_t count = 0;
        for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate))
            count += call.index == index ? 1 : 0;
        return count;
    };

    // The chunk holds -20, then the parameter moves to -40, so the load has a real change to make
    // and reading -20 afterwards proves that it happened.
    level.SetValue(-20.0);
    std::vector<char> const chunk = plugin.GetChunk(false);
    level.SetValue(-40.0);
    plugin.Host().ClearRecords();
    // The engine writes each loaded value inside an edit gesture of its own.
    EXPECT_EQ(1, plugin.SetChunk(chunk, false));
    EXPECT_DOUBLE_EQ(-20.0, level.GetValue());
    EXPECT_EQ(0u, countAutomations());

    // An edit by hand after the load must be reported again. The records were not cleared since
    // the load, so the count goes from 0 to exactly 1 for the single SetValue.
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
    // Makes sure that the truncated case below, half of this chunk, still has at least 8 bytes to
    // parse.
    ASSERT_GT(chunk.size(), 16u);
    std::vector<float> const state = GetParameters(*plugin);

    // Copies the NUL too, because the length of a real chunk counts it.
    auto bytes = [](char const* text) { return std::vector<char>(text, text + std::strlen(text) + 1); };
    struct Case
    {
        char const* what;
        std::vector<char> data;
    };
    // The first two cases do not end in a NUL: the garbage has one before its last byte, the
    // truncated text has lost it. Loading them must therefore respect the length passed with the
    // data.
    Case const cases[] = {
        {"garbage", {'\x01', '\xff', 'Z', '<', '\0', 'q'}},
        {"truncated", std::vector<char>(chunk.begin(), chunk.begin() + static_cast<long>(chunk.size() / 2))},
        {"no state key", bytes("<?xml version=\"1.0\" encoding=\"utf-8\"?><Preset><Unrelated value=\"1\"/></Preset>")},
        {"other root, nothing in it", bytes("<?xml version=\"1.0\"?><Bank/>")},
        {"text without element", bytes("just words")},
    };
    // All cases go to the same instance, whose state is compared after each, so a value applied
    // before the refusal would show at once.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, plugin->SetChunk(c.data, false));
        EXPECT_EQ(state, GetParameters(*plugin));
    }

    // No bytes: refused at once, even with the host's pointer at a whole chunk.
    std::vector<char> whole = chunk;
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effSetChunk, 0, 0, whole.data()));
    // The reverse of the call above: a full length with a null pointer must be refused as well.
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effSetChunk, 0, static_cast<VstIntPtr>(whole.size()), nullptr));
    EXPECT_EQ(state, GetParameters(*plugin));
}

TEST_F(CVSTPlugStateTest, ThereIsOneProgramAlwaysNamedUserProgram)
{
    VSTTestHost::CHostedPlugin* const plugin = Load(VELA_CHORUS_MONO);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramName));
    VstIntPtr answer = 0;
    // Neither 5 nor 3 is an existing program, yet the answer is 1 and the text is the one name
    // there is.
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramNameIndexed, 5, 3, &answer));
    EXPECT_EQ(1, answer);

    // The program number travels in the value argument. Neither the switch to program 3 nor the
    // new name may take effect: the program still reads 0 and the name is unchanged.
    plugin->Dispatch(Platform::VST2::effSetProgram, 0, 3);
    char name[] = "Mine";
    plugin->Dispatch(Platform::VST2::effSetProgramName, 0, 0, name);
    EXPECT_EQ(0, plugin->Dispatch(Platform::VST2::effGetProgram));
    EXPECT_EQ("User Program", GetText(*plugin, Platform::VST2::effGetProgramName));
}

TEST_F(CVSTPlugStateTest, StateLoadedIntoAFreshInstanceRendersTheSameOutputFromTheFirstSample)
{
    VSTTestHost::CHostedPlugin* source = nullptr;
    VSTTestHost::CHostedPlugin* target = nullptr;
    ASSERT_TRUE(LoadSourceAndTarget(VELA_CHORUS_STEREO, source, target));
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
    // The comparison below reads expected.size() floats from both vectors, so the sizes must match
    // first.
    ASSERT_EQ(expected.size(), rendered.size());
    // Compares bits rather than values: 0.0f and -0.0f would count as different.
    EXPECT_EQ(0, std::memcmp(expected.data(), rendered.data(), expected.size() * sizeof(float)));
}

// The chunk text with the value of key (an attribute of the chunk) replaced.
std::vector<char> WithValue(std::vector<char> const& chunk, std::string const& key, std::string const& value)
{
    // Reads up to the first NUL, so the chunk must be terminated.
    std::string text(chunk.data());
    // The space before the key and the =" after it make the match whole: p1 is not found inside a
    // longer name such as p10.
    std::size_t const start = text.find(" " + key + "=\"");
    if (start == std::string::npos)
    {
        ADD_FAILURE() << key << " is not in " << text;
        return chunk;
    }
    // The 3 stands for the space, the equals sign and the opening quote. With key p1 found at 100,
    // the value starts at 100 + 2 + 3 = 105.
    std::size_t const first = start + key.size() + 3;
    text.replace(first, text.find('"', first) - first, value);
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

TEST_F(CVSTPlugStateTest, NumbersOutsideAParametersRangeLoadAsItsNearestLimitAndNonNumbersAsItsDefault)
{
    VSTTestHost::CHostedPlugin* const source = Load(VELA_CHORUS_STEREO);
    ASSERT_NE(nullptr, source);
    // Taken from an instance that nobody changed, so it holds the defaults and serves unaltered as
    // the reference for texts that are no number.
    std::vector<char> const chunk = source->GetChunk(false);
    // The stereo chorus's input parameters after the bypass, with their ranges.
    struct Param
    {
        char const* key;
        char const* min;
        char const* max;
    };
    Param const params[] = {{"p1", "-20", "20"}, {"p2", "0", "100"}, {"p3", "0", "100"}, {"p4", "0", "30"},
                            {"p5", "0", "100"},  {"p6", "0", "20"},  {"p7", "0", "100"}, {"p8", "0", "1"}};
    enum EExpected
    {
        kMin,
        kMax,
        kDefault
    };
    struct Case
    {
        char const* text;
        EExpected expected;
    };
    // Several numbers sit where a narrowing conversion would wrap: 2147483648 is one past the
    // largest 32-bit int, 4294967296 would become 0 in 32 bits, and the one with 23 digits does
    // not fit 64 bits.
    Case const cases[] = {
        {"1e30", kMax},        {"-1e30", kMin},      {"2147483648", kMax},
        {"-2147483648", kMin}, {"4294967296", kMax}, {"12345678901234567890123", kMax},
        {"nan", kDefault},     {"abc", kDefault},
    };
    for (int index = 1; index <= 8; ++index)
    {
        Param const& param = params[index - 1];
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << param.key << "=" << c.text);
            // A fresh pair for each case, so that neither values nor sound left from the case
            // before can affect the comparison.
            VSTTestHost::CHostedPlugin* const hit = Load(VELA_CHORUS_STEREO);
            VSTTestHost::CHostedPlugin* const expected = Load(VELA_CHORUS_STEREO);
            ASSERT_NE(nullptr, hit);
            ASSERT_NE(nullptr, expected);
            ASSERT_EQ(1, hit->SetChunk(WithValue(chunk, param.key, c.text), false));
            // The reference value is loaded through a chunk too, which allows an exact comparison.
            // For p1 and the text -1e30, the reference chunk says -20.
            std::vector<char> const limit =
                c.expected == kDefault ? chunk
                                       : WithValue(chunk, param.key, c.expected == kMin ? param.min : param.max);
            ASSERT_EQ(1, expected->SetChunk(limit, false));
            EXPECT_EQ(expected->GetParameter(index), hit->GetParameter(index));
            EXPECT_EQ(expected->GetParameterDisplay(index), hit->GetParameterDisplay(index));
            std::vector<float> const heard = Render(*hit, 4);
            EXPECT_EQ(Render(*expected, 4), heard);
            // Two instances could agree on a runaway output, so the samples must also be finite
            // and within 20 in magnitude.
            for (float const sample : heard)
                ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) <= 20.0f) << sample;
        }
    }
}

TEST_F(CVSTPlugStateTest, ChunksRestoreOrAreRefusedSafelyOnAWorkerThreadWithASmallStack)
{
    VSTTestHost::CHostedPlugin* source = nullptr;
    VSTTestHost::CHostedPlugin* target = nullptr;
    ASSERT_TRUE(LoadSourceAndTarget(VELA_CHORUS_STEREO, source, target));
    std::vector<char> const chunk = source->GetChunk(false);
    std::vector<char> const before = target->GetChunk(false);

    auto repeat = [](char const* text, int count)
    {
        std::string repeated;
        for (int i = 0; i < count; ++i)
            repeated += text;
        return repeated;
    };
    auto bytes = [](std::string const& text)
    { return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1); };
    std::string const declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
    // On the stack of 256 KiB used below, recursion once per level would have 262144 / 100000,
    // less than 3 bytes, for each level.
    int const deep = 100000;
    struct Case
    {
        char const* what;
        std::vector<char> data;
    };
    // The first three put something in front of the nesting that can mislead a simple depth count:
    // 100000 stray end tags, for example, would take it to -100000 before the first start tag. In
    // the last, Preset and its 256 elements make 257 levels.
    Case const cases[] = {
        {"deep behind stray end tags", bytes(declaration + repeat("</a>", deep) + "<Preset version=\"4\">" +
                                             repeat("<a>", deep) + repeat("</a>", deep) + "</Preset>")},
        {"deep behind an unterminated tag", bytes(declaration + "<Preset version=\"4\"><a x=\"1\"" +
                                                  repeat("<a>", deep) + repeat("</a>", deep) + "</Preset>")},
        {"deep behind a comment and a declaration",
         bytes(declaration + "<!-- x --><?xml version=\"" + repeat("></a>", deep) + "\"?><Preset version=\"4\">" +
               repeat("<a>", deep) + repeat("</a>", deep) + "</Preset>")},
        {"one level past the limit",
         bytes(declaration + "<Preset version=\"4\">" + repeat("<a>", 256) + repeat("</a>", 256) + "</Preset>")},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts at the opposite of the expected answer, so a call that never ran cannot pass.
        VstIntPtr answer = 1;
        ASSERT_TRUE(Vela::Testing::RunOnStackOf(256 * 1024, [&] { answer = target->SetChunk(c.data, false); }));
        EXPECT_EQ(0, answer);
        EXPECT_EQ(before, target->GetChunk(false));
    }
    // After all the refusals the same target must still load a good chunk on the small stack, and
    // saving it again must give the same bytes.
    VstIntPtr answer = 0;
    ASSERT_TRUE(Vela::Testing::RunOnStackOf(256 * 1024, [&] { answer = target->SetChunk(chunk, false); }));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(chunk, target->GetChunk(false));
}
}
}
