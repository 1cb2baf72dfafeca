#include "Vela/Audio/Plugin/COutputPublisher.h"

#include "CEngineFakes.h"
#include "CLockHeldByReader.h"
#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::COutputPublisher;

std::string TextOf(COutputPublisher& publisher)
{
    return std::unique_ptr<char[]>(publisher.GetStrings().GetAt(0).CreateValue()).get();
}

// A reader that copies an output value holds the output objects lock meanwhile: publishing
// never waits for it, and what was refused goes out with the next update, due or not.
TEST(COutputPublisherThreadsTest, ABusyReaderRefusesThePublicationAndTheNextUpdateRetriesIt)
{
    Vela::Testing::CEngineFakeFilter filter(2, 2);
    filter.AddOutputParam(0.0);
    filter.AddOutputString("first");
    COutputPublisher publisher(filter, nullptr);
    ASSERT_TRUE(publisher.Publish(true));
    Vela::Testing::CNotificationCounter const announced(publisher.GetStrings().GetAt(0).GetValueChangedEventProvider());

    // The factory answers to the publisher's output objects lock.
    Vela::Core::ILock& outputLock = publisher.GetStrings().GetItem(0);
    Vela::Testing::CLockHeldByReader reader(outputLock);

    filter.SetOutputText(0, "second");
    filter.SetOutputValue(0, 3.0);
    Vela::Core::IDirty const& changed = filter.GetOutputStringsDirtyFlags().GetAt(0);
    EXPECT_FALSE(publisher.Publish(false));
    EXPECT_EQ(3.0, publisher.GetParams().GetAt(0).GetValue()) << "parameters go out without the lock";
    publisher.Update(true);
    EXPECT_TRUE(changed.IsDirty()) << "the filter's change waits for the lock";

    reader.Release();
    EXPECT_EQ(0, announced.GetCount());

    publisher.Update(false);
    EXPECT_FALSE(changed.IsDirty());
    EXPECT_EQ(1, announced.GetCount());
    EXPECT_EQ("second", TextOf(publisher));
}
}
}
