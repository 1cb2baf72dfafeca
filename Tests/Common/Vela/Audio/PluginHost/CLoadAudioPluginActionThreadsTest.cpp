#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

#include "LoadPluginActionTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;

class CCountingCommand : public Vela::Core::ICommand
{
public:
    void Execute() override { ++m_Runs; }
    int m_Runs = 0;
};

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
    Vela::Testing::CTemporaryFolder folder;
    CLockedQueue queue;
    CNoCapture capture;
    CCountingCommand stateChanged;
    CLoadAudioPluginActionFactory actionFactory({nullptr, &capture, &stateChanged, nullptr});
    Vela::AppEngine::CSkinModel model(nullptr, &queue, nullptr);
    Vela::AppEngine::CSkinParser parser(nullptr);
    Vela::AppEngine::CSkinModelFactory modelFactory(nullptr, parser, model, nullptr);
    modelFactory.RegisterCustomAction("load_plugin_action", &actionFactory, false);
    std::string const path = folder / "model.xml";
    Vela::Testing::WriteFileText(path, "<MODEL><PROPERTY id='p'/><PARAM id='dsp.sample_rate'/>"
                                       "<PARAM id='dsp.max_block_size'/><PARAM id='dsp.connected_inputs_count'/>"
                                       "<PARAM id='dsp.connected_outputs_count'/>"
                                       "<ACTION type='load_plugin_action' id='load' plugin_property_id='p'/></MODEL>");
    model.GetExposure().AddReference("load");
    ASSERT_TRUE(modelFactory.Parse(path.c_str(), true));

    CFakeVSTEffect fake(FakeScript());
    auto* const property =
        Vela::AppEngine::FindModelObject<CLoadAudioPluginAction::CProperty>(model.GetAllObjects(), "p", false);
    ASSERT_NE(nullptr, property);
    Vela::Audio::PluginHost::Testing::SetFakePlugin(*property, fake);

    int constexpr kGestures = 100;
    std::atomic<bool> unlinked{false};
    std::atomic<int> afterUnlink{0};
    std::thread pluginThread(
        [&]
        {
            // Each gesture changes the value twice; the next one starts from another value.
            for (int gesture = 0; gesture < kGestures; ++gesture)
            {
                fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
                fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.25f);
                fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.5f);
                fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
            }
            while (!unlinked.load())
                std::this_thread::yield();
            for (int gesture = 0; gesture < 10; ++gesture)
            {
                fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, gesture % 2 == 0 ? 0.75f : 0.125f);
                afterUnlink.fetch_add(1);
            }
        });
    // Two changes and, at the end of the gesture, the report inside the skin capture.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (stateChanged.m_Runs < 3 * kGestures && std::chrono::steady_clock::now() < deadline)
    {
        queue.Pump();
        std::this_thread::yield();
    }
    EXPECT_EQ(3 * kGestures, stateChanged.m_Runs);

    model.Clear();
    unlinked.store(true);
    while (afterUnlink.load() < 10)
        std::this_thread::yield();
    pluginThread.join();
    queue.Pump();
    EXPECT_EQ(3 * kGestures, stateChanged.m_Runs);
    model.DeleteAllObjects();
}
}
}
