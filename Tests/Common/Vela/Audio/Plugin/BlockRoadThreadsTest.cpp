#include "CBlockRoadFakes.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace
{
using VelaTest::CFakeHostWrapper;
using VelaTest::CRoadFilter;

// A GUI reader that copies an output value holds the output objects lock meanwhile; the
// audio thread must not wait for it, and what it could not publish goes out with the next
// outputs update, due or not.
TEST(BlockRoadThreadsTest, APublicationRefusedByABusyReaderIsRetriedAtTheNextUpdate)
{
    auto* const filter = new CRoadFilter(1, 0, true);
    CFakeHostWrapper host(filter);
    auto const* strings = host.engine->GetConnections().GetOutputStrings();
    ASSERT_NE(nullptr, strings);
    auto& outputLock = dynamic_cast<Vela::Core::ILock&>(
        const_cast<Vela::DataModel::TIConstCaptureObjectFactory<char const*, Vela::DataModel::Objects::IConstStringInfo>&>(
            strings->GetAt(0)));
    int const published = filter->updateOutputsCount;

    std::promise<void> held;
    std::promise<void> release;
    std::thread reader([&] {
        outputLock.Lock();
        held.set_value();
        release.get_future().wait();
        outputLock.Unlock();
    });
    held.get_future().wait();

    filter->SetOutputString("second");
    host.RunBlock(10);
    EXPECT_EQ(1, host.dueCount);
    EXPECT_EQ(published, filter->updateOutputsCount);

    release.set_value();
    reader.join();
    EXPECT_STREQ("first", std::unique_ptr<char[]>(strings->GetAt(0).CreateValue()).get());

    host.RunBlock(10);
    EXPECT_EQ(1, host.dueCount) << "no refresh was due";
    EXPECT_EQ(published + 1, filter->updateOutputsCount);
    EXPECT_STREQ("second", std::unique_ptr<char[]>(strings->GetAt(0).CreateValue()).get());
}
}
