#include "Vela/GUI/CWindowTable.h"

#include "MacOSX/WindowTestObjects.h"
#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/CWindowRoot.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
Object* MakeObject(std::uintptr_t address)
{
    return reinterpret_cast<Object*>(address);
}

TEST(CWindowTableTest, EachNativeWindowKeepsItsFirstWindowUntilRemoved)
{
    Log log;
    CTestDialog first(log);
    CTestDialog second(log);
    CWindowTable table;
    EXPECT_FALSE(table.Add(nullptr, &first));
    EXPECT_FALSE(table.Add(MakeObject(0x10), nullptr));
    EXPECT_TRUE(table.Add(MakeObject(0x10), &first));
    EXPECT_FALSE(table.Add(MakeObject(0x10), &second));
    EXPECT_EQ(&first, table.Find(MakeObject(0x10)));
    EXPECT_EQ(nullptr, table.Find(MakeObject(0x20)));
    EXPECT_EQ(nullptr, table.Find(nullptr));
    table.Remove(MakeObject(0x10));
    table.Remove(MakeObject(0x10));
    EXPECT_EQ(nullptr, table.Find(MakeObject(0x10)));
}

TEST(CWindowTableTest, AForeignWindowInTheImagesTableStandsForItsFrameworkWindow)
{
    CTestWindow foreign(MakeRect(100, 100, 200, 100));
    Log log;
    CTestDialog dialog(log);
    EXPECT_EQ(nullptr, CWindowRoot::GetWindowBehindNativeWindow(foreign.Get()));
    ASSERT_TRUE(CWindowTable::GetInstance().Add(foreign.Get(), &dialog));
    EXPECT_EQ(&dialog, CWindowRoot::GetWindowBehindNativeWindow(foreign.Get()));
    CWindowTable::GetInstance().Remove(foreign.Get());
    EXPECT_EQ(nullptr, CWindowRoot::GetWindowBehindNativeWindow(nullptr));
}
}
}
}
