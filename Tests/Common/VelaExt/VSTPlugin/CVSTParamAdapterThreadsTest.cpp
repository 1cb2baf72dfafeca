#include "HostedEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// The host writes parameters from its audio thread while its main thread reads them back:
// values, the bypassed flag and the captured flag cross threads without a lock.
TEST(CVSTParamAdapterThreadsTest, HostWritesOnOneThreadWhileAnotherReadsSeeWholeValues)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    constexpr int kRounds = 2000;
    float const initial = effect.getParameter(1);

    std::thread writer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                effect.setParameter(1, (i % 2) != 0 ? 1.0f : 0.0f);
                effect.setBypass((i % 2) != 0);
            }
        });
    int wholeValues = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        float const normalized = effect.getParameter(1);
        wholeValues += normalized == 0.0f || normalized == 1.0f || normalized == initial ? 1 : 0;
        double const value = level.GetValue();
        EXPECT_TRUE(value == -60.0 || value == 0.0 || value == -6.0) << value;
        char display[32];
        effect.getParameterDisplay(0, display);
        EXPECT_TRUE(std::string(display) == "On" || std::string(display) == "Off") << display;
        level.BeginCapture();
        level.EndCapture();
    }
    writer.join();
    EXPECT_EQ(kRounds, wholeValues);
    EXPECT_FALSE(level.IsCaptured());
}

// A state load on another thread ends the gesture while the host is still inside its begin-edit
// call (as a load's own capture of the parameter does): the host hears the end only once that
// call returned, and once.
TEST(CVSTParamAdapterThreadsTest, AGestureEndedOnAnotherThreadDuringTheHostsBeginEndsAfterIt)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    int const index = level.GetHostIndex();
    std::atomic<bool> inBegin{false};
    std::atomic<int> endsInsideBegin{0};
    plugin.Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.index != index)
                return;
            if (call.opcode == Platform::VST2::audioMasterEndEdit && inBegin.load())
                ++endsInsideBegin;
            if (call.opcode != Platform::VST2::audioMasterBeginEdit)
                return;
            inBegin = true;
            std::thread([&level] { level.EndCapture(); }).join();
            inBegin = false;
        });
    level.BeginCapture();
    plugin.Host().SetReaction({});

    EXPECT_EQ(0, endsInsideBegin.load());
    EXPECT_FALSE(level.IsCaptured());
    std::vector<Platform::VST2::VstInt32> edits;
    for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls())
    {
        if (call.index == index &&
            (call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit))
            edits.push_back(call.opcode);
    }
    EXPECT_EQ((std::vector<Platform::VST2::VstInt32>{Platform::VST2::audioMasterBeginEdit,
                                                     Platform::VST2::audioMasterEndEdit}),
              edits);
}

// Gestures on one thread while another thread captures, sets and releases the same parameter
// as a state load does: every begin the host hears is followed by its end, in that order, and
// no gesture stays open.
TEST(CVSTParamAdapterThreadsTest, GesturesWhileALoadCapturesTheParameterReachTheHostAsClosedEdits)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    constexpr int kRounds = 4000;
    std::atomic<bool> stop{false};
    std::thread loader(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
            {
                level.BeginCapture();
                level.SetValue(i % 2 == 0 ? -20.0 : -10.0);
                level.EndCapture();
            }
        });
    for (int i = 0; i < kRounds; ++i)
    {
        level.BeginCapture();
        level.SetValue(i % 2 == 0 ? -30.0 : -40.0);
        level.EndCapture();
    }
    stop = true;
    loader.join();

    bool open = false;
    int begins = 0;
    for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls())
    {
        if (call.index != level.GetHostIndex())
            continue;
        if (call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit)
        {
            bool const begin = call.opcode == Platform::VST2::audioMasterBeginEdit;
            ASSERT_NE(begin, open) << (begin ? "a begin inside an edit" : "an end without a begin");
            open = begin;
            begins += begin ? 1 : 0;
        }
    }
    EXPECT_FALSE(open);
    EXPECT_LT(0, begins);
}
}
}
