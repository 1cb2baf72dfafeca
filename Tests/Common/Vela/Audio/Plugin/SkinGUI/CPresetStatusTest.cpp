/*
 * Checks when a preset's name and its changed flag tell their listeners. Two counters listen to
 * the two events while the test steps the status through values and compares running totals. A
 * plain set tells by itself, but an exchange of the flag leaves the telling to the caller.
 */
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CPresetStatus;
using Vela::Testing::CNotificationCounter;

TEST(CPresetStatusTest, OnlyADifferentNameOrFlagIsTold)
{
    CPresetStatus status;
    CNotificationCounter names(status.GetNameChangedEvent());
    CNotificationCounter flags(status.GetChangedEvent());
    EXPECT_EQ(std::string(), status.GetName());
    EXPECT_FALSE(status.IsChanged());

    struct Case
    {
        char const* name;
        bool changed;
        int names;
        int flags;
    };
    // Counts after each step, from the empty name and the clear flag.
    Case const cases[] = {
        {"", false, 0, 0}, {"Wide", false, 1, 0}, {"Wide", true, 1, 1}, {"Wide", true, 1, 1}, {"Deep", false, 2, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.changed);
        status.TakeName(c.name);
        // The totals run on from case to case. The last step takes "Deep" over "Wide" and false
        // over true, so both counters go from 1 to 2.
        status.SetChanged(c.changed);
        EXPECT_EQ(std::string(c.name), status.GetName());
        EXPECT_EQ(c.changed, status.IsChanged());
        EXPECT_EQ(c.names, names.GetCount());
        EXPECT_EQ(c.flags, flags.GetCount());
    }
}

TEST(CPresetStatusTest, AnExchangedFlagIsToldOnlyWhenTheCallerNotifies)
{
    CPresetStatus status;
    CNotificationCounter flags(status.GetChangedEvent());
    // The result says whether the flag differed: false to true gives true, true over true gives
    // false.
    EXPECT_TRUE(status.ExchangeChanged(true));
    EXPECT_FALSE(status.ExchangeChanged(true));
    EXPECT_TRUE(status.IsChanged());
    EXPECT_EQ(0, flags.GetCount());
    status.NotifyChanged();
    EXPECT_EQ(1, flags.GetCount());
}
}
}
