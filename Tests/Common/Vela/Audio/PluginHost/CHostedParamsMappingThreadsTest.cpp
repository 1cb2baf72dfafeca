#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"

#include "PluginThreadTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;

CFakeVSTEffect::SScript Script()
{
    CFakeVSTEffect::SScript script;
    script.m_EffectName = "Fake";
    // The plug-in's thread only reports moves; the values stay put.
    script.m_Params = {{"Time", "", "", 0.5f}, {"Mix", "", "", 0.25f}};
    return script;
}

// The hosted plug-in reports gestures from a thread of its own while the GUI thread pumps its
// queue and maps, unmaps and learns; then the action is unlinked while the plug-in goes on.
TEST(CHostedParamsMappingThreadsTest, MovesFromThePluginsThreadReachTheKnobWhileTheMappingChangesAndNoneAfterUnlink)
{
    CCapture capture;
    CThreadedLoadModel rig({nullptr, &capture, nullptr, nullptr});
    CLockedQueue& queue = rig.queue;
    Vela::AppEngine::CSkinModel& model = rig.model;
    ASSERT_TRUE(rig.Parse("<MODEL><PROPERTY id='dsp.input_property0'/><PROPERTY id='map'/><PARAM id='dsp.sample_rate'/>"
                          "<PARAM id='dsp.max_block_size'/><PARAM id='dsp.connected_inputs_count'/>"
                          "<PARAM id='dsp.connected_outputs_count'/><PARAM id='a' max='10'/><PARAM id='b' max='10'/>"
                          "<ACTION type='load_plugin_action' id='load' plugin_property_id='dsp.input_property0' "
                          "param_mapping_property_id='map' mapping_parameters_ids='a;b'/></MODEL>"));
    auto find = [&](char const* identifier)
    { return Vela::AppEngine::FindModelObject<CParam>(model.GetAllObjects(), identifier, false); };
    CFakeVSTEffect fake(Script());
    SetFakePlugin(*Vela::AppEngine::FindModelObject<CLoadAudioPluginAction::CProperty>(model.GetAllObjects(),
                                                                                       "dsp.input_property0", false),
                  fake);
    CLoadAudioPluginAction* const action = FindLoadAction(model.GetAllObjects(), "load");
    ASSERT_NE(nullptr, action);
    CHostedParamsMapping& mapping = action->GetMapping();
    ASSERT_TRUE(mapping.LearnParameter(0));

    int constexpr kGestures = 1000;
    std::atomic<int> gestures{0};
    CPluginThread pluginThread(
        [&]
        {
            for (int gesture = 0; gesture < kGestures; ++gesture)
            {
                fake.CallHost(VST2::audioMasterBeginEdit, gesture % 2, 0, nullptr, 0.0f);
                fake.CallHost(VST2::audioMasterAutomate, gesture % 2, 0, nullptr, 0.0f);
                fake.CallHost(VST2::audioMasterEndEdit, gesture % 2, 0, nullptr, 0.0f);
                gestures.fetch_add(1);
            }
        },
        [&](int move) { fake.CallHost(VST2::audioMasterAutomate, move % 2, 0, nullptr, 0.0f); });
    // Listeners come and go while the plug-in's thread notifies them: the mapping of "Time"
    // toggles, and learn mode arms and disarms the learners.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int round = 0; gestures.load() < kGestures && std::chrono::steady_clock::now() < deadline; ++round)
    {
        mapping.LearnParameter(0);
        if (round % 3 == 0)
            mapping.ToggleLearnMode();
        queue.Pump();
        std::this_thread::yield();
    }
    EXPECT_EQ(kGestures, gestures.load());
    if (mapping.IsLearnMode())
        mapping.ToggleLearnMode();
    queue.Pump();

    // Map both parameters afresh; the moves from the plug-in's thread have ended.
    mapping.MapAllParams();
    queue.Pump();
    EXPECT_EQ(5.0, find("a")->GetValue());
    EXPECT_EQ(2.5, find("b")->GetValue());
    EXPECT_FALSE(find("a")->IsCaptured());
    EXPECT_FALSE(find("b")->IsCaptured());

    find("a")->SetValue(1.0);
    pluginThread.UnlinkAndJoin(model);
    queue.Pump();
    EXPECT_EQ(1.0, find("a")->GetValue());
    model.DeleteAllObjects();
}
}
}
