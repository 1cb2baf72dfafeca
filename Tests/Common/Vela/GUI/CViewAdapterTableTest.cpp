/*
 * Checks the table that maps a native view to its widget adapter: the first adapter added for a
 * view stays until it is removed, and null is refused on both sides.
 */
#include "Vela/GUI/CViewAdapterTable.h"

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

TEST(CViewAdapterTableTest, EachViewHasOneAdapterUntilItIsRemoved)
{
    Vela::GUI::CViewAdapterTable table;
    Object* const view = CreateInstance(FindClass("NSObject"));
    Object* const other = CreateInstance(FindClass("NSObject"));
    // The table only keeps the adapters' addresses.
    auto* const first = reinterpret_cast<Vela::GUI::CWidgetAdapter*>(&table);
    // Neither address is a real adapter and neither is dereferenced. The test needs just two
    // distinct non-null pointers.
    auto* const second = reinterpret_cast<Vela::GUI::CWidgetAdapter*>(view);

    EXPECT_EQ(nullptr, table.Find(view));
    EXPECT_TRUE(table.Add(view, first));
    // The refused call must not overwrite the entry, as the lookup after it shows.
    EXPECT_FALSE(table.Add(view, second));
    EXPECT_EQ(first, table.Find(view));
    EXPECT_EQ(nullptr, table.Find(other));
    EXPECT_FALSE(table.Add(nullptr, first));
    EXPECT_FALSE(table.Add(other, nullptr));
    EXPECT_EQ(nullptr, table.Find(nullptr));

    table.Remove(view);
    // This view has no entry, so removing it must simply do nothing.
    table.Remove(other);
    EXPECT_EQ(nullptr, table.Find(view));
    EXPECT_TRUE(table.Add(view, second));
    EXPECT_EQ(second, table.Find(view));

    Send<void>(view, RegisterSelector("release"));
    Send<void>(other, RegisterSelector("release"));
}
}
}
}
