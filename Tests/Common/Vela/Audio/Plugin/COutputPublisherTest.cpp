/*
 * Drives an output publisher over a fake filter, with no audio engine running. Processed samples
 * are counted until a refresh period is full, TakeDue reports that and starts the next period, and
 * Publish or Update brings the filter's output values and texts to the publisher's own objects,
 * where readers find them. The pacing comes from the filter when it offers a sync, otherwise from
 * the publisher. ReleaseFilter has to be called before the filter is destroyed if the publisher is
 * to be used afterwards.
 */
#include "Vela/Audio/Plugin/COutputPublisher.h"
#include "Support/CAllocationCounter.h"

#include "CEngineFakes.h"
#include "CEventLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::COutputPublisher;

// The engine's fake filter with its own output pacing.
class CPacedFilter : public Vela::Testing::CEngineFakeFilter
{
public:
    CPacedFilter()
        : CEngineFakeFilter(2, 2)
    {
    }
    // Returning a sync here is what makes the publisher give up its own pacing for the filter's.
    Vela::Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return &sync; }

    Vela::Audio::DSP::COutputDataSync sync;
};

std::string ValueOf(COutputPublisher::COutputParams& params, int index)
{
    return std::to_string(params.GetAt(index).GetValue());
}

TEST(COutputPublisherTest, TheOwnPacingIsDueAtOnceAfterTheSampleRateThenAfterEachFullPeriod)
{
    Vela::Testing::CEngineFakeFilter filter(2, 2);
    COutputPublisher publisher(filter, nullptr);
    publisher.SetInitialRefreshRate(50.0);
    publisher.SetSampleRate(44100.0);

    // 44100 / 50 = 882 samples a period.
    struct Step
    {
        int samples;
        bool due;
    };
    // The first step is due with no samples at all, and taking it starts the count. 881 samples
    // are one short of 882, and one more fills the period; 441 and 441 fill the next. 5000 samples
    // span more than five periods and are due at the first query.
    Step const steps[] = {{0, true}, {0, false}, {881, false}, {1, true}, {441, false}, {441, true}, {5000, true}};
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.samples);
        publisher.AddProcessedSamples(step.samples);
        EXPECT_EQ(step.due, publisher.TakeDue());
    }
}

TEST(COutputPublisherTest, AFilterWithItsOwnPacingCountsItselfAndTakesLaterRateChangesAlone)
{
    CPacedFilter filter;
    COutputPublisher publisher(filter, nullptr);
    EXPECT_EQ(&filter.sync, &publisher.GetSync());

    publisher.SetInitialRefreshRate(25.0);
    EXPECT_EQ(25.0, filter.sync.GetRefreshRate());
    publisher.SetRefreshRate(10.0);
    EXPECT_EQ(10.0, filter.sync.GetRefreshRate());

    filter.sync.SetSampleRate(1000.0);
    // Restarts the period, so nothing is due until samples are added. At 1000 samples a second and
    // 10 refreshes a second, a period is 100 samples.
    filter.sync.Reset();
    // These 1000 samples would fill ten periods if the publisher passed them on to the filter's
    // sync.
    publisher.AddProcessedSamples(1000);
    EXPECT_FALSE(publisher.TakeDue()) << "the filter counts its own samples";
    filter.sync.AddSamples(100);
    EXPECT_TRUE(publisher.TakeDue());
    EXPECT_FALSE(filter.sync.IsDue()) << "taking a refresh restarts the filter's pacing";

    // After the filter has gone the publisher paces on its own sync, which kept the first rate.
    publisher.ReleaseFilter();
    EXPECT_NE(&filter.sync, &publisher.GetSync());
    EXPECT_EQ(25.0, publisher.GetSync().GetRefreshRate());
}

TEST(COutputPublisherTest, PublishingSendsParametersAndAnnouncesOnlyTheObjectsThatChanged)
{
    Vela::Testing::CEngineFakeFilter filter(2, 2);
    filter.AddOutputParam(5.0);
    filter.AddOutputString("first");
    COutputPublisher publisher(filter, nullptr);
    // The filter's value can be read right after construction, before anything has been published.
    EXPECT_EQ(std::to_string(5.0), ValueOf(publisher.GetParams(), 0));

    CEventLog events;
    events.Listen(publisher.GetStrings().GetAt(0).GetValueChangedEventProvider(), "text",
                  [&publisher] {
                      // CreateValue hands over a new array, which the unique_ptr frees once the
                      // text has been copied.
                      return std::string(std::unique_ptr<char[]>(publisher.GetStrings().GetAt(0).CreateValue()).get());
                  });

    struct Step
    {
        char const* text;
        double param;
        std::vector<std::string> announced;
    };
    // A null text leaves the filter's string as it is. The second step changes only the parameter,
    // from 7 to 8, so the string must stay silent although the publication succeeds.
    Step const steps[] = {
        {nullptr, 7.0, {"text first"}}, // every factory starts pending
        {nullptr, 8.0, {}},
        {"second", 8.0, {"text second"}},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.param);
        if (step.text != nullptr)
            filter.SetOutputText(0, step.text);
        filter.SetOutputValue(0, step.param);
        // Cleared before publishing, so that each step sees only its own announcements.
        events.Clear();
        EXPECT_TRUE(publisher.Publish(false));
        EXPECT_EQ(std::to_string(step.param), ValueOf(publisher.GetParams(), 0));
        EXPECT_EQ(step.announced, events.GetEntries());
    }
}

TEST(COutputPublisherTest, PublishingAndPacingAllocateNothing)
{
    Vela::Testing::CEngineFakeFilter filter(2, 2);
    filter.AddOutputParam(5.0);
    filter.AddOutputString("first");
    COutputPublisher publisher(filter, nullptr);
    publisher.SetInitialRefreshRate(50.0);
    publisher.SetSampleRate(44100.0);
    // The first text is still pending after construction; publishing it here keeps that one-time
    // work out of the measured loop.
    ASSERT_TRUE(publisher.Publish(true));

    Vela::Testing::CAllocationCounter const counter;
    for (int block = 0; block < 100; ++block)
    {
        filter.SetOutputValue(0, block % 7);
        // 441 samples are half of the 882-sample period, so the hundred blocks include updates
        // that are due and updates that are not.
        publisher.AddProcessedSamples(441);
        publisher.Update(publisher.TakeDue());
    }
    EXPECT_EQ(0, counter.GetCount());
}

TEST(COutputPublisherTest, AfterTheFilterIsReleasedPublishingTouchesNothing)
{
    auto filter = std::make_unique<Vela::Testing::CEngineFakeFilter>(2, 2);
    filter->AddOutputParam(5.0);
    filter->AddOutputString("first");
    COutputPublisher publisher(*filter, nullptr);
    // The publisher was built on a reference to the filter, so it must let go before the reset
    // below destroys the object.
    publisher.ReleaseFilter();
    filter.reset();

    // With no filter left, publishing still reports success, and the last known value, 5.0, stays
    // readable.
    EXPECT_TRUE(publisher.Publish(true));
    publisher.Update(true);
    EXPECT_EQ(std::to_string(5.0), ValueOf(publisher.GetParams(), 0));
}
}
}
