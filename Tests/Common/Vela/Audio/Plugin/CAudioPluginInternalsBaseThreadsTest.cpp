#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "CEngineFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
using namespace Vela::Audio::Plugin;

// A GUI thread writes an input text over and over while the host's threads collect it for
// the filter and the engine's loop frees the replaced texts every 100 ms: every collected
// text is whole, and the last one written is the last one collected.
TEST(CAudioPluginInternalsBaseThreadsTest, TextsWrittenWhileCollectedAndCleanedArriveWhole)
{
    VelaTest::CTestStaticSettings settings(nullptr);
    auto* filter = new VelaTest::CEngineFakeFilter(2, 2);
    filter->AddInputParams(2);
    filter->AddInputString("start");
    CAudioPluginDescription description;
    description.filter = filter;
    CAudioPluginInternalsBase engine(description, settings);
    engine.Connect(nullptr, nullptr, nullptr, nullptr);
    engine.Initialize(Vela::Audio::DSP::CProcessSetup{false, 256, 1, -1, -1, -1}, 44100.0);

    constexpr int kWrites = 2000;
    std::atomic<bool> written{false};
    std::thread writer([&] {
        auto& text = engine.GetConnections().GetInputStrings()->GetAt(0);
        for (int i = 0; i < kWrites; ++i)
            text.SetValue(("text " + std::to_string(i)).c_str());
        written.store(true);
    });

    std::string last;
    bool whole = true;
    auto collect = [&] {
        engine.LockProcessing();
        if (Vela::Audio::DSP::IFilterProperties* const properties = engine.CollectInputValues())
        {
            if (auto* const item = properties->GetStringsValues().GetValue(0))
            {
                last = item->GetValue();
                whole = whole && last.rfind("text ", 0) == 0;
            }
        }
        engine.GetVariations().CommitEndValues();
        engine.UnlockProcessing();
    };
    while (!written.load())
        collect();
    writer.join();
    collect();

    EXPECT_TRUE(whole);
    EXPECT_EQ("text " + std::to_string(kWrites - 1), last);
    engine.Shutdown();
}
}
