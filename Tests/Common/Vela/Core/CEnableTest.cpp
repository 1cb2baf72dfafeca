/*
 * Checks that the enabled flag starts out true and that setting it raises the change event only
 * when the value really flips.
 */
#include "Vela/Core/CEnable.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

TEST(CEnableTest, SetEnabledNotifiesOnlyChanges)
{
    CEnable enable;
    Vela::Testing::CNotificationCounter changes(enable.GetEnableChangedEventProvider());
    EXPECT_TRUE(enable.IsEnabled());
    enable.SetEnabled(true);
    EXPECT_EQ(0, changes.GetCount());
    enable.SetEnabled(false);
    // The repeated false must add no second notification.
    enable.SetEnabled(false);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(1, changes.GetCount());
}
}
}
