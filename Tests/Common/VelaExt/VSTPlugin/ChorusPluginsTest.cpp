// The two deliverables as a host sees them: built libraries loaded through the test host.
#include "TemporaryHome.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/DynamicSymbols.h"
#include "Support/HostileUserDirs.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::VST2::AEffect;
using VelaExt::VSTPlugin::Testing::GetTemporaryHome;
using VSTTestHost::CHostedPlugin;

struct CDeliverable
{
    char const* path;
    Platform::VST2::VstInt32 uniqueID;
    int channels;
    char const* edition;
    // The one parameter in which the two products differ.
    char const* seventhParameter;
};

CDeliverable const kDeliverables[] = {
    {VELA_CHORUS_STEREO, 0x72303439, 2, "Stereo", "Spread"},
    {VELA_CHORUS_MONO, 0x62353169, 1, "Mono", "Phase"},
};

bool IsFolder(std::string const& path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void Load(CHostedPlugin& plugin, char const* path)
{
    std::string error;
    ASSERT_TRUE(plugin.Load(path, error)) << error;
}

TEST(ChorusPluginsTest, EachDeliverableShowsItsIdentityAndParameterTable)
{
    for (CDeliverable const& deliverable : kDeliverables)
    {
        SCOPED_TRACE(deliverable.path);
        CHostedPlugin plugin;
        ASSERT_NO_FATAL_FAILURE(Load(plugin, deliverable.path));
        AEffect const& record = *plugin.GetEffect();
        EXPECT_EQ(deliverable.uniqueID, record.uniqueID);
        EXPECT_EQ(1, record.numPrograms);
        EXPECT_EQ(deliverable.channels, record.numInputs);
        EXPECT_EQ(deliverable.channels, record.numOutputs);
        // Category 5 is an effect, not an instrument; the product's GUI gives it an editor.
        EXPECT_EQ(0, record.flags & Platform::VST2::effFlagsIsSynth);
        EXPECT_NE(0, record.flags & Platform::VST2::effFlagsHasEditor);
        EXPECT_NE(0, record.flags & Platform::VST2::effFlagsCanReplacing);
        EXPECT_NE(0, record.flags & Platform::VST2::effFlagsProgramChunks);

        std::vector<std::string> const names = {
            "Bypass", "Gain", "Dry", "Wet", "Delay", "Depth", "Rate", deliverable.seventhParameter, "Shape"};
        EXPECT_EQ(static_cast<int>(names.size()), record.numParams);
        for (int index = 0; index < static_cast<int>(names.size()); ++index)
            EXPECT_EQ(names[index], plugin.GetParameterName(index)) << "index " << index;
        EXPECT_EQ("Unknown", plugin.GetParameterName(static_cast<int>(names.size())));
        EXPECT_EQ("", plugin.GetParameterLabel(0));
        EXPECT_EQ("Off", plugin.GetParameterDisplay(0));
        EXPECT_EQ(static_cast<Platform::VST2::VstInt32>(0xbeef0000U), plugin.CanDo("hasCockosViewAsConfig"));

        // Loading the product made the user's folders of its edition.
        EXPECT_TRUE(IsFolder(GetTemporaryHome() + "/Documents/Harrow Audio/Harrow's Chorus 4/" + deliverable.edition));
    }
}

// Whatever stands at the user folders' file, the library's entry returns at once, makes the
// user's folders in the usual Documents folder and says why in one line on stderr. Each load
// runs in a process started afresh: a library already loaded keeps the folders it read.
TEST(ChorusPluginsTest, TheEntryIgnoresAUserFoldersFileThatIsNoSmallRegularFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Vela::Testing::CTemporaryFolder const home;
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("HOME", home.GetPath());
    environment.Unset("XDG_CONFIG_HOME");
    ASSERT_EQ(0, mkdir((home / ".config").c_str(), 0700));
    Vela::Testing::ExpectEachHostileUserDirsIgnored(
        home / ".config/user-dirs.dirs",
        [&home]
        {
            CHostedPlugin plugin;
            std::string error;
            return plugin.Load(VELA_CHORUS_STEREO, error) &&
                   IsFolder(home / "Documents/Harrow Audio/Harrow's Chorus 4/Stereo");
        });
}

// A saved default preset that no longer loads: a new effect starts on the factory defaults, says
// so once in a line on stderr that names the file, and leaves the file as it was.
TEST(ChorusPluginsTest, ANewEffectOverABrokenDefaultPresetSaysSoOnceAndKeepsTheFile)
{
    std::string const broken = "<?xml version=\"1.0\"?>\n<Preset version=\"4\" progName=\"Defa";
    for (CDeliverable const& deliverable : kDeliverables)
    {
        SCOPED_TRACE(deliverable.path);
        CHostedPlugin factory;
        ASSERT_NO_FATAL_FAILURE(Load(factory, deliverable.path));
        std::vector<float> factoryValues;
        for (int index = 0; index < factory.GetParameterCount(); ++index)
            factoryValues.push_back(factory.GetParameter(index));
        std::string const path = GetTemporaryHome() + "/Documents/Harrow Audio/Harrow's Chorus 4/" +
                                 deliverable.edition + "/Presets/Default.preset";
        // The other tests of the run share the folder: the file goes whatever this one finds.
        struct CRemoved
        {
            std::string const& path;
            ~CRemoved() { std::remove(path.c_str()); }
        } const removed{path};
        {
            std::ofstream(path) << broken;
        }

        testing::internal::CaptureStderr();
        CHostedPlugin plugin;
        std::string error;
        bool const loaded = plugin.Load(deliverable.path, error);
        if (loaded)
        {
            plugin.Start(44100.0F, 512);
            plugin.Dispatch(Platform::VST2::effMainsChanged, 0, 0);
            plugin.Dispatch(Platform::VST2::effMainsChanged, 0, 1);
        }
        std::string const told = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << error;

        std::string const line = "the default preset \"" + path +
                                 "\" cannot be loaded. Starting with the factory defaults instead; the file is kept "
                                 "as it is.";
        std::size_t const at = told.find(line);
        ASSERT_NE(std::string::npos, at) << told;
        EXPECT_EQ(std::string::npos, told.find("default preset", at + line.size())) << told;
        for (int index = 0; index < plugin.GetParameterCount(); ++index)
            EXPECT_EQ(factoryValues[std::size_t(index)], plugin.GetParameter(index)) << "index " << index;
        std::ifstream file(path);
        EXPECT_EQ(broken, std::string(std::istreambuf_iterator<char>(file), {}));
    }
}

TEST(ChorusPluginsTest, EachDeliverableExportsOnlyItsEntryAndHasItsDataFolderBesideIt)
{
    std::set<std::string> const entries = {"VSTPluginMain", "main_macho"};
    for (CDeliverable const& deliverable : kDeliverables)
    {
        SCOPED_TRACE(deliverable.path);
        EXPECT_EQ(entries, Vela::Testing::DefinedDynamicSymbols(VELA_NM, deliverable.path));
        std::string const module = deliverable.path;
        std::string const data = module.substr(0, module.size() - std::string(".so").size()) + " data/";
        for (char const* folder : {"Skins", "Presets", "Model", "About", "Legal"})
            EXPECT_TRUE(IsFolder(data + folder)) << data + folder;
    }
}

TEST(ChorusPluginsTest, BypassIsOnOnlyAboveOneHalfAndIgnoresNaN)
{
    CHostedPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(Load(plugin, VELA_CHORUS_STEREO));
    struct Case
    {
        float value;
        char const* display;
        // What the host reads back: the engine snaps the two-valued parameter and hands the
        // snapped value back to the host.
        float normalized;
    };
    Case const cases[] = {
        {0.5f, "Off", 0.0f},         {0.5000001f, "On", 1.0f}, {0.0f, "Off", 0.0f},
        {1.0f, "On", 1.0f},          {7.0f, "On", 1.0f}, // clamped to 1
        {std::nanf(""), "On", 1.0f},                     // ignored: the previous value stays
        {-3.0f, "Off", 0.0f},                            // clamped to 0
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(plugin.SetParameter(0, c.value));
        EXPECT_EQ(c.display, plugin.GetParameterDisplay(0));
        EXPECT_FLOAT_EQ(c.normalized, plugin.GetParameter(0));
    }
}

TEST(ChorusPluginsTest, SetBypassGoesThroughParameterZero)
{
    CHostedPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(Load(plugin, VELA_CHORUS_MONO));
    EXPECT_EQ(1, plugin.Dispatch(Platform::VST2::effSetBypass, 0, 1));
    EXPECT_EQ("On", plugin.GetParameterDisplay(0));
    EXPECT_EQ(1.0f, plugin.GetParameter(0));
    EXPECT_EQ(1, plugin.Dispatch(Platform::VST2::effSetBypass, 0, 0));
    EXPECT_EQ("Off", plugin.GetParameterDisplay(0));
    EXPECT_EQ(0.0f, plugin.GetParameter(0));
}

TEST(ChorusPluginsTest, IndicesOutsideTheParametersAnswerUnknownAndEmptyTexts)
{
    CHostedPlugin plugin;
    ASSERT_NO_FATAL_FAILURE(Load(plugin, VELA_CHORUS_STEREO));
    int const count = plugin.GetParameterCount();
    for (int index : {-1, -1000, count, count + 1, 1 << 30})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ("Unknown", plugin.GetParameterName(index));
        EXPECT_EQ("", plugin.GetParameterLabel(index));
        EXPECT_EQ("", plugin.GetParameterDisplay(index));
    }
}

TEST(ChorusPluginsTest, BothDeliverablesLoadedInOneProcessWorkIndependently)
{
    CHostedPlugin stereo;
    CHostedPlugin mono;
    ASSERT_NO_FATAL_FAILURE(Load(stereo, VELA_CHORUS_STEREO));
    ASSERT_NO_FATAL_FAILURE(Load(mono, VELA_CHORUS_MONO));
    EXPECT_EQ("Spread", stereo.GetParameterName(7));
    EXPECT_EQ("Phase", mono.GetParameterName(7));

    float const monoWet = mono.GetParameter(3);
    stereo.SetParameter(0, 1.0f);
    stereo.SetParameter(3, 0.9f);
    EXPECT_EQ("On", stereo.GetParameterDisplay(0));
    EXPECT_EQ("Off", mono.GetParameterDisplay(0));
    EXPECT_FLOAT_EQ(0.9f, stereo.GetParameter(3));
    EXPECT_FLOAT_EQ(monoWet, mono.GetParameter(3));

    // Unloading one library leaves the other's code and state in place.
    stereo.Unload();
    mono.SetParameter(0, 1.0f);
    EXPECT_EQ("On", mono.GetParameterDisplay(0));
    EXPECT_EQ(0x62353169, mono.GetEffect()->uniqueID);
    EXPECT_EQ("Wet", mono.GetParameterName(3));
}
}
}
