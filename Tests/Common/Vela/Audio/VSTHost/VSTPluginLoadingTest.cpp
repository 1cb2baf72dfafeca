/*
 * Loads real test libraries through LoadVSTPlugin and ListShellPlugins and checks both the result
 * and the way there. Each library records its load, entry, dispatcher calls and unload in a shared
 * probe, which shows that an effect is opened and closed in order and that a refused library is
 * given back. TakeEvents also empties the probe, so an adapter must be destroyed before the events
 * are taken if its close and unload are to be among them. The global gCurrentPluginID must be back
 * at 0 after every load, whether it succeeded or not.
 */
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"

#include "Support/CTemporaryFolder.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "TestVSTPlugins/TestVSTProbe.h"
#include "Vela/Audio/VSTHost/HostCallback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using namespace Vela::Audio::VSTHost;
using Events = std::vector<std::string>;

std::string PluginPath(std::string const& name)
{
    return std::string(VELA_TEST_VST_DIR) + "/test-vst-" + name + ".so";
}

bool Contains(Events const& events, std::string const& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Holds a listed plug-in as plain comparable values, so that whole lists, order included, can be
// checked in one comparison.
struct SListed
{
    VST2::VstInt32 m_UniqueID = 0;
    std::string m_Name;
    bool operator==(SListed const& other) const { return m_UniqueID == other.m_UniqueID && m_Name == other.m_Name; }
};

// A library that can't be loaded or is refused gives an empty list, not an error.
std::vector<SListed> List(std::string const& path)
{
    std::vector<SListed> listed;
    for (ShellPluginInfo const& plugin : ListShellPlugins(path.c_str()))
        listed.push_back({plugin.m_UniqueID, plugin.m_Name.GetString()});
    return listed;
}

class VSTPluginLoadingTest : public testing::Test
{
protected:
    // Drops events left by earlier tests, as the probe is shared.
    VSTPluginLoadingTest() { Vela::Testing::TestVSTProbe::TakeEvents(); }
};

TEST_F(VSTPluginLoadingTest, LoadsThroughEitherEntryAndPrefersVSTPluginMain)
{
    struct Case
    {
        char const* name;
        char const* entry;
    };
    // The third library exports both names, and its row shows which one wins.
    Case const cases[] = {
        {"vstpluginmain", "through VSTPluginMain"}, {"main", "through main"}, {"both", "through VSTPluginMain"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const name(c.name);
        {
            // The adapter lives only in this inner scope; leaving it closes the effect and unloads
            // the library before the events are taken.
            Vela::Core::CCharString failure;
            auto const plugin = LoadVSTPlugin(PluginPath(name).c_str(), 0, &failure);
            ASSERT_NE(nullptr, plugin);
            // A successful load leaves the message empty.
            EXPECT_EQ(0, failure.GetLength());
            EXPECT_EQ(Vela::Testing::kTestPluginID, plugin->GetUniqueID());
            EXPECT_EQ("test-vst-" + name, std::string(plugin->GetProductInfo().GetName()));
            EXPECT_EQ(2, plugin->GetAudioProcessor().GetParams().GetCount());
            EXPECT_EQ(0, Vela::Audio::VSTHost::gCurrentPluginID.load());
        }
        Events const events = Vela::Testing::TestVSTProbe::TakeEvents();
        // Fatal, because the iterator arithmetic below would leave the list if it were too short.
        ASSERT_GE(events.size(), 5u);
        // Only the first four and the last two events are fixed. What the adapter asks the effect
        // between open and close is left free, so that new queries don't break this test.
        Events const start(events.begin(), events.begin() + 4);
        EXPECT_EQ((Events{name + ": load", name + ": " + c.entry, name + ": entry", name + ": dispatcher 0"}), start);
        EXPECT_EQ((Events{name + ": dispatcher 1", name + ": unload"}), Events(events.end() - 2, events.end()));
    }
}

TEST_F(VSTPluginLoadingTest, RefusedLibrariesAreGivenBackWithAMessage)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const text = folder / "x.so";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // anything tries to load it.
    std::ofstream(text) << "not a library\n";
    struct Case
    {
        std::string path;
        // The name the library reports under, or null where no library gets loaded and so no event
        // may appear.
        char const* probe;
        char const* message;
    };
    // The first three libraries load and are refused afterwards, each at a later step: no entry,
    // an entry without an effect, an effect with the wrong magic number. The other three never get
    // that far.
    Case const cases[] = {
        {PluginPath("none"), "none", "exports neither VSTPluginMain nor main"},
        {PluginPath("null-entry"), "null-entry", "created no effect"},
        {PluginPath("wrong-magic"), "wrong-magic", "no VST 2 effect"},
        {folder / "missing.so", nullptr, "cannot be loaded"},
        {text, nullptr, "cannot be loaded"},
        {"", nullptr, "cannot be loaded"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        Vela::Core::CCharString failure;
        EXPECT_EQ(nullptr, LoadVSTPlugin(c.path.c_str(), 0, &failure));
        EXPECT_NE(nullptr, std::strstr(failure.GetString(), c.message)) << failure.GetString();
        EXPECT_NE(nullptr, std::strstr(failure.GetString(), c.path.c_str()));
        // The message is optional; without a place to put it, the refusal must be the same.
        EXPECT_EQ(nullptr, LoadVSTPlugin(c.path.c_str(), 0));
        EXPECT_TRUE(List(c.path).empty());
        // Covers all three attempts above, two loads and one listing.
        Events const events = Vela::Testing::TestVSTProbe::TakeEvents();
        if (c.probe != nullptr)
        {
            ASSERT_FALSE(events.empty());
            // The last event must be an unload: a refused library must not stay loaded.
            EXPECT_EQ(std::string(c.probe) + ": unload", events.back());
        }
        else
            EXPECT_TRUE(events.empty());
    }
    Vela::Core::CCharString failure;
    // A null path is treated like an empty one, which the message shows as a pair of quotes.
    EXPECT_EQ(nullptr, LoadVSTPlugin(nullptr, 0, &failure));
    EXPECT_STREQ("\"\" cannot be loaded as a plug-in library", failure.GetString());
    EXPECT_TRUE(ListShellPlugins(nullptr).empty());
}

TEST_F(VSTPluginLoadingTest, ShellsListTheirPluginsInOrderUntilTheEndARepeatOrTheCap)
{
    std::vector<SListed> const three = {{Vela::Testing::kTestShellPluginIDs[0], "Sub One"},
                                        {Vela::Testing::kTestShellPluginIDs[1], "Sub Two"},
                                        {Vela::Testing::kTestShellPluginIDs[2], "Sub Three"}};
    struct Case
    {
        char const* name;
        std::vector<SListed> expected;
    };
    // The repeating shell yields two entries: the ID that comes back a second time ends the list
    // and is not added again.
    Case const cases[] = {
        {"shell", three},
        {"empty-shell", {}},
        {"repeating-shell", {three[0], three[1]}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, List(PluginPath(c.name)));
        Events const events = Vela::Testing::TestVSTProbe::TakeEvents();
        // During a listing the requested ID must be 0, or the shell would create one of its
        // plug-ins instead of itself.
        EXPECT_TRUE(Contains(events, std::string(c.name) + ": current id 0"));
        EXPECT_EQ(std::string(c.name) + ": unload", events.back());
    }

    // This shell never ends its list, so only the cap stops the loop.
    std::vector<SListed> const endless = List(PluginPath("endless-shell"));
    // Fatal, since back() needs an entry. The last one kept carries an ID equal to the cap.
    ASSERT_EQ(static_cast<std::size_t>(Vela::Audio::VSTHost::kMaxShellPlugins), endless.size());
    EXPECT_EQ((SListed{Vela::Audio::VSTHost::kMaxShellPlugins, "Endless 4095"}), endless.back());
}

TEST_F(VSTPluginLoadingTest, APlainLibraryListsItselfOpenedAndClosedOnce)
{
    // A library that is no shell gives one entry under its own name with ID 0, the same value that
    // asks LoadVSTPlugin for no particular plug-in.
    EXPECT_EQ((std::vector<SListed>{{0, "test-vst-vstpluginmain"}}), List(PluginPath("vstpluginmain")));
    // The whole exchange in order: one question to the effect before it is opened, then a single
    // open and a single close, then the unload.
    Events const expected = {"vstpluginmain: load",         "vstpluginmain: through VSTPluginMain",
                             "vstpluginmain: entry",        "vstpluginmain: dispatcher 35",
                             "vstpluginmain: dispatcher 0", "vstpluginmain: dispatcher 1",
                             "vstpluginmain: unload"};
    EXPECT_EQ(expected, Vela::Testing::TestVSTProbe::TakeEvents());
}

TEST_F(VSTPluginLoadingTest, TheShellSeesTheRequestedIDOnlyDuringItsEntryCall)
{
    VST2::VstInt32 const id = Vela::Testing::kTestShellPluginIDs[1];
    auto const plugin = LoadVSTPlugin(PluginPath("shell").c_str(), id);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ(id, plugin->GetUniqueID());
    // The ID is a global that any later entry call would see, so it must be cleared as soon as
    // this one has returned.
    EXPECT_EQ(0, Vela::Audio::VSTHost::gCurrentPluginID.load());
    // The shell recorded this ID itself when it asked the host, which proves that the ID was set
    // during the entry call.
    EXPECT_TRUE(Contains(Vela::Testing::TestVSTProbe::TakeEvents(), "shell: current id " + std::to_string(id)));

    Vela::Core::CCharString failure;
    // No plug-in has this ID, so the load fails. The next check makes sure that the failing path
    // clears the global too.
    EXPECT_EQ(nullptr, LoadVSTPlugin(PluginPath("shell").c_str(), 0x7a7a7a7a, &failure));
    EXPECT_EQ(0, Vela::Audio::VSTHost::gCurrentPluginID.load());
}

TEST_F(VSTPluginLoadingTest, CallsDuringOpenAndCloseGetTheAnswersForAnEffectWithoutAdapter)
{
    {
        auto const plugin = LoadVSTPlugin(PluginPath("callback").c_str(), 0);
        ASSERT_NE(nullptr, plugin);
        // Once built, the adapter answers its processor's block size instead.
        EXPECT_EQ(1024, plugin->GetProcessor().GetBlockSize());
    }
    Events const events = Vela::Testing::TestVSTProbe::TakeEvents();
    // The effect is opened before the adapter can answer for it.
    EXPECT_TRUE(Contains(events, "callback: host block size 512 during open"));
    // By the time of the close the adapter no longer answers, so the default returns.
    EXPECT_TRUE(Contains(events, "callback: host block size 512 during close"));
    EXPECT_EQ("callback: unload", events.back());
}

TEST_F(VSTPluginLoadingTest, ALibraryLoadedAgainAfterItsAdapterWasDeletedWorks)
{
    std::string const path = PluginPath("vstpluginmain");
    // The reset deletes the adapter at once, which closes the effect and unloads the library
    // before the second load.
    LoadVSTPlugin(path.c_str(), 0).reset();
    auto const again = LoadVSTPlugin(path.c_str(), 0);
    ASSERT_NE(nullptr, again);
    Events events;
    for (std::string const& event : Vela::Testing::TestVSTProbe::TakeEvents())
    {
        // Keeps only loads and unloads; the calls in between are not the point here.
        if (event == "vstpluginmain: load" || event == "vstpluginmain: unload")
            events.push_back(event);
    }
    // There is no second unload because the new adapter is still alive. The unload in the middle
    // proves that the library really was loaded afresh.
    EXPECT_EQ((Events{"vstpluginmain: load", "vstpluginmain: unload", "vstpluginmain: load"}), events);

    // 0.625 is five eighths, which a float holds exactly, so the comparison below can be strict
    // even if the value passes through one.
    again->GetAudioProcessor().SetParamValue(1, 0.625);
    EXPECT_DOUBLE_EQ(0.625, again->GetAudioProcessor().GetParams().GetAt(1).GetValue());
}
}
}
