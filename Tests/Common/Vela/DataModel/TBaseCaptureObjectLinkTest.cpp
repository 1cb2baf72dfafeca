/*
 * Tests links that copy values and gestures from a source capture object to a target of the same
 * kind. A link starts disabled and forwards only while it is enabled and not paused; enabling or
 * resuming brings the target up to date. The typed tests run the same steps for four kinds of
 * link, with a log that records the target's events in order. The plain tests use strings to cover
 * a missing source, replaced ends, the enable event and triggering on modification.
 */
#include "Vela/DataModel/TBaseCaptureObjectLink.h"

#include "CaptureEventLog.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCurveLink.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureCustomPropertyLink.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureParamLink.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureStringLink.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CCaptureEventLog;
using Vela::Testing::CNotificationCounter;
using CEvents = std::vector<std::string>;

// One link kind: its link and object classes and how a test gives an object its i-th value.
struct CStringKind
{
    using CLink = CCaptureStringLink;
    using CObject = CCaptureString;
    // Whether setting a value equal to the present one still notifies. It decides what is logged
    // when a link is enabled again over a target that is already up to date.
    static constexpr bool kEverySetNotifies = false;
    static void Prepare(CObject&) {}
    static void Set(CObject& object, int i) { object.SetValue(std::to_string(i).c_str()); }
};

struct CCurveKind
{
    using CLink = CCaptureCurveLink;
    using CObject = CCaptureCurve;
    static constexpr bool kEverySetNotifies = true;
    static void Prepare(CObject&) {}
    static void Set(CObject& object, int i) { object.SetValue(Vela::Math::CConstantFunction(i)); }
};

struct CCustomPropertyKind
{
    using CLink = CCaptureCustomPropertyLink;
    using CObject = CCaptureCustomProperty;
    static constexpr bool kEverySetNotifies = true;
    static void Prepare(CObject&) {}
    // The index is ignored, as every value set is the same empty one. The tests still see each
    // set, because this kind notifies on equal values.
    static void Set(CObject& object, int) { object.SetValue(CEmptyDynamicPropertyValue()); }
};

struct CParamKind
{
    using CLink = CCaptureParamLink;
    using CObject = CCaptureParam;
    static constexpr bool kEverySetNotifies = false;
    // Makes room for the values the tests set, which go up to 5.
    static void Prepare(CObject& object) { object.GetWritableInfo().SetMax(10.0); }
    static void Set(CObject& object, int i) { object.SetValue(i); }
};

// Holds the two ends of a link, but not the link: each test creates that itself, to control when
// it is enabled and destroyed.
template <class Kind>
class TBaseCaptureObjectLinkTest : public testing::Test
{
protected:
    TBaseCaptureObjectLinkTest()
    {
        Kind::Prepare(m_Source);
        Kind::Prepare(m_Target);
        // Only the target is watched, so whatever is logged has come through the link.
        m_Log.Watch(m_Target, "t");
    }

    typename Kind::CObject m_Source;
    typename Kind::CObject m_Target;
    CCaptureEventLog m_Log;
};

using CLinkKinds = testing::Types<CStringKind, CCurveKind, CCustomPropertyKind, CParamKind>;
TYPED_TEST_SUITE(TBaseCaptureObjectLinkTest, CLinkKinds);

TYPED_TEST(TBaseCaptureObjectLinkTest, ForwardsValuesAndGesturesWhileEnabledAndUnpaused)
{
    using Kind = TypeParam;
    auto link = std::make_unique<typename Kind::CLink>(&this->m_Source, &this->m_Target);
    EXPECT_FALSE(link->IsEnabled());
    EXPECT_FALSE(link->IsPaused());
    // The link is still disabled, so neither the gesture nor the value may reach the target.
    this->m_Source.BeginCapture();
    Kind::Set(this->m_Source, 1);
    EXPECT_EQ(CEvents{}, this->m_Log.Take());

    // Enabling while the source is captured begins the target's capture first.
    link->SetEnabled(true);
    EXPECT_EQ((CEvents{"t:begin", "t:value"}), this->m_Log.Take());
    Kind::Set(this->m_Source, 2);
    EXPECT_EQ(CEvents{"t:value"}, this->m_Log.Take());

    link->Pause(true);
    Kind::Set(this->m_Source, 3);
    // The gesture ends and a new one begins during the pause, so the source is captured when the
    // link resumes, just as it was before.
    this->m_Source.EndCapture();
    this->m_Source.BeginCapture();
    EXPECT_EQ(CEvents{}, this->m_Log.Take());

    // Resuming ends the forwarded capture, begins it again and refreshes the target.
    link->Pause(false);
    EXPECT_EQ((CEvents{"t:end", "t:begin", "t:value"}), this->m_Log.Take());

    // Disabling ends the capture that the link began on the target, although the source's own
    // gesture goes on.
    link->SetEnabled(false);
    EXPECT_EQ(CEvents{"t:end"}, this->m_Log.Take());
    link->SetEnabled(true);
    // The target already holds value 3, so copying it again notifies only for kinds that notify on
    // every set.
    CEvents enabled{"t:begin"};
    if (Kind::kEverySetNotifies)
        enabled.push_back("t:value");
    EXPECT_EQ(enabled, this->m_Log.Take());

    // The target is forgotten before the source, so the capture the link began stays.
    link->Disconnect();
    EXPECT_EQ(CEvents{}, this->m_Log.Take());
    EXPECT_TRUE(this->m_Target.IsCaptured());
    // Disconnecting leaves the enabled flag as it was. The link has still let go of its source, so
    // the set and the end below reach nothing.
    EXPECT_TRUE(link->IsEnabled());
    Kind::Set(this->m_Source, 4);
    this->m_Source.EndCapture();
    EXPECT_EQ(CEvents{}, this->m_Log.Take());
}

TYPED_TEST(TBaseCaptureObjectLinkTest, DestructionLeavesTheTargetCapturedAndTheSourceUnsubscribed)
{
    using Kind = TypeParam;
    auto link = std::make_unique<typename Kind::CLink>(&this->m_Source, &this->m_Target);
    link->SetEnabled(true);
    this->m_Source.BeginCapture();
    // Empties the log of the forwarded begin, so that the last check sees only what happens after
    // the link is gone.
    this->m_Log.Take();

    // Destroyed in the middle of a gesture: the target's capture is not ended for it.
    link.reset();
    EXPECT_TRUE(this->m_Target.IsCaptured());
    // A freed link still subscribed would be called here (AddressSanitizer).
    Kind::Set(this->m_Source, 5);
    this->m_Source.EndCapture();
    EXPECT_EQ(CEvents{}, this->m_Log.Take());
}

TEST(TBaseCaptureObjectLinkTest, WithoutASourceEnablingOnlyChangesTheFlag)
{
    CCaptureString target;
    target.SetValue("kept");
    CCaptureStringLink link(nullptr, &target);
    CNotificationCounter enableChanged(link.GetEnableChangedEventProvider());
    link.SetEnabled(true);
    // Setting the flag to what it already is announces nothing, so the two calls give one
    // notification.
    link.SetEnabled(true);
    EXPECT_EQ(1, enableChanged.Take());
    EXPECT_STREQ("kept", target.GetValue());
}

TEST(TBaseCaptureObjectLinkTest, ReplacingTheSourceOfAnEnabledLinkNotifiesOffThenOn)
{
    CCaptureString first;
    CCaptureString second;
    CCaptureString target;
    first.SetValue("first");
    second.SetValue("second");
    CCaptureStringLink link(&first, &target);
    CNotificationCounter enableChanged(link.GetEnableChangedEventProvider());

    // While the link is disabled, a new source is only remembered; the target takes its text when
    // the link is enabled.
    link.SetSource(&second);
    EXPECT_EQ(0, enableChanged.Take());
    link.SetEnabled(true);
    EXPECT_EQ(1, enableChanged.Take());
    EXPECT_STREQ("second", target.GetValue());

    // On an enabled link the exchange turns it off and on again, which gives two notifications,
    // and the target is refreshed by the second step.
    link.SetSource(&first);
    EXPECT_EQ(2, enableChanged.Take());
    EXPECT_STREQ("first", target.GetValue());
    // The replaced source must no longer be heard.
    second.SetValue("ignored");
    EXPECT_STREQ("first", target.GetValue());

    // Pausing and resuming re-runs the enabling without telling anyone.
    link.Pause(true);
    link.Pause(false);
    EXPECT_EQ(0, enableChanged.Take());
}

TEST(TBaseCaptureObjectLinkTest, ANewTargetIsRefreshedUnlessTriggeredOnModifyAndTheOldKeepsItsCapture)
{
    CCaptureString source;
    CCaptureString oldTarget;
    CCaptureString newTarget;
    source.SetValue("text");
    CCaptureStringLink link(&source, &oldTarget);
    link.SetEnabled(true);
    // Forwarded to the old target, which gives it the capture that it keeps after it is replaced.
    source.BeginCapture();
    ASSERT_TRUE(oldTarget.IsCaptured());

    link.SetTarget(&newTarget);
    EXPECT_TRUE(oldTarget.IsCaptured());
    EXPECT_STREQ("text", newTarget.GetValue());
    // The source's gesture now reaches the new target only.
    source.EndCapture();
    EXPECT_TRUE(oldTarget.IsCaptured());

    CCaptureString modifyTarget;
    // Created without ends and enabled first, so that attaching the source and the target happens
    // on a link that is already running.
    CCaptureStringLink onModify(nullptr, nullptr);
    onModify.SetTriggerOnModify(true);
    onModify.SetEnabled(true);
    onModify.SetSource(&source);
    onModify.SetTarget(&modifyTarget);
    // With triggering on modification, attaching copies nothing: the target stays empty until the
    // source next changes.
    EXPECT_STREQ("", modifyTarget.GetValue());
    source.SetValue("changed");
    EXPECT_STREQ("changed", modifyTarget.GetValue());
}
}
}
