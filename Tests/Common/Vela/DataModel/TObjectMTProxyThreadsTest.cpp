#include "Vela/DataModel/TObjectMTProxy.h"

#include "MTProxyRig.h"
#include "Support/CThreadBreachRecorder.h"
#include "Vela/System/CMessageLoop.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using CEvents = std::vector<std::string>;

// While an update waits, newer clones replace the pending one and post nothing, so after
// enabling only an explicit UpdateValue publishes the latest.
TEST(TObjectMTProxyThreadsTest, WithUpdatesDisabledTheLatestCloneWaitsForUpdateValue)
{
    using CProxy = Vela::DataModel::CConstCurveMTProxy;
    using Vela::Testing::CCurveKind;
    Vela::DataModel::Testing::TMTProxyRig<CCurveKind, CProxy> rig;
    rig.WriteSource(1);
    rig.MakeProxy(true);
    rig.OnProxy([](CProxy& proxy) { proxy.SetUpdateEnabled(false); });
    rig.WriteSource(2);
    rig.WriteSource(3);
    EXPECT_EQ(1, rig.proxyInvoker.TakePosts());
    EXPECT_TRUE(rig.DrainAndTake().empty());

    rig.OnProxy([](CProxy& proxy) { proxy.SetUpdateEnabled(true); });
    rig.WriteSource(4);
    EXPECT_EQ(0, rig.proxyInvoker.TakePosts());
    EXPECT_TRUE(rig.DrainAndTake().empty());
    EXPECT_EQ(1, rig.ReadProxy());

    rig.OnProxy([](CProxy& proxy) { proxy.UpdateValue(); });
    EXPECT_EQ((CEvents{"value 4"}), rig.DrainAndTake());
    rig.OnProxy([](CProxy& proxy) { proxy.UpdateValue(); });
    EXPECT_TRUE(rig.DrainAndTake().empty());
}

// A source invoker that refuses (a loop that does not run) reports the broken rule each time,
// and the proxy connects, writes and disconnects on the calling thread instead.
TEST(TObjectMTProxyThreadsTest, CallsThatTheSourceInvokerRefusesRunHere)
{
    using Vela::Testing::CCurveKind;
    Vela::Testing::CThreadBreachRecorder const breaches;
    Vela::System::CMessageLoop notRunning;
    Vela::DataModel::Objects::CCaptureCurve source;
    CCurveKind::Write(source, 3);
    {
        Vela::DataModel::CCurveMTProxy proxy(&source, nullptr, &notRunning);
        EXPECT_EQ(3, CCurveKind::Read(proxy.GetValue()));
        CCurveKind::Write(proxy, 4);
        EXPECT_EQ(4, CCurveKind::Read(source.GetValue()));
    }
    EXPECT_EQ(3, breaches.GetCount());
    // A listener left on the source would run on the freed proxy here.
    CCurveKind::Write(source, 5);
}
}
}
