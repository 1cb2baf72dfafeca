/*
 * Checks the descriptive texts and category of a filter and the change notifications that go with
 * them. The fixture ties a counter to the info's own change event provider, so a test changes the
 * info and then reads how many notifications arrived. The tests fix three rules: an unset short
 * name reads as the name, a setter is silent when the value stays the same, and a full copy adds
 * one notification of its own.
 */
#include "Vela/Audio/DSP/CFilterProductInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::CFilterProductInfo;

// A filter's own description: no short name, category 9.
class CFilterProductInfoTest : public testing::Test
{
protected:
    // Must stay declared before the listener, which is built from this object's event provider and
    // has to be destroyed first.
    CFilterProductInfo info{"Maker", "Chorus", "2.0", "(c) Maker", "A classic chorus.", 9, ""};
    Vela::Testing::CNotificationCounter listener{info.GetInfoChangedEventProvider()};
};

TEST_F(CFilterProductInfoTest, ConstructorTakesTheTextsInItsOwnOrder)
{
    CFilterProductInfo const product("Vendor", "Name", "4.1", "Rights", "Comment", 5, "Short");
    EXPECT_STREQ("Vendor", product.GetVendor());
    EXPECT_STREQ("Name", product.GetName());
    EXPECT_STREQ("4.1", product.GetVersion());
    EXPECT_STREQ("Rights", product.GetRightsNotice());
    EXPECT_STREQ("Comment", product.GetComment());
    EXPECT_EQ(5, product.GetCategory());
    EXPECT_STREQ("Short", product.GetShortName());

    CFilterProductInfo const empty;
    EXPECT_STREQ("", empty.GetVendor());
    EXPECT_STREQ("", empty.GetShortName());
    EXPECT_STREQ("", empty.GetComment());
}

TEST_F(CFilterProductInfoTest, ShortNameFallsBackToTheNameAndACopyKeepsIt)
{
    EXPECT_STREQ("Chorus", info.GetShortName());

    // The copy stores "Chorus" as a real short name, so renaming the source later can't reach it,
    // while the source still falls back to its new name.
    CFilterProductInfo copy(info);
    info.SetName("Renamed");
    EXPECT_STREQ("Renamed", info.GetShortName());
    EXPECT_STREQ("Chorus", copy.GetShortName()) << "the copy stored the name as its own short name";
    EXPECT_STREQ("(c) Maker", copy.GetRightsNotice());
    EXPECT_EQ(9, copy.GetCategory());
}

TEST_F(CFilterProductInfoTest, SettersNotifyOnlyOnChange)
{
    struct Case
    {
        char const* what;
        void (*set)(CFilterProductInfo&);
        int notifications;
    };
    // The cases run in order on one shared info, so each depends on those before it: "null over
    // empty" expects 0 because the previous case already cleared the comment with null.
    Case const cases[] = {
        {"same name", [](CFilterProductInfo& p) { p.SetName("Chorus"); }, 0},
        {"other name", [](CFilterProductInfo& p) { p.SetName("Flanger"); }, 1},
        {"same vendor", [](CFilterProductInfo& p) { p.SetVendor("Maker"); }, 0},
        {"other comment", [](CFilterProductInfo& p) { p.SetComment(nullptr); }, 1},
        {"null over empty", [](CFilterProductInfo& p) { p.SetComment(""); }, 0},
        {"same category", [](CFilterProductInfo& p) { p.SetCategory(9); }, 0},
        {"other category", [](CFilterProductInfo& p) { p.SetCategory(5); }, 1},
        {"other rights", [](CFilterProductInfo& p) { p.SetRightsNotice("(c) Other"); }, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drops the count left by the previous case, so that only this setter is measured.
        listener.Take();
        c.set(info);
        EXPECT_EQ(c.notifications, listener.GetCount());
    }
    EXPECT_STREQ("Flanger", info.GetName());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(5, info.GetCategory());
}

TEST_F(CFilterProductInfoTest, CopyFromNotifiesEachChangeAndOnceMore)
{
    info.CopyFrom(CFilterProductInfo("Maker", "Chorus", "2.0", "(c) Maker", "A classic chorus.", 9, ""));
    EXPECT_EQ(2, listener.GetCount()) << "the short name takes the name, then the final notification";

    listener.Take();
    info.CopyFrom(info);
    EXPECT_EQ(1, listener.GetCount()) << "an identical description still notifies once";

    listener.Take();
    CFilterProductInfo const other("Other", "Ensemble", "3.0", "(c) Other", "", 5, "Ens");
    info.CopyFrom(other);
    // Seven fields differ (vendor, name, version, rights, comment, category, short name), and the
    // closing notification makes eight.
    EXPECT_EQ(8, listener.GetCount());
    EXPECT_STREQ("Ens", info.GetShortName());
    EXPECT_STREQ("3.0", info.GetVersion());
    EXPECT_STREQ("Other", info.GetVendor());
    EXPECT_EQ(5, info.GetCategory());
}
}
}
