#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Audio/Plugin/CInputObjects.h"
#include "Vela/System/CMessageLoop.h"

#include "CEngineFakes.h"
#include "CTestPropertyValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CInputObjects;

class CPropertyFilter : public Vela::Testing::CEngineFakeFilter
{
public:
    CPropertyFilter()
        : CEngineFakeFilter(2, 2)
    {
        AddInputCustomProperty();
    }
};

// A value that the audio side held when it was replaced waits in its factory until the audio
// side lets it go; the release timer then frees it on the loop's thread.
TEST(CInputObjectsThreadsTest, TheReleaseTimerFreesAReplacedValueOnceTheAudioSideLetsItGo)
{
    CPropertyFilter const filter;
    Vela::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    {
        CInputObjects objects(filter);
        Vela::Audio::DSP::CFilterPropertiesVariations variations;
        variations.SetFilter(filter, 2);
        objects.GetCustomProperties().GetItem(0).SetValue(Vela::Testing::CTestPropertyValue(1));
        objects.CollectPending(variations.GetEndProperties());
        variations.CommitEndValues();
        int const live = Vela::Testing::CTestPropertyValue::GetLiveCount();

        objects.GetCustomProperties().GetItem(0).SetValue(Vela::Testing::CTestPropertyValue(2));
        objects.CollectPending(variations.GetEndProperties());
        variations.CommitEndValues();
        // Both sets of the variations now hold the new value; the old one is the factory's alone.
        EXPECT_EQ(live + 1, Vela::Testing::CTestPropertyValue::GetLiveCount());
        objects.StartReleaseTimer(loop);
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Vela::Testing::CTestPropertyValue::GetLiveCount() >= live + 1 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(live, Vela::Testing::CTestPropertyValue::GetLiveCount());
        objects.StopReleaseTimer();
    }
    loop.Stop();
}
}
}
