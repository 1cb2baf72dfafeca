#include "Vela/Core/CEnable.h"

#include <gtest/gtest.h>

using namespace Vela::Core;

namespace
{
namespace VELA_TEST_FILE
{
struct CCounter : INotify
{
    void OnNotify() override { ++count; }
    int count = 0;
};

TEST(CEnableTest, SetEnabledNotifiesOnlyChanges)
{
    CEnable enable;
    CCounter changes;
    enable.GetEnableChangedEventProvider().AddListener(&changes);
    EXPECT_TRUE(enable.IsEnabled());
    enable.SetEnabled(true);
    EXPECT_EQ(0, changes.count);
    enable.SetEnabled(false);
    enable.SetEnabled(false);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(1, changes.count);
}
}
}
