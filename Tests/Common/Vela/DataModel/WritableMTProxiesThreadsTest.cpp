/*
 * Runs three typed tests over the five proxies that accept writes, checking that what is done on
 * the proxy's side arrives at the source and is announced once. Each test makes the proxy, acts on
 * it through the rig, looks at the source on its own side, then drains the proxy's queue and takes
 * the recorded events. The order matters, because draining lets the source's echo through, and a
 * doubled notification would show in the events taken after it.
 */
#include "MTProxyRig.h"
#include "Vela/DataModel/TCaptureValueMTProxy.h"
#include "Vela/DataModel/TObjectMTProxy.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Testing;
using namespace Vela::Testing;
using CEvents = std::vector<std::string>;

// Writes and gestures through each of the five writable proxies, on the proxy thread, while
// the source lives on another.
template <class Instance>
class WritableMTProxiesThreadsTest : public Vela::DataModel::Testing::TMTProxyTest<Instance>
{
};

using CInstances = testing::Types<TMTProxyInstance<CParamKind, Vela::DataModel::CParamMTProxy>,
                                  TMTProxyInstance<CStringKind, Vela::DataModel::CStringMTProxy>,
                                  TMTProxyInstance<CCurveKind, Vela::DataModel::CCurveMTProxy>,
                                  TMTProxyInstance<CSurfaceKind, Vela::DataModel::CSurfaceMTProxy>,
                                  TMTProxyInstance<CCustomPropertyKind, Vela::DataModel::CCustomPropertyMTProxy>>;
// Each test body below is compiled and run once per instance in the list. The fixture is a
// dependent base there, hence the this-> before rig.
TYPED_TEST_SUITE(WritableMTProxiesThreadsTest, CInstances);

TYPED_TEST(WritableMTProxiesThreadsTest, GestureThroughTheProxyReachesTheSourceAndNotifiesOnce)
{
    this->rig.MakeProxy(true);
    this->rig.OnProxy([](auto& proxy) { proxy.BeginCapture(); });
    this->rig.OnSource([](auto& source) { EXPECT_TRUE(source.IsCaptured()); });
    // The source's echo finds the gesture published already.
    EXPECT_EQ((CEvents{"begin"}), this->rig.DrainAndTake());
    this->rig.OnProxy([](auto& proxy) { proxy.EndCapture(); });
    this->rig.OnSource([](auto& source) { EXPECT_FALSE(source.IsCaptured()); });
    EXPECT_EQ((CEvents{"end"}), this->rig.DrainAndTake());
    // Neither the begin nor the end left a post behind on the proxy's invoker.
    EXPECT_EQ(0, this->rig.proxyInvoker.TakePosts());
}

TYPED_TEST(WritableMTProxiesThreadsTest, WriteThroughTheProxyReachesTheSourceAndNotifiesOnce)
{
    using Kind = typename TestFixture::Kind;
    this->rig.MakeProxy(true);
    this->rig.OnProxy([](auto& proxy) { Kind::Write(proxy, 4); });
    this->rig.OnSource([](auto& source) { EXPECT_EQ(4, Kind::Read(source.GetValue())); });
    // Values notify the write at once and the source's echo posts nothing; objects notify
    // through the source's change.
    EXPECT_EQ(TestFixture::kComparesValues ? 0 : 1, this->rig.proxyInvoker.TakePosts());
    // Both routes end in a single event: a second one from the echo would make the list longer.
    EXPECT_EQ((CEvents{"value 4"}), this->rig.DrainAndTake());
    EXPECT_EQ(4, this->rig.ReadProxy());
}

TYPED_TEST(WritableMTProxiesThreadsTest, WritingItsOwnValueBackIsSafe)
{
    using Kind = typename TestFixture::Kind;
    this->rig.MakeProxy(true);
    this->rig.WriteSource(6);
    // Brings the 6 into the proxy and discards its event, so that the write below really starts
    // from the current value.
    this->rig.DrainAndTake();
    // For the kinds whose value is a reference or a pointer, the argument can point into the very
    // storage that SetValue replaces. The old value must therefore stay alive until the new one
    // has been copied from it.
    this->rig.OnProxy([](auto& proxy) { proxy.SetValue(proxy.GetValue()); });
    this->rig.OnSource([](auto& source) { EXPECT_EQ(6, Kind::Read(source.GetValue())); });
    EXPECT_EQ(6, this->rig.ReadProxy());
}
}
}
