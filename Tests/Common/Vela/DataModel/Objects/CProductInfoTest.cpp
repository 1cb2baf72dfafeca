/*
 * Builds, copies and edits CProductInfo objects and checks their texts and the number of change
 * notifications. A small fake product with separate name and short name serves as the copy source,
 * so a copy that lost the short name would show the full name instead. The tests also tell null
 * from empty texts and cover an object copied from itself.
 */
#include "Vela/DataModel/Objects/CProductInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// A product whose short name differs from its name, as a filter's own product answers.
class CShortNamedProduct : public IConstProductInfo
{
public:
    char const* GetName() const override { return "Vela Chorus"; }
    char const* GetComment() const override { return "Stereo"; }
    Vela::Core::IEventProvider& GetInfoChangedEventProvider() const override { return m_Provider; }
    char const* GetVendor() const override { return "Vela"; }
    char const* GetShortName() const override { return "Chorus"; }
    char const* GetVersion() const override { return "4.1"; }
    char const* GetRightsNotice() const override { return "(c) Vela"; }

private:
    // Mutable because the const accessor has to return a provider that listeners can modify.
    mutable Vela::Core::CEventProvider m_Provider;
};

TEST(CProductInfoTest, ShortNameFallsBackToTheName)
{
    CProductInfo product("Vela", "Chorus", "4.1", nullptr, nullptr);
    EXPECT_STREQ("Chorus", product.GetShortName());
    // No short name was given, so GetShortName follows the name as it is now, not as it was at
    // construction.
    product.SetName("Chorus Mono");
    EXPECT_STREQ("Chorus Mono", product.GetShortName());
    EXPECT_EQ(nullptr, product.GetRightsNotice());
    EXPECT_EQ(nullptr, product.GetComment());

    // Null is not treated alike for every text: a null vendor reads as an empty string, while a
    // null name stays null and the short name falls back to that null.
    CProductInfo const unnamed(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ("", unnamed.GetVendor());
    EXPECT_EQ(nullptr, unnamed.GetName());
    EXPECT_EQ(nullptr, unnamed.GetShortName());
}

TEST(CProductInfoTest, CopiesKeepTheOthersShortName)
{
    CShortNamedProduct const source;
    CProductInfo const constructed(source);
    EXPECT_STREQ("Chorus", constructed.GetShortName());
    EXPECT_STREQ("Vela Chorus", constructed.GetName());
    EXPECT_STREQ("Vela", constructed.GetVendor());
    EXPECT_STREQ("(c) Vela", constructed.GetRightsNotice());

    // The object starts with different texts, so each comparison below proves that the copy
    // replaced the old one.
    CProductInfo copied("Other", "Other", "1.0", nullptr, nullptr);
    copied.CopyFrom(source);
    EXPECT_STREQ("Chorus", copied.GetShortName());
    EXPECT_STREQ("4.1", copied.GetVersion());
    EXPECT_STREQ("Stereo", copied.GetComment());
    EXPECT_STREQ("Vela", copied.GetVendor());

    // Copying from a CProductInfo must carry the short name as well; falling back to the name
    // would give "Vela Chorus".
    CProductInfo const copyOfCopy(copied);
    EXPECT_STREQ("Chorus", copyOfCopy.GetShortName());
}

TEST(CProductInfoTest, CopyFromNotifiesFiveToSevenTimes)
{
    CShortNamedProduct const source;
    CProductInfo product(source);
    CNotificationCounter counter(product.GetInfoChangedEventProvider());
    product.CopyFrom(source);
    // The product already equals the source, yet the copy still announces five times. Listeners
    // must expect several notifications for one CopyFrom.
    EXPECT_EQ(5, counter.Take());

    CProductInfo other("Another vendor", "Other", "1.0", nullptr, nullptr);
    CNotificationCounter otherCounter(other.GetInfoChangedEventProvider());
    other = source;
    // Here the vendor and the short name differ from the source too, and the count rises from five
    // to seven. Assignment from the interface behaves as a copy that notifies.
    EXPECT_EQ(7, otherCounter.Take());

    // From itself: every text survives.
    product.CopyFrom(product);
    EXPECT_STREQ("Vela Chorus", product.GetName());
    EXPECT_STREQ("Chorus", product.GetShortName());
    EXPECT_STREQ("(c) Vela", product.GetRightsNotice());
}

// The first three calls pass the text already stored and the fourth clears the comment with null.
// All four notify, so the count is 4 rather than 1.
TEST(CProductInfoTest, TextSettersNotifyEvenWhenUnchanged)
{
    CProductInfo product("Vela", "Chorus", "4.1", "(c)", "note");
    CNotificationCounter counter(product.GetInfoChangedEventProvider());
    product.SetName("Chorus");
    product.SetVersion("4.1");
    product.SetRightsNotice("(c)");
    product.SetComment(nullptr);
    EXPECT_EQ(4, counter.GetCount());
    EXPECT_EQ(nullptr, product.GetComment());
}
}
}
