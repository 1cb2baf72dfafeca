/*
 * Runs a proxy against a source object, each worked on its own loop through TMTProxyRig, and
 * compares the events that reach the proxy's side with the expected list. A case sets up the
 * source, makes the proxy in push or pull mode, acts on one side, then drains the loops before it
 * looks at events or values. CRawParam stands in as a source that filters nothing, so any
 * filtering seen comes from the proxy. The last case gives up the step-by-step order and lets both
 * loops run at once.
 */
#include "Vela/DataModel/TCaptureValueMTProxy.h"

#include "MTProxyRig.h"
#include "Vela/Core/CCapture.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Testing;
using Vela::Testing::CStringKind;
using CEvents = std::vector<std::string>;

// A parameter that keeps whatever it is given, NaN included, and announces every write.
class CRawParam : public Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>
{
public:
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    double GetValue() const override { return m_Value; }
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }
    Vela::DataModel::Objects::IConstParamInfo const& GetInfo() const override { return m_Info; }
    void SetValue(double value) override
    {
        // The value is stored before the notification, so a listener that reads it from its
        // callback gets the new one. There is no equality test: writing the same number twice
        // notifies twice.
        m_Value = value;
        m_ValueChanged.Notify();
    }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_Capture.GetBeginCaptureEventProvider();
    }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Capture.GetEndCaptureEventProvider(); }
    bool IsCaptured() const override { return m_Capture.IsCaptured(); }
    void BeginCapture() override { m_Capture.BeginCapture(); }
    void EndCapture() override { m_Capture.EndCapture(); }

private:
    double m_Value = 0.0;
    Vela::Core::CEventProvider m_ValueChanged;
    Vela::Core::CCapture m_Capture;
    Vela::DataModel::Objects::CParamInfo m_Info;
};

// Swaps only the source type of CParamKind, so the rig's helpers work unchanged while the source
// is a CRawParam.
struct CRawParamKind : CParamKind
{
    using CObject = CRawParam;
};

// Updates disabled hold a change; enabling publishes nothing until the next differing change
// posts again.
template <class Kind, class Proxy>
void CheckUpdatesWaitForTheNextChangeAfterEnabling()
{
    TMTProxyRig<Kind, Proxy> rig;
    // The source holds 1 before the proxy exists, which gives the proxy a known starting value to
    // keep while updates are off.
    rig.WriteSource(1);
    rig.MakeProxy(true);
    rig.OnProxy([](Proxy& proxy) { proxy.SetUpdateEnabled(false); });
    rig.WriteSource(2);
    EXPECT_TRUE(rig.DrainAndTake().empty());
    EXPECT_EQ(1, rig.ReadProxy());

    // Enabling does not fetch the missed 2: the proxy still reads 1 until the source changes
    // again.
    rig.OnProxy([](Proxy& proxy) { proxy.SetUpdateEnabled(true); });
    EXPECT_TRUE(rig.DrainAndTake().empty());
    EXPECT_EQ(1, rig.ReadProxy());

    // 3 differs from the held 1, so it is posted and becomes the single event. The skipped 2 never
    // appears in the list.
    rig.WriteSource(3);
    EXPECT_EQ((CEvents{"value 3"}), rig.DrainAndTake());
}

TEST(TCaptureValueMTProxyThreadsTest, NaNSourceIsNeverPublished)
{
    for (bool const push : {true, false})
    {
        SCOPED_TRACE(push ? "push" : "pull");
        TMTProxyRig<CRawParamKind, Vela::DataModel::CConstParamMTProxy> rig;
        rig.WriteSource(1);
        rig.MakeProxy(push);
        // NaN compares unequal to everything, itself included, so a bare inequality test would
        // take it for a change every time. The proxy is expected to post nothing and keep 1.
        rig.OnSource([](CRawParam& source) { source.SetValue(std::numeric_limits<double>::quiet_NaN()); });
        EXPECT_EQ(0, rig.proxyInvoker.TakePosts());
        EXPECT_EQ(1, rig.ReadProxy());
        EXPECT_TRUE(rig.DrainAndTake().empty());

        // Zero and minus zero are the same value too.
        rig.WriteSource(0);
        // Draining, reading and draining again settles both modes on 0, since in pull mode a read
        // can itself publish. Taking the posts afterwards clears the count, so the next check sees
        // only what minus zero causes.
        rig.DrainAndTake();
        EXPECT_EQ(0, rig.ReadProxy());
        rig.DrainAndTake();
        rig.proxyInvoker.TakePosts();
        rig.OnSource([](CRawParam& source) { source.SetValue(-0.0); });
        EXPECT_EQ(0, rig.proxyInvoker.TakePosts());
        EXPECT_EQ(0, rig.ReadProxy());
        EXPECT_TRUE(rig.DrainAndTake().empty());
    }
}

TEST(TCaptureValueMTProxyThreadsTest, WriteThatTheSourceClampsIsNotifiedTwice)
{
    // One write of 50 against a source whose maximum is 10. In push mode the listener hears the
    // written 50 and then the corrected 10; in pull mode it hears 10 alone. A later read must add
    // no event in either mode.
    struct Case
    {
        bool push;
        CEvents afterWrite;
        CEvents afterRead;
    };
    Case const cases[] = {
        {true, {"value 50", "value 10"}, {}},
        // Pull mode: the listener's own read of the written value publishes the clamped one.
        {false, {"value 10"}, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.push ? "push" : "pull");
        TMTProxyRig<CParamKind, Vela::DataModel::CParamMTProxy> rig;
        // The maximum is set on the source before the proxy is made, so the limit is in place for
        // the write that follows.
        rig.OnSource([](Vela::DataModel::Objects::CCaptureParam& source) { source.GetWritableInfo().SetMax(10.0); });
        rig.MakeProxy(c.push);
        rig.OnProxy([](Vela::DataModel::CParamMTProxy& proxy) { proxy.SetValue(50.0); });
        EXPECT_EQ(c.afterWrite, rig.DrainAndTake());
        EXPECT_EQ(10, rig.ReadProxy());
        EXPECT_EQ(c.afterRead, rig.DrainAndTake());
    }
}

TEST(TCaptureValueMTProxyThreadsTest, DisabledUpdatesWaitForTheNextDifferingChangeAfterEnabling)
{
    {
        SCOPED_TRACE("parameter");
        CheckUpdatesWaitForTheNextChangeAfterEnabling<CParamKind, Vela::DataModel::CConstParamMTProxy>();
    }
    {
        SCOPED_TRACE("string");
        CheckUpdatesWaitForTheNextChangeAfterEnabling<CStringKind, Vela::DataModel::CConstStringMTProxy>();
    }
}

// The source thread changes the text while the proxy thread writes and reads it: the
// source's listener takes the pending lock while a write waits for the source thread, which
// must not deadlock, and the texts stay whole.
TEST(TCaptureValueMTProxyThreadsTest, StringWritesAndSourceChangesOnTwoThreadsNeitherDeadlockNorTear)
{
    using CStringProxy = Vela::DataModel::CStringMTProxy;
    TMTProxyRig<CStringKind, CStringProxy> rig;
    rig.MakeProxy(true);
    constexpr int kRounds = 500;
    for (int i = 1; i <= kRounds; ++i)
    {
        // The index is captured by value because the command runs later on another thread, when
        // the loop variable has moved on.
        rig.sourceLoop.Post(new Vela::Testing::CFunctionCommand([&rig, i] { CStringKind::Write(rig.source, i); }),
                            true);
        // The proxy side writes negative numbers and the source positive ones, and neither writes
        // 0. A zero read back would therefore be a text that no one wrote.
        rig.proxyLoop.Post(new Vela::Testing::CFunctionCommand(
                               [&rig, i]
                               {
                                   CStringKind::Write(*rig.proxy, -i);
                                   EXPECT_NE(0, CStringKind::Read(rig.proxy->GetValue()));
                               }),
                           true);
    }
    // Both queues have to run empty before the final check. The assertion ends the test here if
    // one of them does not drain.
    ASSERT_TRUE(Vela::Testing::DrainPosts(rig.sourceLoop));
    ASSERT_TRUE(Vela::Testing::DrainPosts(rig.proxyLoop));

    // Which side won the last race is not fixed, so the end value is settled by one more source
    // write. 501 lies outside the 1 to 500 and -1 to -500 used above, so it differs from whatever
    // the proxy holds.
    rig.WriteSource(kRounds + 1);
    rig.DrainAndTake();
    EXPECT_EQ(kRounds + 1, rig.ReadProxy());
}
}
}
