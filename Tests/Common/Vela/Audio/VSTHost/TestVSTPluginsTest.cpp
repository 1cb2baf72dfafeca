#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/DynamicSymbols.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "TestVSTPlugins/TestVSTProbe.h"
#include "Vela/System/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace VST2 = Platform::VST2;
using Vela::System::DynamicLibraryRef;
using Events = std::vector<std::string>;

namespace
{
std::string PluginPath(std::string const& name)
{
    return std::string(VELA_TEST_VST_DIR) + "/test-vst-" + name + ".so";
}

VST2::VstInt32 s_CurrentId = 0;

VST2::VstIntPtr TestHost(VST2::AEffect*, VST2::VstInt32 opcode, VST2::VstInt32, VST2::VstIntPtr, void*, float)
{
    if (opcode == VST2::audioMasterVersion)
        return VST2::kVstVersion;
    if (opcode == VST2::audioMasterCurrentId)
        return s_CurrentId;
    return 0;
}

VST2::AEffect* CallEntry(DynamicLibraryRef library, char const* name)
{
    auto const entry =
        reinterpret_cast<VST2::VSTPluginMainProc>(Vela::System::GetDynamicLibraryFunction(library, name));
    return entry != nullptr ? entry(&TestHost) : nullptr;
}

class TestVSTPluginsTest : public testing::Test
{
protected:
    TestVSTPluginsTest() { VelaTest::TestVSTProbe::TakeEvents(); }
    ~TestVSTPluginsTest() override { s_CurrentId = 0; }
};
}

TEST_F(TestVSTPluginsTest, EachVariantExportsOnlyItsEntryNamesAndRecordsItsUnload)
{
    struct Case
    {
        char const* name;
        std::set<std::string> exports;
    };
    Case const cases[] = {
        {"vstpluginmain", {"VSTPluginMain"}}, {"main", {"main"}},
        {"both", {"VSTPluginMain", "main"}},  {"none", {}},
        {"null-entry", {"VSTPluginMain"}},    {"wrong-magic", {"VSTPluginMain"}},
        {"shell", {"VSTPluginMain"}},         {"chunk", {"VSTPluginMain"}},
        {"callback", {"VSTPluginMain"}},      {"editor", {"VSTPluginMain"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const path = PluginPath(c.name);
        EXPECT_EQ(c.exports, VelaTest::DefinedDynamicSymbols(VELA_NM, path));

        DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(path.c_str());
        ASSERT_NE(nullptr, library);
        Vela::System::ReleaseDynamicLibrary(library);

        std::string const name(c.name);
        EXPECT_EQ((Events{name + ": load", name + ": unload"}), VelaTest::TestVSTProbe::TakeEvents());
    }
}

TEST_F(TestVSTPluginsTest, EntriesAnswerTheirScriptedRecords)
{
    struct Case
    {
        char const* name;
        char const* entry;
        bool effect;
        VST2::VstInt32 magic;
    };
    Case const cases[] = {
        {"main", "main", true, VST2::kEffectMagic},
        {"both", "VSTPluginMain", true, VST2::kEffectMagic},
        {"null-entry", "VSTPluginMain", false, 0},
        {"wrong-magic", "VSTPluginMain", true, 0x12345678},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(PluginPath(c.name).c_str());
        ASSERT_NE(nullptr, library);
        VST2::AEffect* const effect = CallEntry(library, c.entry);
        EXPECT_EQ(c.effect, effect != nullptr);
        if (effect != nullptr)
        {
            EXPECT_EQ(c.magic, effect->magic);
            effect->dispatcher(effect, VST2::effClose, 0, 0, nullptr, 0.0f);
        }
        Vela::System::ReleaseDynamicLibrary(library);
    }
}

TEST_F(TestVSTPluginsTest, TheCallbackVariantCallsTheHostDuringOpenAndClose)
{
    DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(PluginPath("callback").c_str());
    ASSERT_NE(nullptr, library);
    VST2::AEffect* const effect = CallEntry(library, "VSTPluginMain");
    ASSERT_NE(nullptr, effect);

    effect->dispatcher(effect, VST2::effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, VST2::effClose, 0, 0, nullptr, 0.0f);
    Vela::System::ReleaseDynamicLibrary(library);

    Events const expected = {"callback: load",         "callback: entry",
                             "callback: dispatcher 0", "callback: host version 2400 during open",
                             "callback: dispatcher 1", "callback: host version 2400 during close",
                             "callback: unload"};
    EXPECT_EQ(expected, VelaTest::TestVSTProbe::TakeEvents());
}

TEST_F(TestVSTPluginsTest, TheShellListsThreeSubPluginsAndCreatesTheOneTheHostNames)
{
    DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(PluginPath("shell").c_str());
    ASSERT_NE(nullptr, library);
    VST2::AEffect* const shell = CallEntry(library, "VSTPluginMain");
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(VST2::kPlugCategShell, shell->dispatcher(shell, VST2::effGetPlugCategory, 0, 0, nullptr, 0.0f));
    std::vector<std::string> names;
    std::vector<VST2::VstInt32> ids;
    std::vector<VST2::VstInt32> const expectedIDs(std::begin(VelaTest::kTestShellPluginIDs),
                                                  std::end(VelaTest::kTestShellPluginIDs));
    char name[65] = {};
    while (VST2::VstIntPtr const id = shell->dispatcher(shell, VST2::effShellGetNextPlugin, 0, 0, name, 0.0f))
    {
        ids.push_back(static_cast<VST2::VstInt32>(id));
        names.emplace_back(name);
    }
    shell->dispatcher(shell, VST2::effClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ((std::vector<std::string>{"Sub One", "Sub Two", "Sub Three"}), names);
    EXPECT_EQ(expectedIDs, ids);

    s_CurrentId = VelaTest::kTestShellPluginIDs[1];
    VST2::AEffect* const sub = CallEntry(library, "VSTPluginMain");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(VelaTest::kTestShellPluginIDs[1], sub->uniqueID);
    EXPECT_EQ(VST2::kPlugCategEffect, sub->dispatcher(sub, VST2::effGetPlugCategory, 0, 0, nullptr, 0.0f));
    sub->dispatcher(sub, VST2::effClose, 0, 0, nullptr, 0.0f);

    s_CurrentId = 0x7a7a7a7a;
    EXPECT_EQ(nullptr, CallEntry(library, "VSTPluginMain"));
    Vela::System::ReleaseDynamicLibrary(library);
}

TEST_F(TestVSTPluginsTest, TheChunkVariantGivesBackTheChunkItWasSet)
{
    DynamicLibraryRef const library = Vela::System::LoadDynamicLibrary(PluginPath("chunk").c_str());
    ASSERT_NE(nullptr, library);
    VST2::AEffect* const effect = CallEntry(library, "VSTPluginMain");
    ASSERT_NE(nullptr, effect);
    EXPECT_NE(0, effect->flags & VST2::effFlagsProgramChunks);

    char data[] = "chunk data";
    EXPECT_EQ(1, effect->dispatcher(effect, VST2::effSetChunk, 1, sizeof(data), data, 0.0f));
    EXPECT_EQ(0, effect->dispatcher(effect, VST2::effSetChunk, 1, 1000, data, 0.0f));
    void* chunk = nullptr;
    ASSERT_EQ(static_cast<VST2::VstIntPtr>(sizeof(data)),
              effect->dispatcher(effect, VST2::effGetChunk, 1, 0, &chunk, 0.0f));
    EXPECT_STREQ("chunk data", static_cast<char const*>(chunk));
    effect->dispatcher(effect, VST2::effClose, 0, 0, nullptr, 0.0f);
    Vela::System::ReleaseDynamicLibrary(library);
}
