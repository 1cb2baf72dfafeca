/*
 * Checks how a capture proxy carries its source's value and gesture from the source's thread to
 * its own. A test builds the proxy through the rig, changes the source with WriteSource or
 * OnSource, and then looks at two results: the number of posts the proxy's invoker received, and
 * the events the listeners heard once the loops are drained. True given to MakeProxy makes posted
 * updates publish themselves, while false leaves them until the proxy is read. Where several
 * changes have to wait together, a CInvokerGate holds the proxy loop, and its scope closes before
 * the test drains.
 */
#include "MTProxyRig.h"
#include "Vela/DataModel/TCaptureValueMTProxy.h"
#include "Vela/DataModel/TObjectMTProxy.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;
using Vela::DataModel::Testing::CParamKind;
using CEvents = std::vector<std::string>;
using Vela::DataModel::Testing::TMTProxyInstance;

// One proxy of each of the ten kinds, its source on one message loop thread and the proxy on
// another.
template <class Instance>
class CaptureMTProxiesThreadsTest : public Vela::DataModel::Testing::TMTProxyTest<Instance>
{
};

using CInstances = testing::Types<TMTProxyInstance<CParamKind, Vela::DataModel::CConstParamMTProxy>,
                                  TMTProxyInstance<CParamKind, Vela::DataModel::CParamMTProxy>,
                                  TMTProxyInstance<CStringKind, Vela::DataModel::CConstStringMTProxy>,
                                  TMTProxyInstance<CStringKind, Vela::DataModel::CStringMTProxy>,
                                  TMTProxyInstance<CCurveKind, Vela::DataModel::CConstCurveMTProxy>,
                                  TMTProxyInstance<CCurveKind, Vela::DataModel::CCurveMTProxy>,
                                  TMTProxyInstance<CSurfaceKind, Vela::DataModel::CConstSurfaceMTProxy>,
                                  TMTProxyInstance<CSurfaceKind, Vela::DataModel::CSurfaceMTProxy>,
                                  TMTProxyInstance<CCustomPropertyKind, Vela::DataModel::CConstCustomPropertyMTProxy>,
                                  TMTProxyInstance<CCustomPropertyKind, Vela::DataModel::CCustomPropertyMTProxy>>;
// Each test below runs once per listed instance. The expectations differ only through
// TestFixture::kComparesValues, which separates kinds that compare values from those that do not.
TYPED_TEST_SUITE(CaptureMTProxiesThreadsTest, CInstances);

TYPED_TEST(CaptureMTProxiesThreadsTest, ConnectingCopiesTheSourceValueCaptureStateAndDescription)
{
    // The source gets its value and its open gesture before the proxy exists, so the proxy can
    // learn of them only by connecting, not from a notification.
    this->rig.WriteSource(3);
    this->rig.OnSource([](auto& source) { source.BeginCapture(); });
    this->rig.MakeProxy(true);

    EXPECT_EQ(3, this->rig.ReadProxy());
    this->rig.OnProxy(
        [&](auto& proxy)
        {
            EXPECT_TRUE(proxy.IsCaptured());
            // Addresses are compared, not contents: the proxy hands out the source's own
            // description objects, so these must live as long as anyone uses them through the
            // proxy.
            EXPECT_EQ(&this->rig.source.GetInfo(), &proxy.GetInfo());
            EXPECT_EQ(&this->rig.source.GetObjectInfo(), &proxy.GetObjectInfo());
        });
    // The initial state is taken over without an event or a post, so a listener has to read the
    // proxy once instead of waiting for a first notification.
    EXPECT_TRUE(this->rig.DrainAndTake().empty());
    EXPECT_EQ(0, this->rig.proxyInvoker.TakePosts());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, SourceChangeIsPostedAndPublishedOnTheProxyThread)
{
    this->rig.MakeProxy(true);
    this->rig.WriteSource(2);
    EXPECT_EQ(1, this->rig.proxyInvoker.TakePosts());
    EXPECT_EQ((CEvents{"value 2"}), this->rig.DrainAndTake());
    EXPECT_EQ(2, this->rig.ReadProxy());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, QuickChangesArePublishedOnceWithTheLatestValue)
{
    this->rig.MakeProxy(true);
    {
        // With the proxy loop held, both writes are finished before the first queued update runs,
        // so that update already finds 3 and the value 2 is never announced.
        Vela::Testing::CInvokerGate const gate(this->rig.proxyLoop);
        this->rig.WriteSource(2);
        this->rig.WriteSource(3);
    }
    // Values post once per differing change and the second update finds nothing new; objects
    // post once per publication.
    EXPECT_EQ(TestFixture::kComparesValues ? 2 : 1, this->rig.proxyInvoker.TakePosts());
    EXPECT_EQ((CEvents{"value 3"}), this->rig.DrainAndTake());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, ChangeBackToThePublishedValuePostsNothingMore)
{
    this->rig.MakeProxy(true);
    {
        Vela::Testing::CInvokerGate const gate(this->rig.proxyLoop);
        this->rig.WriteSource(2);
        this->rig.WriteSource(1);
    }
    // For compared values, writing 2 posts once and writing 1 matches what is still published, so
    // it posts nothing. For objects, the second write finds an update already waiting and needs no
    // second post.
    EXPECT_EQ(1, this->rig.proxyInvoker.TakePosts());
    // Objects are never compared: the clone of 1 is news.
    EXPECT_EQ(TestFixture::kComparesValues ? CEvents{} : CEvents{"value 1"}, this->rig.DrainAndTake());
    EXPECT_EQ(1, this->rig.ReadProxy());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, SourceGestureReachesTheProxyOnce)
{
    this->rig.MakeProxy(true);
    this->rig.OnSource([](auto& source) { source.BeginCapture(); });
    // Draining between the begin and the end lets the proxy publish the two states one at a time,
    // which is why two posts are counted at the end.
    EXPECT_EQ((CEvents{"begin"}), this->rig.DrainAndTake());
    this->rig.OnProxy([](auto& proxy) { EXPECT_TRUE(proxy.IsCaptured()); });
    this->rig.OnSource([](auto& source) { source.EndCapture(); });
    EXPECT_EQ((CEvents{"end"}), this->rig.DrainAndTake());
    this->rig.OnProxy([](auto& proxy) { EXPECT_FALSE(proxy.IsCaptured()); });
    EXPECT_EQ(2, this->rig.proxyInvoker.TakePosts());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, DestroyedProxyNoLongerHearsTheSource)
{
    this->rig.MakeProxy(true);
    this->rig.DestroyProxy();
    // A listener left on the source would run on the freed proxy here.
    this->rig.WriteSource(5);
    // The value listener was tried by the write above. This tries the begin and end listeners, so
    // all three subscriptions have to be gone.
    this->rig.OnSource(
        [](auto& source)
        {
            source.BeginCapture();
            source.EndCapture();
        });
    EXPECT_EQ(0, this->rig.proxyInvoker.TakePosts());
    EXPECT_TRUE(this->rig.DrainAndTake().empty());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, ProxyDestroyedWithItsUpdatesQueuedIgnoresThem)
{
    this->rig.MakeProxy(true);
    {
        Vela::Testing::CInvokerGate const gate(this->rig.proxyLoop);
        this->rig.WriteSource(2);
        this->rig.OnSource([](auto& source) { source.BeginCapture(); });
        // One post is for the value and one for the gesture. Both are in the queue before the
        // proxy ends, so they are certain to run after it.
        EXPECT_EQ(2, this->rig.proxyInvoker.TakePosts());
        // The proxy thread is held, so this thread may end the proxy in its place.
        this->rig.proxy.reset();
    }
    // The gate is open again here, so the two updates run without their proxy and must do nothing.
    EXPECT_TRUE(this->rig.DrainAndTake().empty());
}

TYPED_TEST(CaptureMTProxiesThreadsTest, PullModeListenersHearNothingUntilARead)
{
    this->rig.MakeProxy(false);
    this->rig.WriteSource(2);
    this->rig.OnSource([](auto& source) { source.BeginCapture(); });
    // The loops are drained first, so silence here means that the change is waiting for a read and
    // not that it is merely late.
    EXPECT_TRUE(this->rig.DrainAndTake().empty());

    EXPECT_EQ(2, this->rig.ReadProxy());
    // Reading the value publishes only the value. The begin stays pending until IsCaptured is
    // asked, because the two states are pulled separately.
    EXPECT_EQ((CEvents{"value 2"}), this->rig.DrainAndTake());
    this->rig.OnProxy([](auto& proxy) { EXPECT_TRUE(proxy.IsCaptured()); });
    EXPECT_EQ((CEvents{"begin"}), this->rig.DrainAndTake());
    // A second read finds nothing new and must not announce the same value again.
    EXPECT_EQ(2, this->rig.ReadProxy());
    EXPECT_TRUE(this->rig.DrainAndTake().empty());
}
}
}
