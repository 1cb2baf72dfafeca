/*
 * Runs a scripted fake effect whose host callbacks come from a second thread, while the test
 * thread pumps the queue that brings them to the action. A parsed skin model supplies the action
 * and its property, the fake is put into that property, and a counting command records the state
 * changes. The count is checked once when all gestures have been pumped, and again after the
 * action is unlinked with the plug-in still calling.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CCountingCommand.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"

#include "PluginThreadTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;

using Vela::Testing::CCountingCommand;

// A capture that is never held. Beginning and ending it do nothing, and both event providers are
// the same object, which this class never raises.
class CNoCapture : public Vela::Core::ICapture
{
public:
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_Events; }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Events; }
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}

private:
    Vela::Core::CEventProvider m_Events;
};

CFakeVSTEffect::SScript FakeScript()
{
    CFakeVSTEffect::SScript script;
    script.m_EffectName = "Fake";
    script.m_Params = {{"Time", "", "", 0.0f}};
    return script;
}

// The hosted plug-in reports its gestures from a thread of its own while the GUI thread pumps
// its queue, then unlinks the action while the plug-in goes on.
TEST(CLoadAudioPluginActionThreadsTest, GesturesFromThePluginsThreadArriveInOrderAndNoneRunsAfterUnlink)
{
    CNoCapture capture;
    CCountingCommand stateChanged;
    CThreadedLoadModel rig({nullptr, &capture, &stateChanged, nullptr});
    CLockedQueue& queue = rig.queue;
    Vela::AppEngine::CSkinModel& model = rig.model;
    ASSERT_TRUE(rig.Parse("<MODEL><PROPERTY id='p'/><PARAM id='dsp.sample_rate'/>"
                          "<PARAM id='dsp.max_block_size'/><PARAM id='dsp.connected_inputs_count'/>"
                          "<PARAM id='dsp.connected_outputs_count'/>"
                          "<ACTION type='load_plugin_action' id='load' plugin_property_id='p'/></MODEL>"));

    CFakeVSTEffect fake(FakeScript());
    auto* const property =
        Vela::AppEngine::FindModelObject<CLoadAudioPluginAction::CProperty>(model.GetAllObjects(), "p", false);
    ASSERT_NE(nullptr, property);
    Vela::Audio::PluginHost::Testing::SetFakePlugin(*property, fake);

    int constexpr kGestures = 100;
    CPluginThread pluginThread(
        [&]
        {
            // Each gesture changes the value twice; the next one starts from another value.
            for (int gesture = 0; gesture < kGestures; ++gesture)
            {
                // From the second gesture on the value stands at 0.5, so 0.25 and then 0.5 are
                // both changes.
                fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
                fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.25f);
                fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.5f);
                fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
            }
        },
        [&](int move) { fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, move % 2 == 0 ? 0.75f : 0.125f); });
    // Two changes and, at the end of the gesture, the report inside the skin capture.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends at 3 * 100 = 300 runs; the deadline turns a lost report into a failed check
    // below instead of an endless wait.
    while (stateChanged.GetRuns() < 3 * kGestures && std::chrono::steady_clock::now() < deadline)
    {
        queue.Pump();
        std::this_thread::yield();
    }
    EXPECT_EQ(3 * kGestures, stateChanged.GetRuns());

    // The moves alternate between 0.75 and 0.125, so each one would count as a change if it got
    // through. The pump after the join runs whatever is still queued, and the count must stay at
    // 300.
    pluginThread.UnlinkAndJoin(model);
    queue.Pump();
    EXPECT_EQ(3 * kGestures, stateChanged.GetRuns());
    model.DeleteAllObjects();
}
}
}
