/*
 * Checks the small test plug-ins themselves, without the hosting code: which entry names each
 * library exports, what its entries return and which events it records. CLoadedTestPlugin holds a
 * library for a scope, CallEntry gets an effect from it with TestHost as the host callback, and
 * Dispatch talks to that effect directly. An effect has to be closed before its library goes out
 * of scope. The libraries report to one shared probe whose events are taken after the unload, and
 * s_CurrentId must be set before an entry is called.
 */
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

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using Vela::System::DynamicLibraryRef;
using Events = std::vector<std::string>;

// For "shell" this gives test-vst-shell.so in the folder that the build passes in.
std::string PluginPath(std::string const& name)
{
    return std::string(VELA_TEST_VST_DIR) + "/test-vst-" + name + ".so";
}

// A global, because the host callback is a plain function without a place for user data. It is the
// sub-plug-in ID that a shell is told to create; 0 asks for the shell itself.
VST2::VstInt32 s_CurrentId = 0;

// Answers just two questions and gives 0 to all others, the block size among them, which is why
// the callback test below expects a block size of 0.
VST2::VstIntPtr TestHost(VST2::AEffect*, VST2::VstInt32 opcode, VST2::VstInt32, VST2::VstIntPtr, void*, float)
{
    if (opcode == VST2::audioMasterVersion)
        return VST2::kVstVersion;
    if (opcode == VST2::audioMasterCurrentId)
        return s_CurrentId;
    return 0;
}

// One test plug-in, loaded for the scope.
class CLoadedTestPlugin
{
public:
    explicit CLoadedTestPlugin(char const* name)
        : m_Library(Vela::System::LoadDynamicLibrary(PluginPath(name).c_str()))
    {
    }
    // Unloading takes the code of the effects with it, so each effect from CallEntry must have
    // been closed by now.
    ~CLoadedTestPlugin() { Vela::System::ReleaseDynamicLibrary(m_Library); }
    // A copy would release the same library a second time.
    CLoadedTestPlugin(CLoadedTestPlugin const&) = delete;
    CLoadedTestPlugin& operator=(CLoadedTestPlugin const&) = delete;

    bool IsLoaded() const { return m_Library != nullptr; }
    // What the entry of that name answers to the test host; null without such an entry.
    VST2::AEffect* CallEntry(char const* name = "VSTPluginMain") const
    {
        auto const entry =
            reinterpret_cast<VST2::VSTPluginMainProc>(Vela::System::GetDynamicLibraryFunction(m_Library, name));
        // Null can mean two things: no entry of that name, or an entry that returned no effect.
        return entry != nullptr ? entry(&TestHost) : nullptr;
    }

private:
    DynamicLibraryRef m_Library;
};

VST2::VstIntPtr Dispatch(VST2::AEffect* effect, VST2::VstInt32 opcode, VST2::VstInt32 index = 0,
                         VST2::VstIntPtr value = 0, void* ptr = nullptr)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
}

class TestVSTPluginsTest : public testing::Test
{
protected:
    // Throws away events left by earlier tests, since the probe is shared between them.
    TestVSTPluginsTest() { Vela::Testing::TestVSTProbe::TakeEvents(); }
    // Resets the ID even when a test stops at a failed assertion, so the next test starts with 0.
    ~TestVSTPluginsTest() override { s_CurrentId = 0; }
};

TEST_F(TestVSTPluginsTest, EachVariantExportsOnlyItsEntryNamesAndRecordsItsUnload)
{
    struct Case
    {
        char const* name;
        // Compared as a whole set, so an unexpected extra export fails as well as a missing one.
        std::set<std::string> exports;
    };
    Case const cases[] = {
        {"vstpluginmain", {"VSTPluginMain"}}, {"main", {"main"}},
        {"both", {"VSTPluginMain", "main"}},  {"none", {}},
        {"null-entry", {"VSTPluginMain"}},    {"wrong-magic", {"VSTPluginMain"}},
        {"shell", {"VSTPluginMain"}},         {"chunk", {"VSTPluginMain"}},
        {"callback", {"VSTPluginMain"}},      {"editor", {"VSTPluginMain"}},
        {"empty-shell", {"VSTPluginMain"}},   {"repeating-shell", {"VSTPluginMain"}},
        {"endless-shell", {"VSTPluginMain"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.exports, Vela::Testing::DefinedDynamicSymbols(VELA_NM, PluginPath(c.name)));

        // The temporary loads the library and releases it within this statement, so the unload is
        // already recorded when the events are taken below. No entry is called, hence just two
        // events.
        EXPECT_TRUE(CLoadedTestPlugin(c.name).IsLoaded());

        std::string const name(c.name);
        EXPECT_EQ((Events{name + ": load", name + ": unload"}), Vela::Testing::TestVSTProbe::TakeEvents());
    }
}

TEST_F(TestVSTPluginsTest, EntriesAnswerTheirScriptedRecords)
{
    struct Case
    {
        char const* name;
        char const* entry;
        // Whether the entry returns an effect at all; if not, the magic number in the row goes
        // unchecked.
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
        CLoadedTestPlugin const plugin(c.name);
        ASSERT_TRUE(plugin.IsLoaded());
        VST2::AEffect* const effect = plugin.CallEntry(c.entry);
        EXPECT_EQ(c.effect, effect != nullptr);
        if (effect != nullptr)
        {
            EXPECT_EQ(c.magic, effect->magic);
            // The effect with the wrong magic number is closed too, while its library is still
            // loaded.
            Dispatch(effect, VST2::effClose);
        }
    }
}

TEST_F(TestVSTPluginsTest, TheCallbackVariantCallsTheHostDuringOpenAndClose)
{
    {
        // The inner scope ends before the events are read; otherwise the final unload would be
        // missing from them.
        CLoadedTestPlugin const plugin("callback");
        VST2::AEffect* const effect = plugin.CallEntry();
        ASSERT_NE(nullptr, effect);
        Dispatch(effect, VST2::effOpen);
        Dispatch(effect, VST2::effClose);
    }

    // The complete list in order, so any additional call or event fails. Dispatcher 0 is the open
    // and 1 the close, and the host's answers must arrive between each of them and the next step.
    Events const expected = {"callback: load",
                             "callback: through VSTPluginMain",
                             "callback: entry",
                             "callback: dispatcher 0",
                             "callback: host version 2400 during open",
                             "callback: host block size 0 during open",
                             "callback: dispatcher 1",
                             "callback: host version 2400 during close",
                             "callback: host block size 0 during close",
                             "callback: unload"};
    EXPECT_EQ(expected, Vela::Testing::TestVSTProbe::TakeEvents());
}

TEST_F(TestVSTPluginsTest, TheShellListsThreeSubPluginsAndCreatesTheOneTheHostNames)
{
    CLoadedTestPlugin const plugin("shell");
    // s_CurrentId is still 0 here, so the entry gives the shell and not one of its plug-ins.
    VST2::AEffect* const shell = plugin.CallEntry();
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(VST2::kPlugCategShell, Dispatch(shell, VST2::effGetPlugCategory));
    std::vector<std::string> names;
    std::vector<VST2::VstInt32> ids;
    std::vector<VST2::VstInt32> const expectedIDs(std::begin(Vela::Testing::kTestShellPluginIDs),
                                                  std::end(Vela::Testing::kTestShellPluginIDs));
    // Room for 64 characters and the terminator.
    char name[65] = {};
    // Each call gives the next plug-in and an ID of 0 ends the list. The buffer is reused, so the
    // name is copied before the next call.
    while (VST2::VstIntPtr const id = Dispatch(shell, VST2::effShellGetNextPlugin, 0, 0, name))
    {
        ids.push_back(static_cast<VST2::VstInt32>(id));
        names.emplace_back(name);
    }
    Dispatch(shell, VST2::effClose);
    EXPECT_EQ((std::vector<std::string>{"Sub One", "Sub Two", "Sub Three"}), names);
    EXPECT_EQ(expectedIDs, ids);

    // Must be set before the entry is called, because the shell asks the host for it during that
    // call.
    s_CurrentId = Vela::Testing::kTestShellPluginIDs[1];
    VST2::AEffect* const sub = plugin.CallEntry();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(Vela::Testing::kTestShellPluginIDs[1], sub->uniqueID);
    EXPECT_EQ(VST2::kPlugCategEffect, Dispatch(sub, VST2::effGetPlugCategory));
    Dispatch(sub, VST2::effClose);

    // An ID that the shell doesn't offer gives no effect, so there is nothing to close.
    s_CurrentId = 0x7a7a7a7a;
    EXPECT_EQ(nullptr, plugin.CallEntry());
}

TEST_F(TestVSTPluginsTest, TheChunkVariantGivesBackTheChunkItWasSet)
{
    CLoadedTestPlugin const plugin("chunk");
    VST2::AEffect* const effect = plugin.CallEntry();
    ASSERT_NE(nullptr, effect);
    EXPECT_NE(0, effect->flags & VST2::effFlagsProgramChunks);

    char data[] = "chunk data";
    // The size counts the terminator, 11 bytes for 10 characters, so that what comes back can be
    // compared as a string.
    EXPECT_EQ(1, Dispatch(effect, VST2::effSetChunk, 1, sizeof(data), data));
    // A refused chunk must leave the stored one alone: the read below still finds the first 11
    // bytes.
    EXPECT_EQ(0, Dispatch(effect, VST2::effSetChunk, 1, 1000, data));
    void* chunk = nullptr;
    // The effect returns the size and hands out a pointer to its own memory, so the chunk must be
    // read before the effect is closed.
    ASSERT_EQ(static_cast<VST2::VstIntPtr>(sizeof(data)), Dispatch(effect, VST2::effGetChunk, 1, 0, &chunk));
    EXPECT_STREQ("chunk data", static_cast<char const*>(chunk));
    Dispatch(effect, VST2::effClose);
}
}
}
