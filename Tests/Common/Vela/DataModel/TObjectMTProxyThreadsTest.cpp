#include "Vela/DataModel/TObjectMTProxy.h"

#include "MTProxyRig.h"

#include <gtest/gtest.h>

namespace
{
using CEvents = std::vector<std::string>;
}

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
