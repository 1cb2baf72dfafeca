#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "CEngineFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

// A GUI thread writes an input text over and over while the host's threads collect it for
// the filter and the engine's loop frees the replaced texts every 100 ms: every collected
// text is whole, and the last one written is the last one collected.
TEST(CAudioPluginInternalsBaseThreadsTest, TextsWrittenWhileCollectedAndCleanedArriveWhole)
{
    Vela::Testing::CTestStaticSettings settings(nullptr);
    auto* filter = new Vela::Testing::CEngineFakeFilter(2, 2);
    filter->AddInputParams(2);
    filter->AddInputString("start");
    CAudioPluginDescription description;
    description.filter = filter;
    CAudioPluginInternalsBase engine(description, settings);
    engine.Connect(nullptr, nullptr, nullptr, nullptr);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 256;
    engine.Initialize(setup, 44100.0);

    constexpr int kWrites = 2000;
    std::atomic<bool> written{false};
    std::thread writer(
        [&]
        {
            auto& text = engine.GetConnections().GetInputStrings()->GetAt(0);
            for (int i = 0; i < kWrites; ++i)
                text.SetValue(("text " + std::to_string(i)).c_str());
            written.store(true);
        });

    std::string last;
    bool whole = true;
    auto collect = [&]
    {
        CAudioPluginInternalsBase::CProcessingScope const processing(engine);
        if (Vela::Audio::DSP::IFilterProperties* const properties = engine.CollectInputValues())
        {
            if (auto* const item = properties->GetStringsValues().GetValue(0))
            {
                last = item->GetValue();
                whole = whole && last.rfind("text ", 0) == 0;
            }
        }
        engine.GetVariations().CommitEndValues();
    };
    while (!written.load())
        collect();
    writer.join();
    collect();

    EXPECT_TRUE(whole);
    EXPECT_EQ("text " + std::to_string(kWrites - 1), last);
    engine.Shutdown();
}

// A reader on another thread holds the output objects lock (as while it copies a value): the
// audio thread's publication does not wait for it, publishes the output parameters and
// reports the rest as pending; once the lock is free the next publication goes through.
TEST(CAudioPluginInternalsBaseThreadsTest, APublicationThatFindsTheOutputLockBusyReturnsFalseWithoutWaiting)
{
    Vela::Testing::CTestStaticSettings settings(nullptr);
    auto* filter = new Vela::Testing::CEngineFakeFilter(2, 2);
    filter->AddOutputParam(0.0);
    filter->AddOutputString("first");
    CAudioPluginDescription description;
    description.filter = filter;
    CAudioPluginInternalsBase engine(description, settings);
    engine.Connect(nullptr, nullptr, nullptr, nullptr);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 256;
    engine.Initialize(setup, 44100.0);
    auto const& text = engine.GetConnections().GetOutputStrings()->GetAt(0);
    // The factory's lock is the engine's output objects lock; readers take it through the
    // factory.
    auto& lock = const_cast<Vela::Core::ILock&>(dynamic_cast<Vela::Core::ILock const&>(text));

    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread reader(
        [&]
        {
            lock.Lock();
            locked.store(true);
            while (!release.load())
                std::this_thread::yield();
            lock.Unlock();
        });
    while (!locked.load())
        std::this_thread::yield();

    filter->SetOutputValue(0, 5.0);
    filter->SetOutputText(0, "second");
    EXPECT_FALSE(engine.PublishOutputs(false));
    EXPECT_EQ(5.0, engine.GetConnections().GetOutputParams()->GetAt(0).GetValue());
    release.store(true);
    reader.join();

    EXPECT_TRUE(engine.PublishOutputs(false));
    std::unique_ptr<char[]> const published(text.CreateValue());
    EXPECT_STREQ("second", published.get());
}
}
}
