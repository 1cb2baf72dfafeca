#include "Vela/Audio/Plugin/CAudioPluginModel.h"

#include "CEngineFakes.h"
#include "CModelFolders.h"
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;

// Two hosts' threads build, connect, use and shut down engines at the same time, each
// instance holding the process's one model thread and the shared and global models for a
// while: every instance finds both models, its own plug-in model follows its own state, and
// the global model's file ends up holding the model.
TEST(CAudioPluginModelThreadsTest, EnginesConnectingAndShuttingDownOnTwoThreadsShareTheModels)
{
    CModelFolders folders;
    folders.WriteModel("global.model", Testing::GlobalModelText(" id='prefs'"));
    folders.WriteModel("shared.model", Testing::kSharedModelText);
    // The plug-in's first input gets a timer proxy on the model thread.
    folders.WriteModel("model.model", "<MODEL><PARAM id='depth' min='0' max='100' default='25'/>"
                                      "<EXPOSED_OBJECTS object_ids='dsp.input1'/>"
                                      "<PERSISTENT_OBJECTS object_ids='depth'/></MODEL>");
    TAudioPluginConfig<CModelDataPaths> settings(nullptr);

    constexpr int kRounds = 8;
    std::atomic<int> failures{0};
    auto host = [&](int seed)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            auto* const filter = new Vela::Testing::CEngineFakeFilter(2, 2);
            filter->AddInputParams(2);
            CAudioPluginDescription description;
            description.filter = filter;
            description.options.flags[CPluginOptions::kStateSaving] = true;
            CAudioPluginInternalsBase engine(description, settings);
            Vela::Testing::CHostParams inputs;
            Vela::Testing::FillHostParams(inputs, engine.GetInputParamsInfo());
            engine.Connect(&inputs, nullptr, nullptr, nullptr);

            CAudioPluginModel& model = engine.GetModel();
            if (model.GetModel() == nullptr || model.GetSharedModel() == nullptr || model.GetGlobalModel() == nullptr)
            {
                ++failures;
                engine.Shutdown();
                continue;
            }
            double const depth = seed * 10.0 + round;
            SetModelParam(*model.GetModel(), "depth", depth);
            SetModelParam(*model.GetGlobalModel(), "level", round % 10);
            inputs.GetAt(1).SetValue(round);
            Vela::Serialization::CXmlDataObject state("Preset");
            engine.SaveState(state);
            SetModelParam(*model.GetModel(), "depth", 0.0);
            engine.LoadState(state);
            if (GetModelParam(*model.GetModel(), "depth") != depth)
                ++failures;
            engine.Shutdown();
        }
    };
    std::thread first(host, 1);
    std::thread second(host, 2);
    first.join();
    second.join();

    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(std::vector<std::string>{"prefs.xml"}, Vela::Testing::FolderEntryNames(folders.GetPreferencesFolder()));
}
}
}
