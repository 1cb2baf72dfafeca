#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "CEngineFakes.h"
#include "CLockHeldByReader.h"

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

// An engine over a fake filter of two inputs and two outputs, connected to no host: each test
// gives the filter its objects, then starts the engine for blocks of 256 at 44.1 kHz.
class CAudioPluginInternalsBaseThreadsTest : public ::testing::Test
{
protected:
    CAudioPluginInternalsBase& StartEngine()
    {
        CAudioPluginDescription description;
        description.filter = m_NewFilter.release();
        m_Engine = std::make_unique<CAudioPluginInternalsBase>(description, m_Settings);
        m_Engine->Connect(nullptr, nullptr, nullptr, nullptr);
        Vela::Audio::DSP::CProcessSetup setup;
        setup.maxBlockSize = 256;
        m_Engine->Initialize(setup, 44100.0);
        return *m_Engine;
    }

    Vela::Testing::CTestStaticSettings m_Settings{nullptr};
    // The engine owns the filter once it started.
    std::unique_ptr<Vela::Testing::CEngineFakeFilter> m_NewFilter =
        std::make_unique<Vela::Testing::CEngineFakeFilter>(2, 2);
    Vela::Testing::CEngineFakeFilter* const m_Filter = m_NewFilter.get();
    std::unique_ptr<CAudioPluginInternalsBase> m_Engine;
};

// A GUI thread writes an input text over and over while the host's threads collect it for
// the filter and the engine's loop frees the replaced texts every 100 ms: every collected
// text is whole, and the last one written is the last one collected.
TEST_F(CAudioPluginInternalsBaseThreadsTest, TextsWrittenWhileCollectedAndCleanedArriveWhole)
{
    m_Filter->AddInputParams(2);
    m_Filter->AddInputString("start");
    CAudioPluginInternalsBase& engine = StartEngine();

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
TEST_F(CAudioPluginInternalsBaseThreadsTest, APublicationThatFindsTheOutputLockBusyReturnsFalseWithoutWaiting)
{
    m_Filter->AddOutputParam(0.0);
    m_Filter->AddOutputString("first");
    CAudioPluginInternalsBase& engine = StartEngine();
    auto const& text = engine.GetConnections().GetOutputStrings()->GetAt(0);
    // The factory's lock is the engine's output objects lock; readers take it through the
    // factory.
    auto& lock = const_cast<Vela::Core::ILock&>(dynamic_cast<Vela::Core::ILock const&>(text));

    Vela::Testing::CLockHeldByReader reader(lock);

    m_Filter->SetOutputValue(0, 5.0);
    m_Filter->SetOutputText(0, "second");
    EXPECT_FALSE(engine.PublishOutputs(false));
    EXPECT_EQ(5.0, engine.GetConnections().GetOutputParams()->GetAt(0).GetValue());
    reader.Release();

    EXPECT_TRUE(engine.PublishOutputs(false));
    std::unique_ptr<char[]> const published(text.CreateValue());
    EXPECT_STREQ("second", published.get());
}
}
}
