/*
 * Checks the name and comment of an object and the notifications sent when they change. Setting
 * either text notifies even if it stays the same, and copying both from another object notifies
 * once or, in the silent form, not at all. Null is stored as the empty text, so readers always get
 * a valid pointer. Listeners belong to one object and do not follow its copies.
 */
#include "Vela/DataModel/CObjectInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::CObjectInfo;
using Vela::Testing::CNotificationCounter;

TEST(CObjectInfoTest, UnsetTextsReadAsEmptyNeverNull)
{
    CObjectInfo info(nullptr, nullptr);
    ASSERT_NE(nullptr, info.GetName());
    ASSERT_NE(nullptr, info.GetComment());
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());

    info.SetName("Gain");
    // Null after a real name must clear it, not leave "Gain" behind.
    info.SetName(nullptr);
    ASSERT_NE(nullptr, info.GetName());
    EXPECT_STREQ("", info.GetName());
}

TEST(CObjectInfoTest, EveryTextSetNotifiesEvenWhenUnchanged)
{
    CObjectInfo info("Gain", "Output level");
    CNotificationCounter counter(info.GetInfoChangedEventProvider());
    info.SetName("Gain");
    info.SetComment("Output level");
    info.SetComment(nullptr);
    EXPECT_EQ(3, counter.GetCount());
    EXPECT_STREQ("Gain", info.GetName());
}

TEST(CObjectInfoTest, CopyInfoNotifiesOnceAndSilentCopyNever)
{
    CObjectInfo info("Gain", "Output level");
    CObjectInfo const same("Gain", "Output level");
    CObjectInfo const other("Depth", "Sweep");
    CNotificationCounter counter(info.GetInfoChangedEventProvider());

    info.CopyInfo(same);
    // One call for two texts, although both were equal already. Take starts the count afresh, so
    // each check below covers just the step before it.
    EXPECT_EQ(1, counter.Take());

    info.CopyInfoSilently(other);
    EXPECT_EQ(0, counter.Take());
    EXPECT_STREQ("Depth", info.GetName());
    EXPECT_STREQ("Sweep", info.GetComment());

    // Assignment notifies just as CopyInfo does.
    info = same;
    EXPECT_EQ(1, counter.Take());
    EXPECT_STREQ("Gain", info.GetName());

    // From itself: the texts must survive being assigned their own copy.
    info.CopyInfo(info);
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("Output level", info.GetComment());
}

TEST(CObjectInfoTest, CopyKeepsTextsButNotListeners)
{
    CObjectInfo original("Rate", "LFO speed");
    CNotificationCounter counter(original.GetInfoChangedEventProvider());
    CObjectInfo copy(original);
    // Would reach the counter if the copy had taken over the listener, and would change "Rate" if
    // the two shared their texts.
    copy.SetName("Other");
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_STREQ("Rate", original.GetName());
    EXPECT_STREQ("LFO speed", copy.GetComment());
}
}
}
